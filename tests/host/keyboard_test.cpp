// The real keyboard's events to key messages: the key table and the pairing of a key with
// the text it types.
#include "platform/host/sdl/keyboard.h"

#include <gtest/gtest.h>

#include "platform/pm.h"

namespace {

using sdl::KeyAssembler;

// One row of the key table: a key and the modifier state held with it, and the virtual key that
// must result. A vk of 0 means that the key has none.
struct KeyCase {
  SDL_Keycode key;
  Uint16 mod;
  USHORT vk;
};

class VirtualKeyOf : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyOf, MapsTheKey) {
  const KeyCase& c = GetParam();
  // KeyCase has no printer of its own, so GoogleTest would show a failing row as raw bytes; the
  // key and modifier numbers in the message identify it.
  EXPECT_EQ(sdl::virtualKeyOf(c.key, c.mod), c.vk) << "key " << c.key << " mod " << c.mod;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VirtualKeyOf,
    testing::Values(
        KeyCase{SDLK_F1, 0, VK_F1}, KeyCase{SDLK_F4, 0, VK_F4}, KeyCase{SDLK_F10, 0, VK_F10},
        KeyCase{SDLK_F12, 0, VK_F12}, KeyCase{SDLK_LEFT, 0, VK_LEFT}, KeyCase{SDLK_RIGHT, 0, VK_RIGHT},
        KeyCase{SDLK_UP, 0, VK_UP}, KeyCase{SDLK_DOWN, 0, VK_DOWN}, KeyCase{SDLK_PAGEUP, 0, VK_PAGEUP},
        KeyCase{SDLK_PAGEDOWN, 0, VK_PAGEDOWN}, KeyCase{SDLK_HOME, 0, VK_HOME}, KeyCase{SDLK_END, 0, VK_END},
        KeyCase{SDLK_TAB, 0, VK_TAB}, KeyCase{SDLK_TAB, KMOD_LSHIFT, VK_BACKTAB},
        KeyCase{SDLK_BACKSPACE, 0, VK_BACKSPACE}, KeyCase{SDLK_RETURN, 0, VK_NEWLINE},
        KeyCase{SDLK_KP_ENTER, 0, VK_ENTER}, KeyCase{SDLK_INSERT, 0, VK_INSERT},
        KeyCase{SDLK_DELETE, 0, VK_DELETE}, KeyCase{SDLK_ESCAPE, 0, VK_ESC}, KeyCase{SDLK_SPACE, 0, VK_SPACE},
        KeyCase{SDLK_LSHIFT, KMOD_LSHIFT, VK_SHIFT}, KeyCase{SDLK_RSHIFT, 0, VK_SHIFT},
        KeyCase{SDLK_LCTRL, 0, VK_CTRL}, KeyCase{SDLK_RCTRL, 0, VK_CTRL}, KeyCase{SDLK_LALT, 0, VK_ALT},
        KeyCase{SDLK_NUMLOCKCLEAR, 0, VK_NUMLOCK}, KeyCase{SDLK_CAPSLOCK, 0, VK_CAPSLOCK},
        KeyCase{SDLK_PAUSE, 0, VK_PAUSE}, KeyCase{SDLK_PAUSE, KMOD_LCTRL, VK_BREAK},
        // Letters, digits and punctuation type characters and have no virtual key.
        KeyCase{SDLK_a, 0, 0}, KeyCase{SDLK_z, KMOD_LSHIFT, 0}, KeyCase{SDLK_4, 0, 0},
        KeyCase{SDLK_PERIOD, 0, 0}, KeyCase{0xE4 /* ä */, 0, 0},
        // The keypad: digits with Num Lock, cursor keys without.
        KeyCase{SDLK_KP_8, KMOD_NUM, 0}, KeyCase{SDLK_KP_8, 0, VK_UP}, KeyCase{SDLK_KP_2, 0, VK_DOWN},
        KeyCase{SDLK_KP_4, 0, VK_LEFT}, KeyCase{SDLK_KP_6, 0, VK_RIGHT}, KeyCase{SDLK_KP_7, 0, VK_HOME},
        KeyCase{SDLK_KP_1, 0, VK_END}, KeyCase{SDLK_KP_9, 0, VK_PAGEUP}, KeyCase{SDLK_KP_3, 0, VK_PAGEDOWN},
        KeyCase{SDLK_KP_0, 0, VK_INSERT}, KeyCase{SDLK_KP_PERIOD, 0, VK_DELETE},
        KeyCase{SDLK_KP_PERIOD, KMOD_NUM, 0}, KeyCase{SDLK_KP_5, 0, 0},
        // Shift turns Num Lock round.
        KeyCase{SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, VK_UP}, KeyCase{SDLK_KP_8, KMOD_LSHIFT, 0}));

