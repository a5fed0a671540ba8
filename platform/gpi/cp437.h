// Code page 437: the character set of data bytes. The fixed face has one glyph per code, and
// text that comes from data bytes is turned into Unicode through this table.
#pragma once

#include <cstdint>

namespace gpi {

// The Unicode character code page 437 shows for a byte. The control codes 0x01-0x1F and 0x7F
// are the graphic characters (smileys, arrows, the house); 0x00 and 0xFF show as blanks.
char32_t cp437ToUnicode(uint8_t code);

// The byte for a Unicode character, or -1 when code page 437 has none.
int unicodeToCp437(char32_t ch);

}  // namespace gpi
