// Code page 437 and UTF-8: the platform's one codec. Data bytes are code page 437 (the fixed
// face has one glyph per code); window texts are UTF-8. The one rule for bytes that are no
// UTF-8: a text that is not UTF-8 from end to end is code page 437 from end to end, one
// character per byte, so data bytes that end up in a window text still show what they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gpi {

// The Unicode character code page 437 shows for a byte. The control codes 0x01-0x1F and 0x7F
// are the graphic characters (smileys, arrows, the house); 0x00 and 0xFF show as blanks.
char32_t cp437ToUnicode(uint8_t code);

// The byte for a Unicode character, or -1 when code page 437 has none.
int unicodeToCp437(char32_t ch);

// A data byte as a character of text: the control codes below 0x20 keep their meaning (tab,
// line feed, carriage return), every other byte is its code page 437 character.
char32_t textCharOfByte(uint8_t byte);

// One character off the front of a UTF-8 text. A byte that begins no well-formed sequence
// (cut short, overlong, a surrogate, beyond Unicode) is taken alone and gives U+FFFD. 0 for
// an empty text.
char32_t takeCodePoint(std::string_view& text);

bool isUtf8(std::string_view text);

// A window text's characters, by the rule above.
std::u32string decodeText(std::string_view bytes);
// Calls fn(character, bytes it took) for each character of a window text, by the rule above.
template <typename Fn>
void forEachTextChar(std::string_view text, Fn&& fn) {
  if (isUtf8(text)) {
    while (!text.empty()) {
      const size_t before = text.size();
      const char32_t c = takeCodePoint(text);
      fn(c, before - text.size());
    }
  } else {
    for (char byte : text) fn(textCharOfByte(static_cast<uint8_t>(byte)), size_t{1});
  }
}

std::string encodeChar(char32_t c);
std::string encodeText(std::u32string_view text);

// Data bytes as a UTF-8 window text.
std::string utf8FromCp437(std::string_view bytes);
// A window text as data bytes: ASCII as itself, the rest through the code page, substitute
// where it has no place.
std::string cp437FromText(std::string_view text, char substitute);

// The length of the longest head of a window text, at most limit bytes, that cuts no
// character in half (a text that is no UTF-8 has one byte per character).
size_t textCut(std::string_view text, size_t limit);

}  // namespace gpi
