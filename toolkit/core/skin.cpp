// Skin: construction, the built-in values, unloading, the table getters and
// setters, sounds and tinting. Loading is in skin_load.cpp.
#include "toolkit/core/skin.h"

#include "toolkit/core/cursor.h"
#include "toolkit/core/font.h"

#include <allegro.h>

#include <cstdlib>

namespace VNX {

// Manages the contents of a skin's tables and switches them between the built-in look and a
// description file. The constructor fills the tables with empty objects and then runs either Load
// or Reset; Reload makes the same choice again from skinFile. Reset empties the tables and
// rebuilds the named entries, with the colours set before the bitmaps drawn in them. Setters and
// getters check their index, and replacing a cursor or font deletes the old object, so the
// destructor can delete every entry without looking for gaps.
Skin* theSkin = nullptr;

namespace {

// Built-in colours per SkinColor, (r, g, b).
const int BUILTIN_COLORS[SKIN_COLOR_COUNT][3] = {
    {210, 210, 210}, {16, 16, 16},    {255, 255, 255}, {80, 80, 80},    {128, 128, 128},
    {128, 192, 128}, {224, 224, 224}, {128, 192, 128}, {232, 232, 232}, {180, 180, 180},
};

// The text colour of each state: normal, selected, disabled, focused.
const int STATE_TEXT_COLORS[STYLE_STATE_COUNT] = {COLOR_FONTFACE, COLOR_FONTFACE, COLOR_DISABLE,
                                                  COLOR_FONTFACE};
const int DISABLED_STATE = 2;

// The skin path that stands for the built-in skin.
bool IsBuiltinPath(const char* path)
{
    // path must not be NULL, since its first character is read; both callers test for that first.
    // The buffer holds "default" and its terminator, 8 characters, even at two bytes each.
    char name[16];
    return ugetc(path) == 0 || ustrcmp(path, uconvert_ascii("default", name)) == 0;
}

// The sheet of DumpBitmaps.
const int DUMP_WIDTH = 320;
const int DUMP_HEIGHT = 480;
const int DUMP_GAP = 1;

} // namespace

// The tables are filled before anything else because Load, Reset and Unload work through these
// objects without testing for NULL entries.
Skin::Skin(const char* path) : skinFile(nullptr)
{
    for (int i = 0; i < FONT_TABLE_SIZE; ++i)
        fonts[i] = new Font();
    for (int i = 0; i < BITMAP_TABLE_SIZE; ++i)
        bitmaps[i] = new Bitmap();
    for (int i = 0; i < CURSOR_TABLE_SIZE; ++i)
        cursors[i] = new Cursor();
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        samples[i] = new Sample();

    // Gives font number 0 to each style and state; ResetColors later replaces the colours and
    // shadows but not the font numbers.
    for (int s = 0; s < TEXT_STYLE_COUNT; ++s) {
        for (int k = 0; k < STYLE_STATE_COUNT; ++k) {
            styleFont[s][k] = 0;
            styleColor[s][k] = Color::black;
            styleShadow[s][k] = Color(-1);
        }
    }
    ClearSettings();

    // A NULL path is no file: Load answers ERR_SKIN_DESCRIPTION.
    if (!path || !IsBuiltinPath(path)) {
        // The result is also the status, which the owner reads.
        static_cast<void>(Load(path));
        return;
    }
    // A virtual call made during construction runs Skin's own version, so a derived class's
    // overrides of Reset and the methods it calls take no part here.
    Reset();
}

// Unload needs the table objects, so it comes before the deletes. skinFile is released with free,
// so whatever stores a path there must allocate it with malloc or a relative such as strdup.
Skin::~Skin()
{
    std::free(skinFile);
    skinFile = nullptr;
    Unload();
    for (int i = 0; i < BITMAP_TABLE_SIZE; ++i)
        delete bitmaps[i];
    for (int i = 0; i < FONT_TABLE_SIZE; ++i)
        delete fonts[i];
    for (int i = 0; i < CURSOR_TABLE_SIZE; ++i)
        delete cursors[i];
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        delete samples[i];
}

// The member itself is passed to Load, so Load has to finish with its argument before it releases
// or replaces skinFile.
void Skin::Reload()
{
    if (skinFile && !IsBuiltinPath(skinFile))
        static_cast<void>(Load(skinFile)); // the result is kept in status
    else
        Reset();
}

// Walks the full table sizes, not just the named entries, so bitmaps, cursors, fonts and samples
// the application added are emptied too. Reset refills only the named ones; bitmap 46 and up stay
// empty after it.
void Skin::Unload()
{
    for (int i = 0; i < BITMAP_TABLE_SIZE; ++i)
        bitmaps[i]->Destroy();
    for (int i = 0; i < CURSOR_TABLE_SIZE; ++i)
        cursors[i]->Destroy();
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        samples[i]->Destroy();
    for (int i = 0; i < FONT_TABLE_SIZE; ++i)
        fonts[i]->Free();
}

// The order matters. Unload clears the old contents first, and the bitmaps come last: they are
// drawn with the values ResetColors sets, and drawing gives them their built-in thickness, which
// ResetSettings would otherwise overwrite with -1.
void Skin::Reset()
{
    Unload();
    ResetColors();
    ResetSettings();
    ResetFonts();
    ResetCursors();
    ResetSamples();
    CreateDefaultBitmaps();
}

void Skin::CreateDefaultBitmaps()
{
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i)
        CreateDefaultBitmap(i);
}

