/*
 * Keeps a number between two ends and moves it by a fixed step. Setup sets the ends before the
 * position because SetPosition clamps against them. Its setters are virtual calls, so an override
 * such as Scroller::SetPosition runs during Setup too.
 */
#include "toolkit/widgets/scrollobject.h"

namespace VNX {

ScrollObject::ScrollObject() : min(0.0), max(100.0), position(0.0), increment(1.0) {}

ScrollObject::~ScrollObject() {}

void ScrollObject::SetMin(double value)
{
    min = value;
}

void ScrollObject::SetMax(double value)
{
    max = value;
}

void ScrollObject::SetRange(double min, double max)
{
    SetMin(min);
    SetMax(max);
}

void ScrollObject::SetPosition(double value)
{
    // Written so that NaN fails the first test and lands on min.
    if (!(value >= min))
        position = min;
    else if (value > max)
        position = max;
    else
        position = value;
}

void ScrollObject::SetIncrement(double value)
{
    increment = value;
}

void ScrollObject::Setup(double min, double max, double position, double increment)
{
    SetRange(min, max);
    SetPosition(position);
    SetIncrement(increment);
}

void ScrollObject::Increment()
{
    // With max 100 and step 1, position 99.5 becomes 100.5 and is cut to 100.
    position += increment;
    if (position > max)
        position = max;
}

void ScrollObject::Decrement()
{
    position -= increment;
    if (position < min)
        position = min;
}

} // namespace VNX
