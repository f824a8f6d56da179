// CompoundWidget: a dialog that the dialogs around it treat as one widget.
#include "toolkit/widgets/compoundwidget.h"

namespace VNX {

CompoundWidget::CompoundWidget()
{
    ClearFlag(WidgetFlag::FocusScope);
}

CompoundWidget::~CompoundWidget() {}

bool CompoundWidget::MsgWantFocus()
{
    Widget::MsgWantFocus();
    return true;
}

bool CompoundWidget::MsgWantTab()
{
    return true;
}

void CompoundWidget::CollectFocusCandidates(FocusCandidateList&, FocusScore, Widget*, int&) {}

Widget* CompoundWidget::FindShortcut(int, int)
{
    return nullptr;
}

} // namespace VNX
