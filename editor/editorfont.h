// The editor's text font. The setup dialog's fixed layout is measured for a
// proportional font of about 11 pixels; Allegro's 8x8 font, which the
// built-in skin (and a skin naming no font) gives every text, cuts captions
// and numbers there. The window mode calls UseEditorFont once the toolkit
// runs and before the dialog is built.
#ifndef CARSETUP_EDITOR_EDITORFONT_H
#define CARSETUP_EDITOR_EDITORFONT_H

namespace VNX {
class Skin;
}

// The font taken from the system fonts folder, at the size of the sample
// skin's font.
extern const char* const EDITOR_FONT_FILE;
constexpr int EDITOR_FONT_SIZE = 11;

// Every font slot that one of skin's text styles names and that holds
// Allegro's 8x8 font gets EDITOR_FONT_FILE from the system fonts folder at
// EDITOR_FONT_SIZE; a font the skin loaded itself stays. When the folder has
// no such file, or it is no font that can be opened, the slots keep the 8x8
// font and one line on stderr says so. Needs the TrueType layer started; the
// skin owns what it gets.
void UseEditorFont(VNX::Skin& skin);

#endif
