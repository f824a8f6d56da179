// The skin's name lists: datafile object names, configuration keys and
// sections. Each index of BitmapIndex, CursorIndex, SampleEvent, SkinColor
// and TextStyle is the position of its name here, and skins made for the
// toolkit rely on these exact spellings ("BOX_SHADDOW" included).
#include "toolkit/core/skin.h"

namespace VNX {

const char* const skinBitmapNames[SKIN_BITMAP_COUNT] = {
    "BOX",          "BOX_SHADDOW",  "BUTTON",
    "CHECKBOX",     "CLEAR_BACK",   "COMBO_BUTTON",
    "HSLIDER_BACK", "HSLIDER_GRIP", "ICONEXIT",
    "ICONMAX",      "ICONMIN",      "ICONRESTORE",
    "LIST",         "MENU_BACK",    "MENU_BUTTON",
    "MENU_ITEM",    "PANEL_GROOVE", "PANEL_RAISED",
    "PANEL_RIDGE",  "PANEL_SUNKEN", "PROGRESSH",
    "PROGRESSV",    "RADIO",        "SCROLL_DOWN",
    "SCROLL_HBACK", "SCROLL_HGRIP", "SCROLL_HGRIPOVERLAY",
    "SCROLL_LEFT",  "SCROLL_RIGHT", "SCROLL_UP",
    "SCROLL_VBACK", "SCROLL_VGRIP", "SCROLL_VGRIPOVERLAY",
    "SEPARATORH",   "SEPARATORV",   "TAB_BUTTON",
    "TAB_WINDOW",   "VSLIDER_BACK", "VSLIDER_GRIP",
    "WINBOTTOM",    "WINDOW",       "WINGRIP",
    "WINLEFT",      "WINRIGHT",     "WINTEXT",
    "WINTOP",
};

const char* const skinCursorNames[SKIN_CURSOR_COUNT] = {
    "MOUSE_ALTERNATIVE",     "MOUSE_CROSSHAIR",     "MOUSE_HOURGLASS",      "MOUSE_MOVE",
    "MOUSE_NORMAL",          "MOUSE_SELECT",        "MOUSE_SIZE_DIAGONAL1", "MOUSE_SIZE_DIAGONAL2",
    "MOUSE_SIZE_HORIZONTAL", "MOUSE_SIZE_VERTICAL", "MOUSE_TEXTSELECT",     "MOUSE_UNAVAILABLE",
};

const char* const skinSampleNames[SKIN_SAMPLE_COUNT] = {
    "SAMPLE_ACTIVATE",  "SAMPLE_CLOSE", "SAMPLE_GOTFOCUS", "SAMPLE_KEY",
    "SAMPLE_LOSTFOCUS", "SAMPLE_OPEN",  "SAMPLE_SCROLL",
};

const char* const skinColorKeys[SKIN_COLOR_COUNT] = {
    "face",   "fontface", "shad1", "shad2",  "disable",
    "select", "deselect", "focus", "sunken", "back",
};

const char* const textStyleSections[TEXT_STYLE_COUNT] = {
    "BOX",  "BUTTON",  "CHECKBOX", "RADIO", "LIST", "WINDOW",  "MENU",
    "TEXT", "EDITBOX", "PROGRESS", "HYPER", "TAB",  "TOOLTIP",
};

} // namespace VNX
