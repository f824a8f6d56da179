// SetupDialog: the commands. Load, Save and Write change something only
// when they can do it whole; when they cannot, the user is told why in the
// toolkit's message window (VNX::ShowMessage, and on stderr), since the
// dialog shows no other sign of it.
//
//   HandleEvent ...... Load, Save, Write, slider changes
//   Load, Save, Write
#include "editor/appglobals.h"
#include "editor/printable.h"
#include "editor/setupdialog.h"
#include "editor/setupfile.h"
#include "toolkit/widgets/messagewindow.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

using namespace VNX;

const char* const SETUP_FILE_FILTER = "Setups (*.setup)|All files (*.*)";

namespace {

const char* const LOAD_TITLE = "Load setup...";
const char* const SAVE_TITLE = "Save setup...";
const char* const WRITE_TITLE = "Write car.ini";

// On stderr too, for a log of what went wrong. The text carries file names
// as the user or the file selector gave them.
void Tell(SetupDialog* dialog, const char* title, const std::string& text)
{
    const std::string shown = Printable(text);
    std::fprintf(stderr, "carsetup: %s: %s\n", title, shown.c_str());
    ShowMessage(dialog, title, shown.c_str());
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return (!path.empty() && path.back() == '/') ||
           (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

} // namespace

SetupFileChooser chooseSetupFile = ChooseWithFileSelector;

void SetupDialog::HandleEvent(Widget* sender, int msg, int a, int b)
{
    // An activated exitButton closes the dialog here, through its Exit flag.
    Dialog::HandleEvent(sender, msg, a, b);
    if (msg == MSG_SCROLL) {
        UpdateValueDisplays();
        return;
    }
    if (msg != MSG_ACTIVATE || !sender)
        return;
    if (*sender == saveButton)
        SaveSetup();
    else if (*sender == loadButton)
        LoadSetup();
    else if (*sender == writeButton)
        WriteCarFile();
}

void SetupDialog::SaveSetup()
{
    if (!carInfo || !chooseSetupFile)
        return;
    const std::optional<std::string> chosen = chooseSetupFile(this, SAVE_TITLE);
    if (!chosen)
        return;
    // "dir/" would otherwise become the hidden file "dir/.setup".
    if (chosen->empty() || IsFolder(*chosen)) {
        Tell(this, SAVE_TITLE,
             chosen->empty() ? std::string("No file name was given; nothing was saved.")
                             : *chosen + " is a folder; nothing was saved.");
        return;
    }
    const std::string path = SetupPathFor(chosen->c_str());
    // The tree has no undo: it takes the values only once the file is in
    // place, so a Save that fails leaves it, and car.ini at the end, as they
    // were.
    const StoredValues stored = ValuesToStore();
    SetupValues values = SetupValuesOf(*carInfo);
    for (int i = 0; i < SETUP_KEY_COUNT; ++i)
        if (stored.setup[i])
            values[i] = *stored.setup[i];
    std::string why;
    if (!SaveSetupFile(path.c_str(), values, &why)) {
        Tell(this, SAVE_TITLE, "Could not save " + path + ": " + why + ".");
        return;
    }
    Store(stored);
    setupFileName = path;
}

void SetupDialog::LoadSetup()
{
    if (!carInfo || !chooseSetupFile)
        return;
    const std::optional<std::string> chosen = chooseSetupFile(this, LOAD_TITLE);
    if (!chosen)
        return;
    std::string why;
    if (!LoadSetupFile(chosen->c_str(), *carInfo, &why)) {
        Tell(this, LOAD_TITLE, "Could not load " + *chosen + ": " + why + ". Nothing was changed.");
        return;
    }
    setupFileName = *chosen;
    LoadFromInfo();
}

void SetupDialog::WriteCarFile()
{
    if (!carInfo)
        return;
    StoreToInfo();
    if (carInfo->Save(nullptr))
        return;
    const int e = carInfo->SaveError();
    const char* refusal = carInfo->SaveRefusal();
    Tell(this, WRITE_TITLE,
         std::string("Could not write car.ini: ") +
             (refusal ? std::string("it ") + refusal
                      : std::string(e ? std::strerror(e) : "write error")) +
             ". The file was not changed.");
}