TEST(ModifierFlags, BothSidesOfEachModifier) {
  EXPECT_EQ(sdl::modifierFlags(0), 0);
  EXPECT_EQ(sdl::modifierFlags(KMOD_LSHIFT), KC_SHIFT);
  EXPECT_EQ(sdl::modifierFlags(KMOD_RSHIFT), KC_SHIFT);
  // Modifiers held together add up, whichever side each one is on.
  EXPECT_EQ(sdl::modifierFlags(KMOD_RCTRL | KMOD_LALT), KC_CTRL | KC_ALT);
  EXPECT_EQ(sdl::modifierFlags(KMOD_NUM | KMOD_CAPS), 0);  // locks are not held keys
}

// A chord's character comes from the key and not from typed text, so Shift leaves 's' small. 0
// means that the key has no character, as with F4.
TEST(ChordCharacter, LettersInLowerCaseOthersAsThemselves) {
  EXPECT_EQ(sdl::chordCharacter(SDLK_s, KMOD_LCTRL), 's');
  EXPECT_EQ(sdl::chordCharacter(SDLK_s, KMOD_LCTRL | KMOD_LSHIFT), 's');
  EXPECT_EQ(sdl::chordCharacter(SDLK_4, KMOD_LCTRL), '4');
  EXPECT_EQ(sdl::chordCharacter(SDLK_KP_7, KMOD_LCTRL | KMOD_NUM), '7');
  // The keycode is the Unicode number 0xE4 and the result is the code page's 0x84, so the
  // character is converted and not just passed through.
  EXPECT_EQ(sdl::chordCharacter(0xE4, KMOD_LALT), 0x84);  // ä
  EXPECT_EQ(sdl::chordCharacter(SDLK_F4, KMOD_LALT), 0);
}

// A fixture that feeds the assembler and collects what comes out.
class Assembler : public testing::Test {
 protected:
  void down(SDL_Keycode key, SDL_Scancode scan, Uint16 mod = 0, bool repeat = false) {
    keys.keyDown(key, scan, mod, repeat, out);
  }
  void up(SDL_Keycode key, SDL_Scancode scan, Uint16 mod = 0) { keys.keyUp(key, scan, mod, out); }
  void text(const char* utf8, Uint16 mod = 0) { keys.text(utf8, mod, out); }

  // Sets just the three fields that expectEvents compares.
  static HostKeyEvent event(USHORT vk, USHORT ch, USHORT flags) {
    HostKeyEvent e;
    e.virtualKey = vk;
    e.character = ch;
    e.flags = flags;
    return e;
  }
  // Compares everything the test has produced so far, since out is not cleared between calls. The
  // size is asserted first because out[i] below relies on it; a mismatch leaves this helper only,
  // and the calling test goes on.
  void expectEvents(std::initializer_list<HostKeyEvent> expected) {
    ASSERT_EQ(out.size(), expected.size());
    size_t i = 0;
    for (const HostKeyEvent& e : expected) {
      EXPECT_EQ(out[i].virtualKey, e.virtualKey) << "event " << i;
      EXPECT_EQ(out[i].character, e.character) << "event " << i;
      EXPECT_EQ(out[i].flags, e.flags) << "event " << i;
      ++i;
    }
  }

  // Carries state from one call to the next: the key waiting for its text and what each press was
  // reported as. GoogleTest builds a new fixture for each test, so no held key leaks into another.
  KeyAssembler keys;
  KeyAssembler::Events out;
};

TEST_F(Assembler, APrintableKeyWaitsForItsTextAndArrivesOnce) {
  down(SDLK_a, SDL_SCANCODE_A);
  EXPECT_TRUE(keys.waiting());
  EXPECT_TRUE(out.empty());
  text("a");
  EXPECT_FALSE(keys.waiting());
  up(SDLK_a, SDL_SCANCODE_A);
  expectEvents({event(0, 0x61, 0), event(0, 0x61, KC_KEYUP)});
}

