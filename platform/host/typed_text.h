// Typed text arrives as Unicode (UTF-8 from the real keyboard, from tests); windows get
// characters as code page 437 bytes (a typed ä is 0x84).
#pragma once

#include <string_view>
#include <vector>

#include "platform/gpi/cp437.h"
#include "platform/pmtypes.h"

namespace host {

// Takes the first character off the front of text (gpi/cp437.h, the codec): malformed UTF-8
// gives U+FFFD for one byte; an empty text gives 0.
using gpi::takeCodePoint;

// The code page 437 bytes of the text; characters the code page has no place for (€) are
// left out, and so are bytes that are no UTF-8: typed text is Unicode by the keyboard's
// word, never data bytes.
std::vector<UCHAR> cp437FromUtf8(std::string_view utf8);

// The character a keyboard gives beside a virtual key (VK_SPACE ' ', VK_NEWLINE and
// VK_ENTER 0x0d, VK_TAB 0x09, VK_BACKSPACE 0x08, VK_ESC 0x1b), 0 for the others.
USHORT characterOfVirtualKey(USHORT vk);

}  // namespace host
