// Skin: the toolkit's look. Tables of bitmaps, cursors, fonts and samples
// with fixed indices, ten colours, thirteen text styles and the per-widget
// settings, read from a skin description file (Allegro's configuration
// format) and its datafiles, or built by code for the path "default".
//
//   Indices and names ..... BitmapIndex, CursorIndex, SampleEvent, SkinColor,
//                           TextStyle and their name lists (skin.cpp)
//   Built-in bitmaps ...... the size tables, DrawDefaultBitmap (defaultskin.cpp)
//   Skin .................. tables, reset, unload, getters, setters,
//                           Colorize (skin.cpp); Load and the datafile
//                           loaders (skin_load.cpp)
//   Widget settings ....... the table of sections, keys, loader defaults
//                           and built-in values (skinsettings.h,
//                           skin_settings.cpp)
//   Values from files ..... the checks every number read from a skin
//                           passes (skinvalues.h)
//
// The objects in the four tables are made once by the constructor and stay
// in place until the destructor: loading, resetting and unloading only
// replace what they hold, so a Bitmap&, Font*, Cursor* or Sample* handed
// out by a skin stays valid across every reload.
#ifndef VORNIX_CORE_SKIN_H
#define VORNIX_CORE_SKIN_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/color.h"
#include "toolkit/core/error.h"
#include "toolkit/core/geometry.h"
#include "toolkit/core/sample.h"