TEST_F(Assembler, ShiftedTextKeepsTheShiftFlag) {
  down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  down(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  text("A", KMOD_LSHIFT);
  up(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  // The modifier state passed here is the one after the release, so the Shift key's own release
  // carries KC_KEYUP without KC_SHIFT.
  up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0);
  expectEvents({event(VK_SHIFT, 0, KC_SHIFT), event(0, 0x41, KC_SHIFT), event(0, 0x41, KC_SHIFT | KC_KEYUP),
                event(VK_SHIFT, 0, KC_KEYUP)});
}

TEST_F(Assembler, SpaceCarriesBothItsKeyAndItsCharacter) {
  down(SDLK_SPACE, SDL_SCANCODE_SPACE);
  text(" ");
  expectEvents({event(VK_SPACE, 0x20, 0)});
}

TEST_F(Assembler, AnUmlautArrivesInTheCodePage) {
  down(0xE4, SDL_SCANCODE_APOSTROPHE);
  text("ä");
  down(0xDF, SDL_SCANCODE_MINUS);
  text("ß");
  expectEvents({event(0, 0x84, 0), event(0, 0xE1, 0)});
}

TEST_F(Assembler, TextTheCodePageCannotShowLeavesTheKeySilent) {
  down(SDLK_e, SDL_SCANCODE_E, KMOD_MODE);
  text("€");
  // Nothing may be left waiting after the unusable text, or the flush would send it. The release
  // is silent too, so no key goes up that was never reported down.
  keys.flush(out);
  up(SDLK_e, SDL_SCANCODE_E, KMOD_MODE);
  EXPECT_TRUE(out.empty());
}

TEST_F(Assembler, FunctionKeysGoOutAtOnceWithoutACharacter) {
  down(SDLK_F4, SDL_SCANCODE_F4);
  // A function key types no text, so waiting for some would only hold it back.
  EXPECT_FALSE(keys.waiting());
  up(SDLK_F4, SDL_SCANCODE_F4);
  expectEvents({event(VK_F4, 0, 0), event(VK_F4, 0, KC_KEYUP)});
}

// No text() call is made here: 0x0D, 0x1B and 0x08 must come from the keys themselves.
TEST_F(Assembler, ControlKeysGiveTheirCharacterBesideTheVirtualKey) {
  down(SDLK_RETURN, SDL_SCANCODE_RETURN);
  down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  expectEvents({event(VK_NEWLINE, 0x0D, 0), event(VK_ESC, 0x1B, 0), event(VK_BACKSPACE, 0x08, 0)});
}

TEST_F(Assembler, CtrlLetterTakesTheLetterFromTheKeyAndDropsStrayText) {
  down(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
  down(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL);
  EXPECT_FALSE(keys.waiting());
  // Text with no key waiting normally makes a press and a release of its own, so without the check
  // for Ctrl there would be five events here and not three.
  text("s", KMOD_LCTRL);  // some systems type it all the same: it must not come twice
  up(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL);
  expectEvents({event(VK_CTRL, 0, KC_CTRL), event(0, 's', KC_CTRL), event(0, 's', KC_CTRL | KC_KEYUP)});
}

TEST_F(Assembler, AltWithAFunctionKey) {
  down(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
  expectEvents({event(VK_F4, 0, KC_ALT)});
}

// With right Alt held, the key waits because only its text can tell AltGr from a chord. '@' is not
// the letter of the Q key, so KC_ALT is left out of press and release although KMOD_RALT is still
// set. The release is given only the Q key, so its '@' must be remembered from the press.
TEST_F(Assembler, RightAltTypingAnotherCharacterIsAltGr) {
  down(SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT);
  down(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT);
  EXPECT_TRUE(keys.waiting());
  text("@", KMOD_RALT);
  up(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT);
  expectEvents({event(VK_ALT, 0, KC_ALT), event(0, '@', 0), event(0, '@', KC_KEYUP)});
}

// The comparison with the key's own letter ignores case: "D" from the D key still counts as its
// own, and the chord reports the small 'd' with KC_SHIFT beside KC_ALT.
TEST_F(Assembler, RightAltTypingTheKeysOwnLetterIsAnAltChord) {
  down(SDLK_x, SDL_SCANCODE_X, KMOD_RALT);
  text("x", KMOD_RALT);
  down(SDLK_d, SDL_SCANCODE_D, KMOD_RALT | KMOD_LSHIFT);
  text("D", KMOD_RALT | KMOD_LSHIFT);
  expectEvents({event(0, 'x', KC_ALT), event(0, 'd', KC_ALT | KC_SHIFT)});
}

TEST_F(Assembler, RightAltWithoutTextIsAnAltChord) {
  down(SDLK_x, SDL_SCANCODE_X, KMOD_RALT);
  // The flush ends the wait for text. With none received, the key falls back to its own letter
  // with KC_ALT.
  keys.flush(out);
  expectEvents({event(0, 'x', KC_ALT)});
}

TEST_F(Assembler, AltGrCharacterOutsideTheCodePageSaysNothing) {
  down(SDLK_e, SDL_SCANCODE_E, KMOD_RALT);
  text("€", KMOD_RALT);
  // Text did come, though it has no place in the code page, so this flush must not fall back to an
  // Alt chord with 'e' as it does when no text arrives.
  keys.flush(out);
  up(SDLK_e, SDL_SCANCODE_E, KMOD_RALT);
  EXPECT_TRUE(out.empty());
}

// Left Alt needs no text to decide, so the chord goes out on the press and the '@' that follows is
// dropped.
TEST_F(Assembler, LeftAltIsAlwaysAChord) {
  down(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT);
  EXPECT_FALSE(keys.waiting());
  text("@", KMOD_LALT);
  expectEvents({event(0, 'q', KC_ALT)});
}

TEST_F(Assembler, AKeyWhoseTextNeverCameGoesOutWhenTheNextKeyArrives) {
  down(SDLK_a, SDL_SCANCODE_A);
  down(SDLK_SPACE, SDL_SCANCODE_SPACE);
  keys.flush(out);
  // 'a' had neither key nor character: nothing to say. Space still has its own.
  expectEvents({event(VK_SPACE, 0x20, 0)});
}

// With no key to pair with, each character makes its own press and release, so two characters give
// four events. The flags come from the modifiers passed with the text.
TEST_F(Assembler, TextWithoutAKeyArrivesCharacterByCharacterDownAndUp) {
  text("äb", KMOD_LSHIFT);
  expectEvents({event(0, 0x84, KC_SHIFT), event(0, 0x84, KC_SHIFT | KC_KEYUP), event(0, 0x62, KC_SHIFT),
                event(0, 0x62, KC_SHIFT | KC_KEYUP)});
}

TEST_F(Assembler, AutoRepeatIsMarkedAsPreviouslyDown) {
  down(SDLK_b, SDL_SCANCODE_B);
  text("b");
  // The repeat mark arrives with the key but the event goes out only with the text, so the mark
  // has to be kept through the wait.
  down(SDLK_b, SDL_SCANCODE_B, 0, true);
  text("b");
  expectEvents({event(0, 0x62, 0), event(0, 0x62, KC_PREVDOWN)});
}

// Looked up afresh without Shift, the release would be VK_TAB and would not match its press. The
// virtual key is therefore kept from the press, while the flags follow the current modifiers and
// lose KC_SHIFT.
TEST_F(Assembler, AReleaseKeepsTheKeyOfItsPressWhenShiftWentFirst) {
  down(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT);
  up(SDLK_TAB, SDL_SCANCODE_TAB, 0);
  expectEvents({event(VK_BACKTAB, 0, KC_SHIFT), event(VK_BACKTAB, 0, KC_KEYUP)});
}

TEST_F(Assembler, TheKeypadTypesDigitsWithNumLockAndMovesWithout) {
  down(SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM);
  text("4", KMOD_NUM);
  // The same key with Num Lock off needs no text and gives VK_LEFT at once, with no character left
  // over from the '4' before it.
  down(SDLK_KP_4, SDL_SCANCODE_KP_4, 0);
  expectEvents({event(0, '4', 0), event(VK_LEFT, 0, 0)});
}

}  // namespace