void Skin::CreateDefaultBitmap(int i)
{
    if (i < 0 || i >= SKIN_BITMAP_COUNT)
        return;
    DrawDefaultBitmap(*bitmaps[i], i, color);
    bitmaps[i]->CheckMask();
}

void Skin::ResetSamples()
{
    for (int i = 0; i < SKIN_SAMPLE_COUNT; ++i)
        samples[i]->Create(EMPTY_SAMPLE_BITS, false, EMPTY_SAMPLE_FREQUENCY, 0);
}

void Skin::ResetCursors()
{
    // Cursor 0 has no built-in look; the pointer never draws a cursor
    // without frames.
    for (int i = 1; i < SKIN_CURSOR_COUNT; ++i)
        cursors[i]->CreateDefaultArrow();
}

void Skin::ResetFonts()
{
    for (int i = 0; i < SKIN_FONT_COUNT; ++i)
        fonts[i]->SetDefault();
}

void Skin::ResetColors()
{
    for (int i = 0; i < SKIN_COLOR_COUNT; ++i)
        color[i] = Color(BUILTIN_COLORS[i][0], BUILTIN_COLORS[i][1], BUILTIN_COLORS[i][2]);
    for (int s = 0; s < TEXT_STYLE_COUNT; ++s) {
        for (int k = 0; k < STYLE_STATE_COUNT; ++k) {
            // Normal text becomes (16, 16, 16) without a shadow; disabled text becomes (128, 128,
            // 128) with a white one.
            styleColor[s][k] = color[STATE_TEXT_COLORS[k]];
            // Disabled text is embossed.
            styleShadow[s][k] = k == DISABLED_STATE ? color[COLOR_SHAD1] : Color(-1);
        }
    }
    // Set after the loop so that these override its values: links are dark blue, and purple when
    // selected or focused. State 2 is left out and keeps the common disabled colour.
    styleColor[STYLE_HYPER][0] = Color(0, 0, 128);
    styleColor[STYLE_HYPER][1] = Color(128, 0, 128);
    styleColor[STYLE_HYPER][3] = Color(128, 0, 128);
}

// The unsigned index makes one comparison enough: a caller's -1 turns into a huge value and is
// refused.
void Skin::SetBitmap(const Bitmap& bmp, unsigned index, bool copy)
{
    if (index >= static_cast<unsigned>(BITMAP_TABLE_SIZE))
        return;
    bitmaps[index]->Set(bmp, copy);
    // An alias may be drawn into by its owner later: it stays masked.
    if (copy)
        bitmaps[index]->CheckMask();
}

