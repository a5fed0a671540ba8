// The rule for typed hex byte sequences said another way, for the fuzz targets to check the
// parsers against: only hex digits and blanks, a digit first, never two blanks in a row, and
// every run of digits of even length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a text that keeps the rule; false for one that breaks it or is empty.
inline bool referenceHexBytes(const std::string& text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ') {
      if (i == 0 || text[i - 1] == ' ' || digits.size() % 2 != 0) return false;
      continue;
    }
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
    digits += c;
  }
  if (digits.empty() || digits.size() % 2 != 0) return false;
  for (size_t i = 0; i < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return true;
}
