#include "platform/host/sdl/keyboard.h"

#include <utility>

#include "platform/gpi/cp437.h"
#include "platform/host/typed_text.h"
#include "platform/pm.h"

namespace sdl {

namespace {

// The keypad's second meaning, with Num Lock off.
USHORT keypadCursorKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8: return VK_UP;
    case SDLK_KP_2: return VK_DOWN;
    case SDLK_KP_4: return VK_LEFT;
    case SDLK_KP_6: return VK_RIGHT;
    case SDLK_KP_7: return VK_HOME;
    case SDLK_KP_1: return VK_END;
    case SDLK_KP_9: return VK_PAGEUP;
    case SDLK_KP_3: return VK_PAGEDOWN;
    case SDLK_KP_0: return VK_INSERT;
    case SDLK_KP_PERIOD: return VK_DELETE;
    default: return 0;
  }
}

// The keypad's characters, with Num Lock on or with Ctrl/Alt held.
USHORT keypadCharacter(SDL_Keycode key) {
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<USHORT>('1' + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return '0';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: return 0;
  }
}

}  // namespace

USHORT virtualKeyOf(SDL_Keycode key, Uint16 mod) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<USHORT>(VK_F1 + (key - SDLK_F1));
  // The keypad types digits with Num Lock on; Shift turns that round, as on every PC keyboard.
  const bool keypadDigits = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
  if (!keypadDigits)
    if (USHORT vk = keypadCursorKey(key)) return vk;
  switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_PAGEUP: return VK_PAGEUP;
    case SDLK_PAGEDOWN: return VK_PAGEDOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? VK_BACKTAB : VK_TAB;
    case SDLK_BACKSPACE: return VK_BACKSPACE;
    case SDLK_RETURN: return VK_NEWLINE;
    case SDLK_RETURN2: return VK_NEWLINE;
    case SDLK_KP_ENTER: return VK_ENTER;
    case SDLK_ESCAPE: return VK_ESC;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_ALT;
    case SDLK_MODE: return VK_ALTGRAF;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_CAPSLOCK: return VK_CAPSLOCK;
    case SDLK_SCROLLLOCK: return VK_SCRLLOCK;
    case SDLK_PAUSE: return (mod & KMOD_CTRL) ? VK_BREAK : VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_PRINTSCRN;
    case SDLK_SYSREQ: return VK_SYSRQ;
    default: return 0;
  }
}

USHORT modifierFlags(Uint16 mod) {
  USHORT flags = 0;
  if (mod & KMOD_SHIFT) flags |= KC_SHIFT;
  if (mod & KMOD_CTRL) flags |= KC_CTRL;
  if (mod & KMOD_ALT) flags |= KC_ALT;
  return flags;
}

USHORT chordCharacter(SDL_Keycode key, Uint16) {
  if (key >= 'A' && key <= 'Z') return static_cast<USHORT>(key - 'A' + 'a');
  if (key >= 0x20 && key < 0x7F) return static_cast<USHORT>(key);
  if (USHORT ch = keypadCharacter(key)) return ch;
  // Keys that carry a Unicode character of their own (ä on a German keyboard).
  if (key >= 0x80 && !(key & SDLK_SCANCODE_MASK)) {
    int code = gpi::unicodeToCp437(static_cast<char32_t>(key));
    if (code > 0) return static_cast<USHORT>(code);
  }
  return 0;
}

namespace {

// Whether text typed with the right Alt key is the key's own character (then it was Alt).
bool isOwnCharacter(char32_t typed, SDL_Keycode key) {
  const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return !(key & SDLK_SCANCODE_MASK) && lower(typed) == lower(static_cast<char32_t>(key));
}

// Where a key's press is kept for its release; keys SDL does not know share slot 0.
size_t slotOf(SDL_Scancode scan) {
  return scan > SDL_SCANCODE_UNKNOWN && scan < SDL_NUM_SCANCODES ? static_cast<size_t>(scan) : 0;
}

}  // namespace

