#include "platform/host/typed_text.h"

#include <cstdint>

#include "platform/gpi/cp437.h"
#include "platform/pm.h"

namespace host {

char32_t takeCodePoint(std::string_view& text) {
  if (text.empty()) return 0;
  const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byteAt(0);
  size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;  // overlong forms are malformed
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  }
  bool wellFormed = length != 0 && text.size() >= length;
  for (size_t i = 1; wellFormed && i < length; ++i) {
    if ((byteAt(i) & 0xC0) != 0x80) wellFormed = false;
    c = (c << 6) | (byteAt(i) & 0x3F);
  }
  if (!wellFormed || c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    text.remove_prefix(1);
    return 0xFFFD;
  }
  text.remove_prefix(length);
  return c;
}

std::vector<UCHAR> cp437FromUtf8(std::string_view utf8) {
  std::vector<UCHAR> codes;
  while (!utf8.empty()) {
    int code = gpi::unicodeToCp437(takeCodePoint(utf8));
    if (code >= 0) codes.push_back(static_cast<UCHAR>(code));
  }
  return codes;
}

USHORT characterOfVirtualKey(USHORT vk) {
  switch (vk) {
    case VK_SPACE: return 0x20;
    case VK_NEWLINE:
    case VK_ENTER: return 0x0D;
    case VK_TAB: return 0x09;
    case VK_BACKSPACE: return 0x08;
    case VK_ESC: return 0x1B;
    default: return 0;
  }
}

}  // namespace host
