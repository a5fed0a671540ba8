// text_seeds KIND DIR: writes typical typed texts for one of the text parsers into DIR, its
// fuzzer's starting corpus. KIND is "address" (the address dialog's number), "operand" (the
// combine's hex byte entry) or "pattern" (the search dialog's hex text, and after a NUL its
// character text).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/seed_file.h"

namespace {

const std::vector<std::string> addressTexts = {
    "", "0", "1F", "0x1F", "0X1f", "017", "019", "  42", "\t+42", "-1", "-0x10", "4294967295",
    "4294967296", "0x100000000", "-4294967296", "037777777777", "000000000000", "+-5", "12 34"};

const std::vector<std::string> hexTexts = {
    "", "41", "41 42 43", "414243", "41 42 43 ", "41 4243", "00 41", "ff FF aB", "41  42", "4", "41 4",
    "4G", "41,42",
    "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00",
    std::string(98, 'a'), std::string(100, '0')};

// Both fields of the search dialog: the hex text, a NUL, the characters.
const std::vector<std::string> patternTexts = {
    std::string("\0AB", 3), std::string("\0HELLO", 6), std::string("41 42\0HELLO", 11),
    std::string("\0\x01\x7F\x80\xE4", 5), std::string(1, '\0') + std::string(40, 'x'),
    std::string(1, '\0') + std::string(50, 'y')};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> texts;
  if (argc == 3 && std::strcmp(argv[1], "address") == 0) texts = addressTexts;
  if (argc == 3 && std::strcmp(argv[1], "operand") == 0) texts = hexTexts;
  if (argc == 3 && std::strcmp(argv[1], "pattern") == 0) {
    texts = hexTexts;
    texts.insert(texts.end(), patternTexts.begin(), patternTexts.end());
  }
  if (texts.empty()) {
    std::fprintf(stderr, "usage: text_seeds address|operand|pattern DIR\n");
    return 2;
  }
  bool ok = true;
  for (size_t i = 0; i < texts.size(); ++i) ok = writeSeed(std::string(argv[2]) + "/" + std::to_string(i), texts[i]) && ok;
  return ok ? 0 : 1;
}
