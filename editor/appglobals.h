// The application's globals: the car tree, the slider limits and the
// current .setup path.
#ifndef CARSETUP_EDITOR_APPGLOBALS_H
#define CARSETUP_EDITOR_APPGLOBALS_H
#include "config/qinfo.h"
#include "editor/carlimits.h"

#include <string>

// The tree of "car.ini" in the current folder; made first in main and
// deleted last (which writes it when it was changed).
extern QInfo* carInfo;
// Built-in limits until LoadCarLimits reads "setup.cfg" (window mode only).
extern CarLimits carLimits;
// Start path of the Load and Save file selectors; each chosen name replaces it.
extern std::string setupFileName;

#endif
