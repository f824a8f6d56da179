// A list view in a recording dialog with the built-in skin and a pointer
// the test places, for the list tests. The list lies at (LIST_X, LIST_Y);
// coordinates given to the helpers are relative to it.
#ifndef CARSETUP_TESTS_SUPPORT_LIST_FIXTURE_H
#define CARSETUP_TESTS_SUPPORT_LIST_FIXTURE_H

#include "toolkit/widgets/listview.h"

#include "toolkit/core/mouse.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace widgettest {

// The entries' texts in display order; "-" for an entry without one.
inline std::vector<std::string> ListTexts(const VNX::ListView& list)
{
    std::vector<std::string> texts;
    for (const VNX::ListItem* item : list.items)
        texts.push_back(item->GetText() ? item->GetText() : "-");
    return texts;
}

// The indices of the selected entries.
inline std::vector<int> SelectedIndices(const VNX::ListView& list)
{
    std::vector<int> selected;
    for (int i = 0; i < list.Size(); ++i)
        if (list.IsSelected(i))
            selected.push_back(i);
    return selected;
}

// The a of every report msg that sender gave, in order.
inline std::vector<int> ReportedValues(const RecordingDialog& d, const VNX::Widget* sender, int msg)
{
    std::vector<int> values;
    for (const ReceivedReport& r : d.reports)
        if (r.sender == sender && r.msg == msg)
            values.push_back(r.a);
    return values;
}

// Where ListViewTest puts its list. Eight built-in entries of ROW pixels
// fill it exactly.
constexpr int LIST_X = 100;
constexpr int LIST_Y = 50;
constexpr int LIST_W = 80;
constexpr int LIST_H = 96;
constexpr int ROW = 12;

class ListViewTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    VNX::ListView list;

    void SetUp() override
    {
        root.Add(&list);
        list.Setup(LIST_X, LIST_Y, LIST_W, LIST_H, 0, 0);
        list.MsgInitSkin();
    }

    // Entries "0", "1", ... appended; the reports are cleared afterwards.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list.InsertItem(new VNX::ListItemString(std::to_string(i).c_str()));
        root.reports.clear();
    }

    std::vector<int> Scrolls() const { return ReportedValues(root, &list, VNX::MSG_SCROLL); }
    std::vector<int> Activations() const { return ReportedValues(root, &list, VNX::MSG_ACTIVATE); }

    void PointAt(int x, int y) { mouse.MoveTo(list.X() + x, list.Y() + y); }
};

} // namespace widgettest

#endif
