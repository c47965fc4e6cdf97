#pragma once
// The character that stands for a code of the grid, its keystroke text, and the code point
// whose name describes it.
#include <QString>
#include <cstdint>

namespace grid {

// The character drawn for a code: in a symbol font the code point U+F000 plus the code (where
// symbol fonts keep their glyphs); otherwise, with Unicode support on, the code point equal to
// the code, and without it the code's character in the system code page (Windows-1252). A code
// that has no character there gives the empty text.
QString codeToChar(int code, bool unicode, bool symbolFont);

// "Keystroke: Spacebar" for 32; "Keystroke: A (Alt+065)" for 33 to 127; "Keystroke: Alt+0169"
// for 128 to 255; the empty text for other codes. The character is the one typed, so it is
// that of the code page (or the code point with Unicode support), also for a symbol font.
QString keystrokeText(int code, bool unicode);

// The code point whose name describes a shown character: a symbol font's U+F020..U+F0FF stand
// for the codes 32..255, named as the character that code gives without the symbol font; any
// other character names itself.
int nameCodePoint(char16_t shown, bool unicode);

} // namespace grid
