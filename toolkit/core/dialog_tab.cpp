// Directional focus moves (Tab, Shift+Tab and the arrow keys): the
// candidates of a dialog's tree and their scores. Tab moves to the right
// like the right arrow, not in the order the widgets were added; with no
// widget to the right it wraps to the far left.
#include "toolkit/core/dialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace VNX {

namespace {

// along: the distance in the requested direction; sideways counts double.
// Taken in 64 bits, since widgets may lie anywhere an int reaches.
int Score(long long along, long long sideways, bool rightSide)
{
    long long s = along + 2 * std::llabs(sideways);
    if (!rightSide)
        s += FOCUS_WRONG_SIDE;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, s)));
}

} // namespace

int Dialog::ScoreRight(Widget* f, Widget* c)
{
    return Score(static_cast<long long>(c->X()) - f->X(), static_cast<long long>(c->Y()) - f->Y(),
                 c->X() > f->X());
}

int Dialog::ScoreLeft(Widget* f, Widget* c)
{
    return Score(static_cast<long long>(f->X()) - c->X(), static_cast<long long>(c->Y()) - f->Y(),
                 c->X() < f->X());
}

int Dialog::ScoreDown(Widget* f, Widget* c)
{
    return Score(static_cast<long long>(c->Y()) - f->Y(), static_cast<long long>(c->X()) - f->X(),
                 c->Y() > f->Y());
}

int Dialog::ScoreUp(Widget* f, Widget* c)
{
    return Score(static_cast<long long>(f->Y()) - c->Y(), static_cast<long long>(c->X()) - f->X(),
                 c->Y() < f->Y());
}

bool Dialog::CompareScores(const FocusCandidate& a, const FocusCandidate& b)
{
    return a.score < b.score;
}

void Dialog::MoveFocusDirection(int direction)
{
    if (!IsRoot() && !TestFlag(WidgetFlag::FocusScope)) {
        if (parent)
            parent->MoveFocusDirection(direction);
        return;
    }
    FocusScore score;
    switch (direction) {
    case FOCUS_NEXT:
    case FOCUS_RIGHT:
        score = ScoreRight;
        break;
    case FOCUS_PREVIOUS:
    case FOCUS_LEFT:
        score = ScoreLeft;
        break;
    case FOCUS_DOWN:
        score = ScoreDown;
        break;
    case FOCUS_UP:
        score = ScoreUp;
        break;
    default:
        return;
    }
    Widget* from = focus;
    if (from && from->IsDialog())
        from = static_cast<Dialog*>(from)->DeepFocus();

    FocusCandidateList list;
    int index = 0;
    CollectFocusCandidates(list, score, from, index);
    // Equal scores keep their collection order, so a tie always goes to
    // the same widget.
    std::stable_sort(list.begin(), list.end(), CompareScores);
    for (const FocusCandidate& c : list) {
        if (c.widget->MsgWantTab()) {
            MoveFocus(focus, c.widget);
            return;
        }
    }
}

void Dialog::CollectFocusCandidates(FocusCandidateList& list, FocusScore score, Widget* from,
                                    int& index)
{
    for (Widget* r : children) {
        if (r->Hidden() || r->Disabled() || r->IsWindow())
            continue;
        if (r->IsDialog())
            static_cast<Dialog*>(r)->CollectFocusCandidates(list, score, from, index);
        // The focus and the dialogs holding it.
        if (r->TestFlag(WidgetFlag::GotFocus))
            continue;
        list.push_back({from ? score(from, r) : index, r});
        ++index;
    }
}

} // namespace VNX
