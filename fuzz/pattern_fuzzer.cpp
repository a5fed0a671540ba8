// Any contents of the search dialog's two fields: the input up to its first NUL is the hex text
// (at most 100 bytes, as the buffer holds), what follows it the character pattern (at most 50
// bytes). After the preparation the pattern agrees with the hex rule, its length changes only
// when it is ready, and a character pattern's generated hex text reads back as its bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/hex_reference.h"
#include "search/search_pattern.h"

namespace {

constexpr ULONG untouched = 0xA5A5A5A5u;

void check(bool sound) {
  if (!sound) std::abort();
}

void checkHexPath(const char (&hexBefore)[100], const BYTE (&patternBefore)[50], LONG result, ULONG length) {
  std::vector<uint8_t> bytes;
  bool wellFormed = referenceHexBytes(std::string(hexBefore, strnlen(hexBefore, 99)), bytes);
  check(std::memcmp(searchHexText, hexBefore, sizeof searchHexText) == 0);
  if (!wellFormed) {
    check(result == 2 && length == untouched);
    return;
  }
  size_t n = bytes.size();
  check(result == 0 && length == n && n < sizeof searchPattern);
  check(std::memcmp(searchPattern, bytes.data(), n) == 0 && searchPattern[n] == 0);
  check(std::memcmp(searchPattern + n + 1, patternBefore + n + 1, sizeof searchPattern - n - 1) == 0);
}

// "XX " for each byte while 99 characters hold them all (33 bytes), "XX" for each byte of a
// longer pattern, zeros after them; read back, the text gives the whole pattern again.
void checkCharacterPath(const BYTE (&patternBefore)[50], LONG result, ULONG length) {
  size_t n = strnlen(reinterpret_cast<const char*>(patternBefore), 49);
  check(result == 0 && length == n);
  size_t step = 3 * n <= 99 ? 3 : 2;
  char expected[100] = {};
  for (size_t i = 0; i < n; ++i) std::snprintf(expected + step * i, 4, step == 3 ? "%02X " : "%02X", patternBefore[i]);
  check(std::memcmp(searchHexText, expected, sizeof expected) == 0);

  ULONG again = untouched;
  check(preparePatternBuffers(again) == 0 && again == n);
  check(std::memcmp(searchPattern, patternBefore, n) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const uint8_t* patternStart = nul ? nul + 1 : end;
  std::memset(searchHexText, 0, sizeof searchHexText);
  std::memset(searchPattern, 0, sizeof searchPattern);
  std::memcpy(searchHexText, data, std::min<size_t>((nul ? nul : end) - data, sizeof searchHexText));
  std::memcpy(searchPattern, patternStart, std::min<size_t>(end - patternStart, sizeof searchPattern));

  char hexBefore[100];
  BYTE patternBefore[50];
  std::memcpy(hexBefore, searchHexText, sizeof hexBefore);
  std::memcpy(patternBefore, searchPattern, sizeof patternBefore);
  ULONG length = untouched;
  LONG result = preparePatternBuffers(length);
  if (hexBefore[0] != '\0') {
    checkHexPath(hexBefore, patternBefore, result, length);
  } else if (patternBefore[0] != 0) {
    checkCharacterPath(patternBefore, result, length);
  } else {
    check(result == 1 && length == untouched);
  }
  return 0;
}
