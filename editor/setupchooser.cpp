// The Load and Save commands' file chooser: the toolkit's file selector
// over the setup dialog, started at setupFileName. The selector is gone when
// this returns, so the name is copied out of it.
#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "toolkit/widgets/fileselect.h"

std::optional<std::string> ChooseWithFileSelector(SetupDialog* dialog, const char* title)
{
    VNX::FileSelect selector(title, setupFileName.c_str(), SETUP_FILE_FILTER,
                             SETUP_FILE_ATTRIBUTES);
    const char* chosen = selector.Popup(dialog, VNX::KEEP_POSITION, VNX::KEEP_POSITION);
    if (!chosen)
        return std::nullopt;
    return std::string(chosen);
}
