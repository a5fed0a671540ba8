// What the dialog controls (static, button, entry field, list box, multi-line edit) share:
// their grey 3-D look, colours and fonts taken from presentation parameters, notifications to
// the owner, per-window state, and UTF-8 text handling.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/pm.h"

namespace controls {

// The look every dialog control falls back to when no presentation parameter says otherwise.
constexpr ULONG kDialogGrey = 0xCCCCCC;
constexpr ULONG kFieldWhite = 0xFFFFFF;
constexpr ULONG kTextBlack = 0x000000;
constexpr ULONG kShadow = 0x808080;
constexpr ULONG kLight = 0xFFFFFF;
constexpr ULONG kDarkEdge = 0x404040;
constexpr ULONG kSelectionBlue = 0x000080;
constexpr ULONG kDisabledText = 0x808080;

// The RGB value of a colour presentation parameter, own or inherited from the parents.
ULONG presColor(HWND hwnd, ULONG ppId, ULONG fallback);
bool hasPresColor(HWND hwnd, ULONG ppId);
// The control's own colour only: entry fields and lists keep their white unless told otherwise.
ULONG ownPresColor(HWND hwnd, ULONG ppId, ULONG fallback);

// The host clipboard as UTF-8 text (the controls copy and paste through it).
void putOnClipboard(const std::string& utf8);
std::string clipboardText();

// Switches a control's PS to RGB colours and selects its font (PP_FONTNAMESIZE, inherited).
void preparePS(HPS hps, HWND hwnd);

struct FontBox {
  LONG ascender = 12;
  LONG descender = 4;
  LONG height() const { return ascender + descender; }
};
FontBox fontBox(HPS hps);

void fill(HPS hps, const RECTL& r, ULONG rgb);
// A frame of one-pixel lines: top and left in `topLeft`, bottom and right in `bottomRight`.
void frame(HPS hps, const RECTL& r, ULONG topLeft, ULONG bottomRight);
// The dotted rectangle that marks the focus.
void focusFrame(HPS hps, const RECTL& r, ULONG rgb);
// Text with its baseline at (x, baseline), clipped by the PS only.
void text(HPS hps, LONG x, LONG baseline, std::string_view utf8, ULONG rgb);
LONG textWidth(HPS hps, std::string_view utf8);

RECTL windowRect(HWND hwnd);
RECTL inset(const RECTL& r, LONG by);

// WM_CONTROL to the owner, as MPFROM2SHORT(id, code) with the control in mp2.
MRESULT notifyOwner(HWND hwnd, USHORT code);
// Hands a message the control does not use to its owner (keys go up to the dialog this way).
MRESULT passToOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The first mnemonic character ("~x") of a text, lower-cased; 0 when there is none.
char32_t mnemonicOf(std::string_view utf8);
char32_t lowerCase(char32_t c);

// UTF-8 <-> code points. Bytes that are no valid UTF-8 are taken as code page 437, so text
// that comes straight from data bytes still shows its characters.
std::u32string decodeText(std::string_view bytes);
std::string encodeText(std::u32string_view text);
std::string encodeChar(char32_t c);
// A typed character (code page 437 byte from WM_CHAR) as Unicode.
char32_t typedChar(USHORT cp437);

// Keys of WM_CHAR, unpacked.
struct KeyInput {
  USHORT flags = 0;
  USHORT ch = 0;
  USHORT vk = 0;
  bool down() const { return !(flags & KC_KEYUP); }
  bool shift() const { return flags & KC_SHIFT; }
  bool ctrl() const { return flags & KC_CTRL; }
  bool alt() const { return flags & KC_ALT; }
  bool isVirtual(USHORT key) const { return (flags & KC_VIRTUALKEY) && vk == key; }
  bool isCtrlLetter(char letter) const;  // Ctrl+letter in either case (or its control code)
};
KeyInput keyInput(MPARAM mp1, MPARAM mp2);

// Per-window state of a control class, made at WM_CREATE and dropped at WM_DESTROY. A window
// is only touched on its own thread; the table's lock only guards the map itself.
template <class State>
class StateTable {
 public:
  State* create(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock_);
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return slot.get();
  }
  State* find(HWND hwnd) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void destroy(HWND hwnd) {
    std::unique_ptr<State> gone;
    std::lock_guard<std::mutex> guard(lock_);
    auto it = states_.find(hwnd);
    if (it == states_.end()) return;
    gone = std::move(it->second);
    states_.erase(it);
  }

 private:
  std::mutex lock_;
  std::map<HWND, std::unique_ptr<State>> states_;
};

}  // namespace controls
