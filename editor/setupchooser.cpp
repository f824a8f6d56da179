// The Load and Save commands' file chooser: the toolkit's file selector over
// the setup dialog, started at setupFileName.
#include "editor/appglobals.h"
#include "editor/setupdialog.h"

std::optional<std::string> ChooseWithFileSelector(SetupDialog*, const char*)
{
    return std::nullopt;
}