namespace VNX {

class Cursor;
class Font;

// Table sizes. The named entries come first; the rest are free for the
// application. The sample table has SAMPLE_COUNT (1024) entries.
const int BITMAP_TABLE_SIZE = 1024;
const int CURSOR_TABLE_SIZE = 64;
const int FONT_TABLE_SIZE = 64;

const int SKIN_BITMAP_COUNT = 46;
const int SKIN_CURSOR_COUNT = 12;
// Fonts 0-7 come from the sections FONT0-FONT7.
const int SKIN_FONT_COUNT = 8;
const int SKIN_SAMPLE_COUNT = 7;
const int SKIN_COLOR_COUNT = 10;
const int TEXT_STYLE_COUNT = 13;
// Text styles hold one font, colour and shadow per widget state
// (normal, selected, disabled, focused).
const int STYLE_STATE_COUNT = 4;

// Positions in skinBitmapNames, which are the datafile object names.
enum BitmapIndex {
    BOX = 0,
    BOX_SHADDOW,
    BUTTON,
    CHECKBOX,
    CLEAR_BACK,
    COMBO_BUTTON,
    HSLIDER_BACK,
    HSLIDER_GRIP,
    ICONEXIT,
    ICONMAX,
    ICONMIN,
    ICONRESTORE,
    LIST,
    MENU_BACK,
    MENU_BUTTON,
    MENU_ITEM,
    PANEL_GROOVE,
    PANEL_RAISED,
    PANEL_RIDGE,
    PANEL_SUNKEN,
    PROGRESSH,
    PROGRESSV,
    RADIO,
    SCROLL_DOWN,
    SCROLL_HBACK,
    SCROLL_HGRIP,
    SCROLL_HGRIPOVERLAY,
    SCROLL_LEFT,
    SCROLL_RIGHT,
    SCROLL_UP,
    SCROLL_VBACK,
    SCROLL_VGRIP,
    SCROLL_VGRIPOVERLAY,
    SEPARATORH,
    SEPARATORV,
    TAB_BUTTON,
    TAB_WINDOW,
    VSLIDER_BACK,
    VSLIDER_GRIP,
    WINBOTTOM,
    WINDOW,
    WINGRIP,
    WINLEFT,
    WINRIGHT,
    WINTEXT,
    WINTOP
};

enum CursorIndex {
    MOUSE_ALTERNATIVE = 0,
    MOUSE_CROSSHAIR,
    MOUSE_HOURGLASS,
    MOUSE_MOVE,
    // The default pointer.
    MOUSE_NORMAL,
    MOUSE_SELECT,
    MOUSE_SIZE_DIAGONAL1,
    MOUSE_SIZE_DIAGONAL2,
    MOUSE_SIZE_HORIZONTAL,
    MOUSE_SIZE_VERTICAL,
    MOUSE_TEXTSELECT,
    MOUSE_UNAVAILABLE
};

enum SampleEvent {
    SAMPLE_ACTIVATE = 0,
    SAMPLE_CLOSE,
    SAMPLE_GOTFOCUS,
    SAMPLE_KEY,
    SAMPLE_LOSTFOCUS,
    SAMPLE_OPEN,
    SAMPLE_SCROLL
};

enum SkinColor {
    COLOR_FACE = 0,
    COLOR_FONTFACE,
    COLOR_SHAD1,
    COLOR_SHAD2,
    COLOR_DISABLE,
    COLOR_SELECT,
    COLOR_DESELECT,
    COLOR_FOCUS,
    COLOR_SUNKEN,
    COLOR_BACK
};

enum TextStyle {
    STYLE_BOX = 0,
    STYLE_BUTTON,
    STYLE_CHECKBOX,
    STYLE_RADIO,
    STYLE_LIST,
    STYLE_WINDOW,
    STYLE_MENU,
    STYLE_TEXT,
    STYLE_EDITBOX,
    STYLE_PROGRESS,
    STYLE_HYPER,
    STYLE_TAB,
    STYLE_TOOLTIP
};

// ASCII names, converted to the current encoding where they are used.
extern const char* const skinBitmapNames[SKIN_BITMAP_COUNT];
extern const char* const skinCursorNames[SKIN_CURSOR_COUNT];
extern const char* const skinSampleNames[SKIN_SAMPLE_COUNT];
// Keys of section COLORS.
extern const char* const skinColorKeys[SKIN_COLOR_COUNT];
// Section of each text style.
extern const char* const textStyleSections[TEXT_STYLE_COUNT];

// The built-in bitmaps: size and tiling thickness (-1: a third of the frame).
extern const int defaultBitmapWidth[SKIN_BITMAP_COUNT];
extern const int defaultBitmapHeight[SKIN_BITMAP_COUNT];
extern const int defaultThickX[SKIN_BITMAP_COUNT];
extern const int defaultThickY[SKIN_BITMAP_COUNT];

// Draws built-in bitmap i (0-45) in the ten skin colours into bmp: what bmp
// held is released, it becomes an owned memory bitmap of the built-in size
// and thickness, cleared to the face colour and drawn. Another i does
// nothing.
void DrawDefaultBitmap(Bitmap& bmp, int i, const Color colors[SKIN_COLOR_COUNT]);

class Skin
{
public:
    // Result of the last Load (ERR_NONE for the built-in skin).
    Error status;
    Bitmap* bitmaps[BITMAP_TABLE_SIZE];
    Cursor* cursors[CURSOR_TABLE_SIZE];
    Font* fonts[FONT_TABLE_SIZE];
    Sample* samples[SAMPLE_COUNT];
    // The loaded description file; NULL for the built-in skin.
    char* skinFile;

    Color color[SKIN_COLOR_COUNT];
    // Per TextStyle and widget state: font number (0-63), text colour,
    // shadow colour (-1: none).
    int styleFont[TEXT_STYLE_COUNT][STYLE_STATE_COUNT];
    Color styleColor[TEXT_STYLE_COUNT][STYLE_STATE_COUNT];
    Color styleShadow[TEXT_STYLE_COUNT][STYLE_STATE_COUNT];

    // Widget settings. Times are in ms; animation types are AnimationType
    // values; alignments TextAlign values.
    // How keyboard focus follows the mouse.
    int focusPolicy;
    // Non-zero: focused widgets draw a dotted rectangle.
    int dottedRect;
    int wallpaperStyle;
    // Offset of a pressed button's text.
    int buttonDisplacement;
    int buttonAnimationType;
    int buttonAnimationLength;
    // Group box title: position, alignment, background.
    Point boxOffset;
    int boxAlignment;
    Color boxBackColor;
    // Window title and icons; a negative x counts from the right edge.
    Point winTextPos;
    Point winExitPos;
    Point winMaxPos;
    Point winMinPos;
    int winTextAlignment;
    // Non-zero: the window title has a background strip.
    int winTextBack;
    int winAnimationType;
    int winAnimationLength;
    int comboAnimationType;
    int comboAnimationLength;
    int menuHeight;
    int menuDelay;
    int menuAnimationType;
    int menuAnimationLength;
    Color tooltipBackColor;
    Color tooltipBorderColor;
    int tooltipAnimationType;
    int tooltipAnimationLength;

