// The checks every number read from a skin passes, once, at load, and the
// paths of the files it names: the widgets, the tiled copies and the cursor animation then never
// see a value that would divide by zero, loop for ever or index past a
// table.
#ifndef VORNIX_CORE_SKINVALUES_H
#define VORNIX_CORE_SKINVALUES_H

namespace VNX {

// Paths built from a skin description, terminator included; longer ones
// are cut.
const int SKIN_PATH_BUFFER = 2048;

// Tiling thickness: -1 is a third of the frame.
const int THICKNESS_THIRD = -1;
const int DEFAULT_CURSOR_FRAMES = 1;
// ms per cursor frame.
const int DEFAULT_FRAME_DURATION = 20;

// Below 1 (0 would never advance the tiling, a negative value runs it
// backwards): -1.
int SkinThickness(int value);
// At least one frame, and at most one per pixel of the strip, so every
// frame is at least one pixel wide (a strip below 1 pixel allows 1).
int CursorFrames(int value, int stripWidth);
// 0 or less (an endless or backwards animation): the default.
int FrameDuration(int value);
// Negative: 0 (no transition).
int AnimationLength(int value);
// A text style's font number outside the skin's font table: 0.
int StyleFontNumber(int value);

// A decimal datafile property (TCKX, FCSX, FRMS, ...): leading blanks, an
// optional sign and digits, stopping at the first other character, held to
// the int range. NULL or empty: def; no digits: 0.
int PropertyInt(const char* text, int def);

// The path of a file named in a skin description: value (a file name from
// the description, its '\' turned to '/') appended to the folder of the
// description file `description`, cut to fit `size` bytes. The value is
// taken as the description gives it: "../fonts/x.ttf" names a file beside
// the skin's folder, and an absolute value lands inside it. Texts are in the
// current encoding. False (out empty) only without a description or value.
bool SkinFilePath(char* out, int size, const char* description, const char* value);

} // namespace VNX

#endif
