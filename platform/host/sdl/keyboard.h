// The real keyboard to WM_CHAR input. SDL reports a key press and the text it types as two
// events; the window system wants one key event carrying both the virtual key and the code
// page 437 character. KeyAssembler pairs them. Nothing here needs a display.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace sdl {

// The VK_* of a key, or 0 for keys that only type characters (letters, digits, punctuation).
// mod matters for Shift+Tab (VK_BACKTAB), Ctrl+Pause (VK_BREAK) and the keypad, whose keys
// are digits with Num Lock on and cursor keys with it off (Shift turns that round).
USHORT virtualKeyOf(SDL_Keycode key, Uint16 mod);

// KC_SHIFT, KC_CTRL, KC_ALT for the modifiers held.
USHORT modifierFlags(Uint16 mod);

// With Ctrl or Alt held SDL types no text: the character then comes from the key itself,
// letters in lower case (Ctrl+S gives 's'). 0 when the key has none.
USHORT chordCharacter(SDL_Keycode key, Uint16 mod);

// The right Alt key is Alt on some keyboards and AltGr on others (German: AltGr+Q types @).
// A key pressed with it alone waits for its text like any other: text other than the key's
// own letter was typed with AltGr and arrives as that character, without KC_ALT; the key's
// own letter, or no text at all, make it an Alt chord.

class KeyAssembler {
 public:
  using Events = std::vector<HostKeyEvent>;

  // Each call appends the key events it completes to out, in order.
  void keyDown(SDL_Keycode key, SDL_Scancode scan, Uint16 mod, bool repeat, Events& out);
  void keyUp(SDL_Keycode key, SDL_Scancode scan, Uint16 mod, Events& out);
  void text(std::string_view utf8, Uint16 mod, Events& out);
  // The waiting key gets no text after all (something else came, or nothing came in time).
  void flush(Events& out);
  // A key went down that may still get its text.
  bool waiting() const { return pending.has_value(); }

 private:
  struct Held {
    USHORT virtualKey = 0;
    USHORT character = 0;
    bool altGraph = false;  // typed with AltGr: its release is no Alt chord either
  };
  void emitDown(const HostKeyEvent& event, SDL_Scancode scan, Events& out);

  std::optional<HostKeyEvent> pending;
  SDL_Scancode pendingScan = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode pendingKey = SDLK_UNKNOWN;
  Uint16 pendingMod = 0;
  bool pendingRightAlt = false;  // Alt or AltGr, as its text will tell
  bool pendingAltGraph = false;
  bool absorbText = false;  // a chord was sent with its own character: drop the text SDL may add
  std::array<Held, SDL_NUM_SCANCODES> held{};  // what each key gave going down, for its release
};

}  // namespace sdl