// c must come from new, and must not sit in a second slot, because each entry is deleted
// separately. When the call is refused for its index the caller still owns c. Passing the object
// already in place returns early, since deleting it would leave the slot dangling. Pointers to the
// replaced cursor become invalid.
void Skin::SetCursor(Cursor* c, unsigned index)
{
    if (index >= static_cast<unsigned>(CURSOR_TABLE_SIZE) || !c || c == cursors[index])
        return;
    delete cursors[index];
    cursors[index] = c;
}

// Follows the same ownership rules as SetCursor.
void Skin::SetFont(Font* f, unsigned index)
{
    if (index >= static_cast<unsigned>(FONT_TABLE_SIZE) || !f || f == fonts[index])
        return;
    delete fonts[index];
    fonts[index] = f;
}

void Skin::SetSample(const Sample& s, unsigned index, bool copy)
{
    if (index < static_cast<unsigned>(SAMPLE_COUNT))
        samples[index]->Set(s, copy);
}

void Skin::PlaySample(int index)
{
    if (IsSampleIndex(index))
        PlayInterfaceSound(*samples[index]);
}

// Starting from a fresh Reload keeps tints from piling up: a second call tints the original look,
// not the result of the first. Other changes made to the tables since the last load are lost with
// it.
void Skin::Colorize(const Color& tint, int alpha)
{
    Reload();
    // Magenta marks transparent pixels; tinting them would turn the see-through areas into visible
    // ones.
    const int mask = Color::magenta.value;
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
        BITMAP* b = bitmaps[i]->bmp;
        if (!b)
            continue;
        for (int y = 0; y < b->h; ++y) {
            for (int x = 0; x < b->w; ++x) {
                Color c(getpixel(b, x, y));
                if (c.value == mask)
                    continue;
                c.Colorize(tint, alpha);
                putpixel(b, x, y, c.value);
            }
        }
        // A tinted pixel may come out as the mask colour.
        bitmaps[i]->CheckMask();
    }
    // The text style colours are separate copies, so they keep their untinted values.
    for (int i = 0; i < SKIN_COLOR_COUNT; ++i)
        color[i].Colorize(tint, alpha);
}

Bitmap& Skin::GetBitmap(unsigned index)
{
    if (index >= static_cast<unsigned>(BITMAP_TABLE_SIZE))
        return Bitmap::null;
    return *bitmaps[index];
}

Cursor* Skin::GetCursor(int index)
{
    return index >= 0 && index < CURSOR_TABLE_SIZE ? cursors[index] : nullptr;
}

Font* Skin::GetFont(int index)
{
    return index >= 0 && index < FONT_TABLE_SIZE ? fonts[index] : nullptr;
}

Sample* Skin::GetSample(int index)
{
    return IsSampleIndex(index) ? samples[index] : nullptr;
}

// Packs the bitmaps in rows from left to right, each row as high as its tallest bitmap, on yellow
// so that the gaps show. Empty entries take no space, and whatever falls outside the sheet is
// clipped by blit.
void Skin::DumpBitmaps()
{
    Bitmap sheet(DUMP_WIDTH, DUMP_HEIGHT);
    if (!sheet.bmp)
        return;
    clear_to_color(sheet.bmp, Color::yellow.value);
    int x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
        BITMAP* b = bitmaps[i]->bmp;
        if (!b)
            continue;
        // After a bitmap 200 wide x is 201; one 150 wide would end at 351, past 320, so it starts
        // a new row one pixel below the tallest bitmap of the current row.
        if (x + b->w > DUMP_WIDTH) {
            x = 0;
            y += rowHeight + DUMP_GAP;
            rowHeight = 0;
        }
        blit(b, sheet.bmp, 0, 0, x, y, b->w, b->h);
        x += b->w + DUMP_GAP;
        if (b->h > rowHeight)
            rowHeight = b->h;
    }
    char name[16];
    sheet.Save(uconvert_ascii("log.bmp", name));
}

} // namespace VNX
