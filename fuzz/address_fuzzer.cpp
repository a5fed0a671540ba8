// Any text as the address dialog's field: the number read agrees with the C library's own
// reading of the same text (a sign, then 0x hexadecimal, 0 octal or decimal; all bits set
// beyond 32 bits; a minus negates modulo 2^32).
#include <cerrno>
#include <cstdlib>
#include <string>

#include "tools/address_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

ULONG referenceAddress(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  // One sign only, right before the digits; strtoull would take a second one or skip blanks.
  if (at >= text.size() || isBlank(text[at]) || text[at] == '-' || text[at] == '+') return 0;
  errno = 0;
  unsigned long long value = std::strtoull(text.c_str() + at, nullptr, 0);
  if (errno == ERANGE || value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  ULONG result = static_cast<ULONG>(value);
  return negative ? 0u - result : result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The field's text ends at its first NUL, as a C string does.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  if (addressFromText(text.c_str()) != referenceAddress(text)) std::abort();
  return 0;
}
