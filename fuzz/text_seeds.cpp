// text_seeds KIND DIR: writes typical typed texts for one of the text parsers into DIR, its
// fuzzer's starting corpus. KIND is "address" (the address dialog's number) or "hex" (a typed
// hex byte sequence, as in the search pattern and the combine operand).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> addressTexts = {
    "", "0", "1F", "0x1F", "0X1f", "017", "019", "  42", "\t+42", "-1", "-0x10", "4294967295",
    "4294967296", "0x100000000", "-4294967296", "037777777777", "000000000000", "+-5", "12 34"};

const std::vector<std::string> hexTexts = {
    "", "41", "41 42 43", "414243", "41 42 43 ", "41 4243", "00 41", "ff FF aB", "41  42", "4", "41 4",
    "4G", "41,42",
    "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00",
    std::string(98, 'a')};

bool writeSeed(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string>* texts = nullptr;
  if (argc == 3 && std::strcmp(argv[1], "address") == 0) texts = &addressTexts;
  if (argc == 3 && std::strcmp(argv[1], "hex") == 0) texts = &hexTexts;
  if (!texts) {
    std::fprintf(stderr, "usage: text_seeds address|hex DIR\n");
    return 2;
  }
  bool ok = true;
  for (size_t i = 0; i < texts->size(); ++i) ok = writeSeed(std::string(argv[2]) + "/" + std::to_string(i), (*texts)[i]) && ok;
  return ok ? 0 : 1;
}
