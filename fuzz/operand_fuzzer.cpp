// Any text as the combine's byte entry, read into buffers of exactly the engine's sizes the way
// parseOperand reads it: the bytes agree with the hex rule, a text that breaks it leaves the
// count alone, and nothing is written past the operand table.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/hex_reference.h"
#include "tools/combine_engine.h"
#include "view/hex_pairs.h"

namespace {

constexpr size_t textSize = sizeof(CombineEngine::operandText);
constexpr size_t tableSize = sizeof(CombineEngine::operandBytes);
constexpr ULONG untouched = 0xA5A5A5A5u;

void check(bool sound) {
  if (!sound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Heap blocks of the exact sizes, so that a byte read or written beyond them is caught.
  std::unique_ptr<char[]> text(new char[textSize]());
  std::unique_ptr<BYTE[]> table(new BYTE[tableSize]());
  std::memcpy(text.get(), data, std::min(size, textSize));

  ULONG count = untouched;
  LONG result = readHexPairs(text.get(), textSize, table.get(), count);
  std::vector<uint8_t> bytes;
  if (!referenceHexBytes(std::string(text.get(), strnlen(text.get(), textSize)), bytes)) {
    check(result != 0 && count == untouched);
    return 0;
  }
  check(result == 0 && count == bytes.size() && bytes.size() < tableSize);
  check(std::memcmp(table.get(), bytes.data(), bytes.size()) == 0 && table[bytes.size()] == 0);
  return 0;
}
