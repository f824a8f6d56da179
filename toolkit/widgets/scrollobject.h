// ScrollObject: a value range (lower end, upper end, position and step, all
// doubles) with no drawing of its own, and Orientation, the axis of the
// widgets that show a position within a range. It is the second base of the
// progress bar, the slider and the scroll bar.
//
// The operations that move the value keep min <= position <= max; changing
// an end does not move the position, so after SetRange the position may lie
// outside the range until the next move clamps it.
#ifndef VORNIX_WIDGETS_SCROLLOBJECT_H
#define VORNIX_WIDGETS_SCROLLOBJECT_H

namespace VNX {

// Separators, progress bars, sliders and scroll bars start vertical; any
// value other than Horizontal acts as Vertical.
namespace Orientation {
enum : int { Vertical = 0, Horizontal = 1 };
} // namespace Orientation

class ScrollObject
{
public:
    double min;
    double max;
    double position;
    double increment;

    // 0 to 100, position 0, step 1.
    ScrollObject();
    virtual ~ScrollObject();

    virtual void SetMin(double value);
    virtual void SetMax(double value);
    // SetMin, then SetMax; the position stays where it is.
    virtual void SetRange(double min, double max);
    // Clamped to the range; a value that compares with nothing (NaN) gives
    // min.
    virtual void SetPosition(double value);
    virtual void SetIncrement(double value);
    // SetRange, SetPosition, SetIncrement, in this order.
    virtual void Setup(double min, double max, double position, double increment);
    // One step up, at most max; one step down, at least min.
    virtual void Increment();
    virtual void Decrement();
    virtual double GetMin() const { return min; }
    virtual double GetMax() const { return max; }
    // max - min.
    virtual double GetRange() const { return max - min; }
    virtual double GetPosition() const { return position; }
    virtual double GetIncrement() const { return increment; }
};

} // namespace VNX

#endif