void KeyAssembler::emitDown(const HostKeyEvent& event, SDL_Scancode scan, Events& out) {
  held[slotOf(scan)] = Held{event.virtualKey, event.character, pendingAltGraph};
  pendingAltGraph = false;
  // A key without either (a dead key, the keypad's 5 without Num Lock) says nothing.
  if (event.virtualKey == 0 && event.character == 0) return;
  out.push_back(event);
}

void KeyAssembler::keyDown(SDL_Keycode key, SDL_Scancode scan, Uint16 mod, bool repeat, Events& out) {
  flush(out);
  absorbText = false;
  HostKeyEvent event;
  event.virtualKey = virtualKeyOf(key, mod);
  event.flags = static_cast<USHORT>(modifierFlags(mod) | (repeat ? KC_PREVDOWN : 0));
  event.scanCode = static_cast<UCHAR>(scan < 256 ? scan : 0);
  const bool typesText = event.virtualKey == 0 || event.virtualKey == VK_SPACE;
  const bool rightAltAlone = (mod & KMOD_RALT) && !(mod & (KMOD_LALT | KMOD_CTRL));
  if ((event.flags & (KC_CTRL | KC_ALT)) && !(typesText && rightAltAlone)) {
    event.character = event.virtualKey ? host::characterOfVirtualKey(event.virtualKey)
                                       : chordCharacter(key, mod);
    emitDown(event, scan, out);
    absorbText = true;
    return;
  }
  if (typesText) {
    // The text this key types follows as an event of its own.
    pending = event;
    pendingScan = scan;
    pendingKey = key;
    pendingMod = mod;
    pendingRightAlt = rightAltAlone;
    return;
  }
  event.character = host::characterOfVirtualKey(event.virtualKey);
  emitDown(event, scan, out);
}

void KeyAssembler::text(std::string_view utf8, Uint16 mod, Events& out) {
  if (absorbText) {
    absorbText = false;
    return;
  }
  if (pending && pendingRightAlt) {
    std::string_view rest = utf8;
    if (isOwnCharacter(host::takeCodePoint(rest), pendingKey)) {
      flush(out);  // Alt and the key: a chord
      return;
    }
    // AltGr: the character it typed, which may have no place in the code page.
    pendingRightAlt = false;
    pendingAltGraph = true;
    pending->flags &= static_cast<USHORT>(~KC_ALT);
  }
  for (UCHAR code : host::cp437FromUtf8(utf8)) {
    if (pending) {
      pending->character = code;
      emitDown(*pending, pendingScan, out);
      pending.reset();
      continue;
    }
    // Text with no key of its own (an input method, a composed character, a key the
    // keyboard map lends for the moment): pressed and released at once.
    HostKeyEvent event;
    event.character = code;
    event.flags = modifierFlags(mod);
    out.push_back(event);
    event.flags |= KC_KEYUP;
    out.push_back(event);
  }
}

void KeyAssembler::flush(Events& out) {
  if (!pending) return;
  pending->character = host::characterOfVirtualKey(pending->virtualKey);
  if (pendingRightAlt && pending->virtualKey == 0) pending->character = chordCharacter(pendingKey, pendingMod);
  pendingRightAlt = false;
  emitDown(*pending, pendingScan, out);
  pending.reset();
}

void KeyAssembler::keyUp(SDL_Keycode key, SDL_Scancode scan, Uint16 mod, Events& out) {
  flush(out);
  absorbText = false;
  const Held was = std::exchange(held[slotOf(scan)], Held{});
  // A release carries what its press gave, even when the modifiers changed in between.
  HostKeyEvent event;
  event.virtualKey = was.virtualKey;
  event.character = was.character;
  if (event.virtualKey == 0 && event.character == 0) event.virtualKey = virtualKeyOf(key, mod);
  if (event.virtualKey == 0 && event.character == 0) return;
  event.flags = static_cast<USHORT>(modifierFlags(mod) | KC_KEYUP);
  if (was.altGraph) event.flags &= static_cast<USHORT>(~KC_ALT);
  event.scanCode = static_cast<UCHAR>(scan < 256 ? scan : 0);
  out.push_back(event);
}

}  // namespace sdl
