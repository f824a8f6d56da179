// CompoundWidget: a dialog made of parts that acts as one widget. It wants
// the focus, Tab stops at it, directional focus moves and shortcut searches
// never reach its parts, and it is no focus scope: the enclosing dialog
// decides where the focus and the mouse object go.
#ifndef VORNIX_WIDGETS_COMPOUNDWIDGET_H
#define VORNIX_WIDGETS_COMPOUNDWIDGET_H

#include "toolkit/core/dialog.h"

namespace VNX {

class CompoundWidget : public Dialog
{
public:
    CompoundWidget();
    ~CompoundWidget() override;

    bool MsgWantFocus() override;
    bool MsgWantTab() override;
    // Offers none of the parts.
    void CollectFocusCandidates(FocusCandidateList& list, FocusScore score, Widget* from,
                                int& index) override;
    // NULL: the parts' keys are not the compound widget's; its own key is
    // matched by the dialog that holds it.
    Widget* FindShortcut(int ch, int scancode) override;
};

} // namespace VNX

#endif
