#include "tools/address_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* text;
  ULONG value;
};

// Each row as the address dialog's field would hold it.
const Case cases[] = {
    {"", 0},                        // an empty field jumps to the first byte
    {"   ", 0},
    {"1F", 1},                      // decimal up to the first non-digit
    {"0x1F", 0x1F},
    {"0X1f", 0x1F},
    {"017", 15},                    // octal
    {"019", 1},                     // 9 is no octal digit
    {"08", 0},
    {"0x", 0},                      // the 0 alone; the x is the rest
    {"0xg", 0},
    {"  42", 42},
    {"\t+42", 42},
    {"+0x10", 0x10},
    {"4294967295", 0xFFFFFFFFu},
    {"4294967296", 0xFFFFFFFFu},    // beyond 32 bits
    {"0x100000000", 0xFFFFFFFFu},
    {"99999999999", 0xFFFFFFFFu},
    {"000000000000", 0},            // twelve zeros stay small
    {"-1", 0xFFFFFFFFu},
    {"-0", 0},
    {"-5", 0xFFFFFFFBu},            // negated modulo 2^32
    {"-0x10", 0xFFFFFFF0u},
    {"-4294967295", 1},
    {"-4294967296", 0xFFFFFFFFu},   // overflow wins over the sign
    {"- 5", 0},                     // no blank between sign and digits
    {"+-5", 0},
    {"abc", 0},
    {"12 34", 12},
    {"0x1F0000h", 0x1F0000},
};

TEST(AddressText, ReadsSignPrefixBaseAndOverflow) {
  for (const Case& c : cases) EXPECT_EQ(addressFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(AddressText, NoTextIsZero) { EXPECT_EQ(addressFromText(nullptr), 0u); }

}  // namespace
