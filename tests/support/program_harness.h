// Runs the whole program in a test: its own main on the first thread of a child process, the
// test's drive function on a second thread that injects input through the headless driver and
// checks windows, pixels, beeps and files. One child per case, so no state leaks between cases.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/pm.h"

class EditorView;

namespace harness {

struct Options {
  std::vector<std::string> arguments;  // after the program name
  // With a profile the frame stands where it says; without, the program's first-run placement.
  bool writeProfile = false;
  LONG frameX = 0, frameY = 0, frameCx = 1024, frameCy = 768;
  LONG desktopCx = 1024, desktopCy = 768;
  // Runs in the child before the program starts (platform set-up for tests).
  std::function<void()> beforeStart;
  // The user's state directory (XDG_STATE_HOME), where journals of cut-off writes wait for the
  // next start; empty: a fresh one for this run alone.
  std::string stateDirectory;
};

// In a child process: enters workDir (the program's current directory), writes the profile if
// asked, runs the program and, once its first paint is done, drive on a second thread. When
// drive returns, the program is closed (unsaved changes are dropped first). The case fails when
// drive reported a failure or the program did not end in time.
void runProgram(const std::string& workDir, const Options& options, const std::function<void()>& drive);

// The same for a run that may end by SIGKILL (a kill injected into the base services): true when
// it did, and then nothing of the program's end ran; otherwise it must have ended well.
bool runProgramUntilKilled(const std::string& workDir, const Options& options, const std::function<void()>& drive);

// For the drive function.
HWND frame();
HWND client();
EditorView& view();
// Waits until all input was taken and every queue is idle; fails the case on a timeout.
void settle();
// The client window's origin on the desktop, and a client point as desktop coordinates.
POINTL clientOrigin();
uint32_t clientPixel(LONG x, LONG y);
// Posts a command as the menu would, and waits.
void command(USHORT id);
// A key down and up (VK_*, with KC_* flags such as KC_SHIFT), and waits.
void press(USHORT vk, USHORT flags = 0);
// Text typed character by character on the keyboard, and waits.
void type(const std::string& text);
// The active top-level window when it is not the main frame (a dialog or message box), else 0.
HWND activeDialog();
std::string windowText(HWND window);
// True when the window or one of its descendants has exactly this text.
bool showsText(HWND window, const std::string& text);
// Fails the case for each line of text (lines end at '\n') that the window does not show as a
// text of its own, as a message box shows its text one line a window.
void expectLinesShown(HWND window, const std::string& text);
// Waits (bounded) until a dialog or message box is active; 0 when none came.
HWND waitForDialog();
// The window itself or its first descendant with this text, or of this class (WC_*); 0 = none.
HWND findText(HWND window, const std::string& text);
HWND findClass(HWND window, PCSZ windowClass);
// Clicks the middle of a window with button 1, and waits.
void clickWindow(HWND window);
// Clicks the hex digits of the byte at offset, which must be on screen, as a user moves the
// cursor there, and waits. Fails the case when the cursor did not land on that byte.
void clickByte(ULONG offset);
// Clicks the entry field, selects its whole text (End, then Shift+Home) and types text over it,
// as a user replaces what a field holds, and waits. False, and the case fails, when the field does
// not show exactly text afterwards.
bool typeInto(HWND field, const std::string& text);
// In the file dialog showing now, as a user: types path into its name field (typeInto) and clicks
// the button with okText. False when no file dialog came or the field did not show what was typed.
bool chooseFile(const std::string& path, const std::string& okText);
// In the section dialog showing now: types first and last into its start and end fields
// (typeInto). False when no section dialog came or a field did not show what was typed.
bool typeSection(const std::string& first, const std::string& last);
// "Datei s~peichern unter...", as a user: the command, then path chosen in its file dialog
// (chooseFile). The question for an existing file is left to the caller. False when no file
// dialog came or its field did not show what was typed.
bool saveAs(const std::string& path);
// "Datei ~teil-öffnen...", as a user: the command, path chosen in its file dialog, first and
// last typed into the section dialog (typeSection) and its "Öffnen" pressed. False when a dialog
// did not come or a field did not show what was typed.
bool loadSection(const std::string& path, const std::string& first, const std::string& last);
// Presses the button with this text in the dialog or message box showing now. False when there is
// none or it has no such button.
bool pressButton(const std::string& text);
// The text of a menu item of the main frame, as the menu answers MM_QUERYITEMTEXT.
std::string menuText(USHORT id);
// Clicks one of the frame's min/max buttons (0 the left one, 1 the right one), and waits.
void clickMinMaxButton(int which);

// Closes the program now, as the drive function would at its end, and waits for main to return.
void closeProgram();

// count bytes to load: byte i is first + i * step (mod 256), so neighbouring bytes differ and a
// byte shown in the wrong place shows.
std::string counting(size_t count, unsigned step = 1, unsigned first = 0);

}  // namespace harness

int veloxMain(int argc, char** argv);
