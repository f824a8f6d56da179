// The setup dialog built in memory on a 640 x 480 scripted screen with the
// built-in skin, over a car tree made by the test. The application globals
// (carInfo, carLimits, setupFileName, the file chooser, the message hook)
// are put back after each test.
#ifndef CARSETUP_TESTS_SUPPORT_SETUPDIALOG_FIXTURE_H
#define CARSETUP_TESTS_SUPPORT_SETUPDIALOG_FIXTURE_H
#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "editor/setupfile.h"
#include "toolkit/widgets/messagewindow.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/treetext.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

typedef std::vector<std::pair<std::string, std::string>> KeyValues;

class SetupDialogTest : public testing::Test
{
protected:
    widgettest::TestScreen screen{640, 480};
    widgettest::BuiltinSkin skin;
    std::unique_ptr<QInfo> tree;
    std::unique_ptr<SetupDialog> dialog;

    // A dialog over a tree holding exactly keys (set in order).
    SetupDialog& Build(const KeyValues& keys = {}, const CarLimits& limits = CarLimits())
    {
        dialog.reset();
        tree.reset(new QInfo(""));
        for (const auto& kv : keys)
            tree->SetString(kv.first.c_str(), kv.second.c_str());
        carInfo = tree.get();
        carLimits = limits;
        dialog.reset(new SetupDialog);
        return *dialog;
    }

    // A dialog over a tree read from text, unmodified.
    SetupDialog& BuildFromText(const std::string& text, const CarLimits& limits = CarLimits())
    {
        dialog.reset();
        tree = TreeFromText(text);
        carInfo = tree.get();
        carLimits = limits;
        dialog.reset(new SetupDialog);
        return *dialog;
    }

    // What the tree holds at path ("<missing>" when nothing).
    std::string Value(const char* path) const
    {
        char buf[QINFO_VALUE_BUFFER];
        return tree->GetString(path, buf, nullptr) ? buf : "<missing>";
    }

    // The Save command with the file selector answering path (a name ending
    // in ".setup"); the 28 values of the file it wrote, all empty when it
    // wrote none.
    SetupValues SaveAs(const std::string& path)
    {
        answer = path;
        chooseSetupFile = [](SetupDialog*, const char*) -> std::optional<std::string> {
            return answer;
        };
        dialog->HandleEvent(&dialog->saveButton, VNX::MSG_ACTIVATE, 0, 0);
        QInfo back("");
        LoadSetupFile(path.c_str(), back);
        return SetupValuesOf(back);
    }

    // One of the two commands that store the dialog's values, and the 28
    // values it stored: after "Write" those of the tree (StoreToInfo, the
    // tree is not saved), after "Save" those of the file it wrote to path.
    SetupValues StoreBy(const std::string& command, const std::string& path)
    {
        if (command == "Save")
            return SaveAs(path);
        dialog->StoreToInfo();
        return SetupValuesOf(*tree);
    }

    // The skin applied the way a starting dialog applies it.
    void ApplySkin()
    {
        dialog->SetSkin(VNX::theSkin);
        dialog->MsgInitSkin();
    }

    static std::string Text(VNX::Label& l) { return l.GetText() ? l.GetText() : "<null>"; }

    // A key press on a slider, as the focused slider gets it.
    static void Press(VNX::Slider& s, int scancode) { s.MsgChar(scancode << 8); }

    void TearDown() override
    {
        dialog.reset();
        carInfo = savedInfo;
        carLimits = savedLimits;
        setupFileName = savedName;
        chooseSetupFile = savedChooser;
        VNX::SetMessageHook(nullptr);
    }

private:
    static inline std::string answer;
    QInfo* savedInfo = carInfo;
    CarLimits savedLimits = carLimits;
    std::string savedName = setupFileName;
    SetupFileChooser savedChooser = chooseSetupFile;
};

#endif