    // path "default" or empty: the built-in skin; anything else is loaded
    // with Load (see status; NULL gives ERR_SKIN_DESCRIPTION).
    explicit Skin(const char* path);
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // The bitmap datafile (its objects replace the drawn bitmaps they name),
    // the cursor datafile and the sound datafile.
    virtual Error LoadData(const char* datafile);
    virtual Error LoadCursors(const char* datafile);
    virtual Error LoadSamples(const char* datafile);
    virtual void CreateDefaultBitmaps();
    // Draws bitmap i (0-45) in the skin's current colours; others: nothing.
    virtual void CreateDefaultBitmap(int i);
    // Samples 0-6 become silent, empty samples.
    virtual void ResetSamples();
    // Cursors 1-11 get the built-in arrow; cursor 0 is left as it is.
    virtual void ResetCursors();
    // Fonts 0-7 become Allegro's font.
    virtual void ResetFonts();
    // The ten colours and the text style colours (not the font numbers).
    virtual void ResetColors();
    // Thickness -1 for bitmaps 0-45, then the built-in widget settings.
    virtual void ResetSettings();
    // The widget settings table's walks (skinsettings.h): every number 0
    // (the constructor), and the loader's defaults for missing keys (Load).
    void ClearSettings();
    void LoadSettings();
    virtual ~Skin();
    // Loads a description file and what it names; the result is also the
    // status. A missing file changes nothing else. Afterwards the file is
    // Allegro's current configuration file.
    virtual Error Load(const char* file);
    // Load of the stored path (result in the status only), or Reset for
    // the built-in skin.
    virtual void Reload();
    // Frees what every table entry holds; the objects stay.
    virtual void Unload();
    // The built-in skin; the stored path stays.
    virtual void Reset();

    // Single files into a table entry. ERR_INDEX for an index beyond the
    // table; otherwise the load's result.
    Error LoadBitmap(const char* file, unsigned index);
    // frames and interval are held to what the cursor can animate: at
    // least one frame, at most one per pixel of the strip's width, and a
    // frame time of 0 or less means the default.
    Error LoadCursor(const char* file, unsigned index, int frames, int interval);
    Error LoadFont(const char* file, unsigned index, int size);
    Error LoadSample(const char* file, unsigned index);

    // An index beyond the table does nothing.
    void SetBitmap(const Bitmap& bmp, unsigned index, bool copy);
    // The skin takes ownership of c and deletes the object it replaces; a
    // NULL object, or the one already at index, is left alone (as is the
    // table), since the tables never hold a gap.
    void SetCursor(Cursor* c, unsigned index);
    void SetFont(Font* f, unsigned index);
    void SetSample(const Sample& s, unsigned index, bool copy);

    // Plays sample index as an interface sound; an index outside the table
    // plays nothing.
    void PlaySample(int index);
    // Reload, then every non-magenta pixel of bitmaps 0-45 and the ten
    // colours are tinted (Color::Colorize).
    void Colorize(const Color& tint, int alpha);
    Error GetError() const { return status; }

    // Bitmap::null for an index beyond the table.
    Bitmap& GetBitmap(unsigned index);
    // NULL for an index outside the table.
    Cursor* GetCursor(int index);
    Font* GetFont(int index);
    Sample* GetSample(int index);

    // Debugging aid: bitmaps 0-45 side by side on a 320 x 480 sheet, saved
    // as "log.bmp" in the current folder.
    void DumpBitmaps();
};

// The global skin, made by InstallToolkit and deleted by ExitToolkit; NULL
// outside.
extern Skin* theSkin;

} // namespace VNX

#endif
