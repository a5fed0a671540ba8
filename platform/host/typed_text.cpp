/*
 * Maps typed text and virtual keys to character codes, keeping no state between calls.
 */
#include "platform/host/typed_text.h"

#include "platform/pm.h"

namespace host {

std::vector<UCHAR> cp437FromUtf8(std::string_view utf8) {
  std::vector<UCHAR> codes;
  while (!utf8.empty()) {
    // takeCodePoint shortens utf8 from the front, which is what ends the loop.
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
