/*
 * Checks how buildDisplayText turns raw bytes into the zero-terminated text in the global
 * displayText buffer, and which length it returns. Each case passes data, data length and start
 * offset, then reads the buffer. As the buffer is shared and keeps its old contents, the cases
 * about length fill it with x first, so that a zero found there was written by the call.
 */
#include "dialogs/text_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> counting(size_t count) {
  std::vector<BYTE> data(count);
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<BYTE>('a' + i % 26);
  return data;
}

std::string shown(ULONG n) { return std::string(displayText, n); }

TEST(DisplayText, NoDataGivesAnEmptyText) {
  std::memset(displayText, 'x', sizeof displayText);
  EXPECT_EQ(buildDisplayText(nullptr, 100, 0), 0u);
  EXPECT_EQ(displayText[0], 0);
}

TEST(DisplayText, AtMost8191BytesFromTheTop) {
  const std::vector<BYTE> data = counting(10000);
  struct Case {
    ULONG top;
    ULONG count;
  };
  // With 10000 bytes, 0x2000 is 8192 and leaves 1808. A start at the end or past it gives an empty
  // text and no read.
  for (Case c : {Case{0, 8191}, Case{0x2000, 1808}, Case{9999, 1}, Case{10000, 0}, Case{20000, 0}}) {
    std::memset(displayText, 'x', sizeof displayText);
    ULONG n = buildDisplayText(data.data(), 10000, c.top);
    EXPECT_EQ(n, c.count) << "top " << c.top;
    EXPECT_EQ(std::strlen(displayText), c.count) << "top " << c.top;
    if (n > 0) {
      EXPECT_EQ(static_cast<BYTE>(displayText[0]), data[c.top]);
      EXPECT_EQ(static_cast<BYTE>(displayText[n - 1]), data[c.top + n - 1]);
    }
  }
}

TEST(DisplayText, BytesThatAreNoTextBecomeDots) {
  const BYTE sample[] = {0x41, 0x00, 0x0D, 0x0A, 0x81, 0xE1, 0xFF};
  ULONG n = buildDisplayText(sample, sizeof sample, 0);
  EXPECT_EQ(shown(n), "A.\r\n\x81..");

  std::vector<BYTE> every(256);
  for (int b = 0; b < 256; ++b) every[static_cast<size_t>(b)] = static_cast<BYTE>(b);
  n = buildDisplayText(every.data(), 256, 0);
  ASSERT_EQ(n, 256u);
  for (int b = 0; b < 256; ++b) {
    // Tab, line feed, carriage return and 0x20 to 0x9B stay as they are.
    const bool stays = b == 0x09 || b == 0x0A || b == 0x0D || (b >= 0x20 && b <= 0x9B);
    EXPECT_EQ(static_cast<BYTE>(displayText[b]), stays ? b : '.') << "byte " << b;
  }
}

}  // namespace
