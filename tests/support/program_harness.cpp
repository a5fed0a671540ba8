/*
 * Each run forks a child process in which the first thread runs veloxMain and a second runs the
 * drive function; the parent only waits and turns the wait status into a test result. A failure
 * noted in the child reaches the parent through the exit code alone, since the two share no memory
 * after the fork. The helpers for the drive function post messages or inject input and then call
 * settle, so the next look at a window or a program variable finds the first thread at rest. Both
 * threads watch one flag that tells when veloxMain has returned, which keeps the waits from
 * running on after the program's end.
 */
#include "tests/support/program_harness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/hex_app.h"
#include "document/document.h"
#include "resources/ids.h"
#include "platform/host/headless/driver.h"
#include "search/search_state.h"
#include "view/main_window.h"
#include "view/editor_view.h"

namespace harness {

namespace {

// Set by the first thread once veloxMain is back, read by the driver thread. It needs no reset
// between cases: each child starts with its own copy from the parent, where it stays false.
std::atomic<bool> mainReturned{false};

void writeProfile(const Options& options) {
  HINI profile = PrfOpenProfile(0, "VELOX.INI");
  const LONG saveOnExit = 1;
  PrfWriteProfileData(profile, "VELOX", "ENDESAVE", &saveOnExit, sizeof saveOnExit);
  PrfWriteProfileData(profile, "VELOX", "WINDOWX", &options.frameX, sizeof(LONG));
  PrfWriteProfileData(profile, "VELOX", "WINDOWY", &options.frameY, sizeof(LONG));
  PrfWriteProfileData(profile, "VELOX", "WINDOWCX", &options.frameCx, sizeof(LONG));
  PrfWriteProfileData(profile, "VELOX", "WINDOWCY", &options.frameCy, sizeof(LONG));
  // All 256 zero bytes are stored for each of the three keys, not just a terminator.
  char empty[256] = {};
  PrfWriteProfileData(profile, "VELOX", "DATEI1", empty, sizeof empty);
  PrfWriteProfileData(profile, "VELOX", "DATEI2", empty, sizeof empty);
  PrfWriteProfileData(profile, "VELOX", "DATEI3", empty, sizeof empty);
  PrfCloseProfile(profile);
}

// Null until the client window exists and its window word holds the application. view()
// dereferences the result unchecked, so it may be used only after programReady has held.
HexApp* application() {
  HWND window = client();
  return window ? static_cast<HexApp*>(WinQueryWindowPtr(window, QWL_USER)) : nullptr;
}

// The tests run from the outside in, so each pointer is known to be set before it is followed.
bool programReady() {
  HexApp* app = application();
  return app != nullptr && app->view != nullptr && app->view->paintInitDone != 0;
}

// Gives up the whole case when the program hangs (a dialog left open, a lost message).
void watchdog(int seconds) {
  // Detached because nobody joins it: when the case ends in time, the _exit in runChild ends this
  // thread too. The time covers start, drive and closing together, and exit code 3 makes
  // runProgram fail the case.
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::fprintf(stderr, "program harness: the program did not end within %d s\n", seconds);
    std::fflush(stderr);
    _exit(3);
  }).detach();
}

// Ends in _exit on every path, so the forked copy cannot return into the parent's test run.
// Directory, environment, profile and desktop size must all be in place before veloxMain starts.
// Exit code 4 means that the set-up failed, 1 that a check failed.
void runChild(const std::string& workDir, const Options& options, const std::function<void()>& drive) {
  if (chdir(workDir.c_str()) != 0) _exit(4);
  if (setenv("XDG_STATE_HOME", options.stateDirectory.c_str(), 1) != 0) _exit(4);
  if (options.writeProfile) writeProfile(options);
  if (options.beforeStart) options.beforeStart();
  headless::setDesktopSize(options.desktopCx, options.desktopCy);
  watchdog(60);

  std::thread driver([&] {
    // The program's globals may only be read once the first thread is known to have written
    // them: the first presented frame comes after the window exists, and an idle program has
    // handled its first paint.
    for (int i = 0; i < 500 && headless::presentCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Up to 50 waits of 200 ms, about 10 s. Running out is no failure here; programReady decides
    // below.
    for (int i = 0; i < 50 && !headless::waitIdle(200); ++i) {
    }
    if (!programReady()) {
      ADD_FAILURE() << "the program did not paint its window";
    } else {
      settle();
      drive();
    }
    // Needed after a failed start or an early return from drive as well: while the program runs,
    // veloxMain keeps the first thread and the join below is not reached. Skipped when drive has
    // already ended the program.
    if (!mainReturned) closeProgram();
  });

  std::vector<std::string> args{"velox"};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  // argv points into the strings of args, so args must not change from here on. With one argument
  // the program gets argc 2 and "velox", the path and a closing null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  veloxMain(static_cast<int>(args.size()), argv.data());
  // Must come before the join: closeProgram on the driver thread polls this flag and would
  // otherwise wait out its 5 s and report a failure.
  mainReturned = true;
  driver.join();
  // _exit does not flush stdio, so failure messages still in the buffer would be lost without
  // this.
  std::fflush(stdout);
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

// The child's wait status. Without a state directory of its own the run gets a fresh one, so
// that no case sees the journals of another.
int runChildProcess(const std::string& workDir, const Options& options, const std::function<void()>& drive) {
  // A copy, because the state directory may have to be filled in and the caller's options are
  // const.
  Options run = options;
  std::string fresh;
  if (run.stateDirectory.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velox-state-XXXXXX").string();
    // Open to all, as a home is to its user, so that a case that runs the program as another
    // user has one too.
    if (mkdtemp(pattern.data()) != nullptr && chmod(pattern.c_str(), 01777) == 0) fresh = run.stateDirectory = pattern;
  }
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child == 0) runChild(workDir, run, drive);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  std::error_code ignored;
  // Only a directory made here is removed, never one the caller named. The error code overload
  // keeps a failed removal from throwing.
  if (!fresh.empty()) std::filesystem::remove_all(fresh, ignored);
  return child > 0 ? status : -1;
}

}  // namespace

// The order of the checks matters: -1 is no wait status, and the exit code means something only
// once WIFEXITED holds.
void runProgram(const std::string& workDir, const Options& options, const std::function<void()>& drive) {
  int status = runChildProcess(workDir, options, drive);
  ASSERT_NE(status, -1) << "no child process";
  ASSERT_TRUE(WIFEXITED(status)) << "the program's process was killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the case failed inside the program's process (see above)";
}

// False covers both a good end and a bad one; the bad one has also failed the case by then.
bool runProgramUntilKilled(const std::string& workDir, const Options& options, const std::function<void()>& drive) {
  int status = runChildProcess(workDir, options, drive);
  if (status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the program's process ended with status " << status;
  return false;
}

HWND frame() { return frameWindow; }

HWND client() { return frameWindow ? WinWindowFromID(frameWindow, FID_CLIENT) : NULLHANDLE; }

EditorView& view() { return *application()->view; }

// Idle, or ended: a step that closes the program (the exit question's button) stops the pumping
// first thread, and waiting for it to become idle then could only run out of time.
void settle() {
  // Up to 100 waits of 100 ms, about 10 s, with the flag looked at again before each.
  for (int i = 0; i < 100; ++i) {
    if (mainReturned || headless::waitIdle(100)) return;
  }
  ADD_FAILURE() << "the program did not become idle";
}

POINTL clientOrigin() {
  POINTL origin{0, 0};
  WinMapWindowPoints(client(), HWND_DESKTOP, &origin, 1);
  return origin;
}

uint32_t clientPixel(LONG x, LONG y) {
  POINTL origin = clientOrigin();
  return headless::pixel(origin.x + x, origin.y + y);
}

// Posted rather than sent: a command that opens a modal dialog would otherwise hold the driver
// thread, which has to work that dialog.
void command(USHORT id) {
  WinPostMsg(client(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  settle();
}

HWND activeDialog() {
  HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  return active == frameWindow ? NULLHANDLE : active;
}

std::string windowText(HWND window) {
  // Longer texts are cut to 511 characters, so a comparison with a longer expected text cannot
  // succeed.
  char text[512] = {};
  WinQueryWindowText(window, sizeof text, text);
  return text;
}

bool showsText(HWND window, const std::string& text) {
  if (window == NULLHANDLE) return false;
  if (windowText(window) == text) return true;
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT)) {
    if (showsText(child, text)) return true;
  }
  return false;
}

void expectLinesShown(HWND window, const std::string& text) {
  // With "a\nb" the passes check "a" from 0 and "b" from 2, then start is 4 and the loop ends. The
  // <= means that a text ending in '\n', or an empty one, also asks for an empty line.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    EXPECT_TRUE(showsText(window, line)) << "the window does not show: " << line << "\nof: " << text;
    start = end + 1;
  }
}

HWND waitForDialog() {
  for (int i = 0; i < 100; ++i) {
    // The result is ignored on purpose: what counts is whether a dialog is active, idle or not.
    headless::waitIdle(100);
    if (HWND dialog = activeDialog()) return dialog;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return NULLHANDLE;
}

HWND findText(HWND window, const std::string& text) {
  if (window == NULLHANDLE) return NULLHANDLE;
  if (windowText(window) == text) return window;
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT))
    if (HWND found = findText(child, text)) return found;
  return NULLHANDLE;
}

HWND findClass(HWND window, PCSZ windowClass) {
  if (window == NULLHANDLE) return NULLHANDLE;
  char name[64] = {};
  WinQueryClassName(window, sizeof name, name);
  if (std::strcmp(name, windowClass) == 0) return window;
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT))
    if (HWND found = findClass(child, windowClass)) return found;
  return NULLHANDLE;
}

void press(USHORT vk, USHORT flags) {
  headless::press(vk, flags);
  settle();
}

void type(const std::string& text) {
  headless::typeText(text);
  settle();
}

void clickWindow(HWND window) {
  SWP position{};
  WinQueryWindowPos(window, &position);
  POINTL middle{position.cx / 2, position.cy / 2};
  WinMapWindowPoints(window, HWND_DESKTOP, &middle, 1);
  headless::click(middle.x, middle.y);
  settle();
}

// The offset must not lie before topOffset, or the unsigned difference wraps. A byte takes three
// character cells, with one more cell after every fourth byte. For offset 0x15 with topOffset 0,
// row is 1 and column 5, so x is (10 + 15 + 1) * charWidth + 1 and y lies two row heights below
// headerLineY, plus 4.
void clickByte(ULONG offset) {
  const EditorView& editor = view();
  const LONG row = static_cast<LONG>((offset - static_cast<ULONG>(document.topOffset)) / 16);
  const LONG column = static_cast<LONG>(offset % 16);
  // The first digit's cell, a few pixels above the row's baseline.
  const LONG x = (10 + 3 * column + column / 4) * editor.charWidth + 1;
  const LONG y = editor.headerLineY - (row + 1) * editor.rowHeight + 4;
  const POINTL origin = clientOrigin();
  headless::click(origin.x + x, origin.y + y);
  settle();
  EXPECT_EQ(editor.cursorOffset, offset) << "the click did not reach that byte: is it on screen?";
}

bool typeInto(HWND field, const std::string& text) {
  clickWindow(field);
  headless::press(VK_END);
  headless::press(VK_HOME, KC_SHIFT);
  headless::typeText(text);
  settle();
  if (windowText(field) == text) return true;
  ADD_FAILURE() << "the entry field shows \"" << windowText(field) << "\" after typing \"" << text << "\"";
  return false;
}

// A missing dialog needs no check of its own: both searches hand NULLHANDLE through. The name
// field is taken to be the first entry field met in the dialog.
bool chooseFile(const std::string& path, const std::string& okText) {
  HWND dialog = waitForDialog();
  HWND field = findClass(dialog, WC_ENTRYFIELD);
  HWND ok = findText(dialog, okText);
  if (field == NULLHANDLE || ok == NULLHANDLE) return false;
  if (!typeInto(field, path)) return false;
  clickWindow(ok);
  return true;
}

bool typeSection(const std::string& first, const std::string& last) {
  HWND dialog = waitForDialog();
  HWND start = WinWindowFromID(dialog, ctlSectionStartEntry);
  HWND end = WinWindowFromID(dialog, ctlSectionEndEntry);
  if (start == NULLHANDLE || end == NULLHANDLE) return false;
  return typeInto(start, first) && typeInto(end, last);
}

bool saveAs(const std::string& path) {
  command(cmdSaveAs);
  return chooseFile(path, "Speichern");
}

bool loadSection(const std::string& path, const std::string& first, const std::string& last) {
  command(cmdOpenSection);
  if (!chooseFile(path, "Öffnen") || waitForDialog() == NULLHANDLE) return false;
  return typeSection(first, last) && pressButton("Öffnen");
}

bool pressButton(const std::string& text) {
  HWND button = findText(waitForDialog(), text);
  if (button == NULLHANDLE) return false;
  clickWindow(button);
  return true;
}

std::string menuText(USHORT id) {
  char text[300] = {};
  // Sent, not posted: the answer is written into the buffer on this stack, which must be filled
  // before the return.
  WinSendMsg(WinWindowFromID(frame(), FID_MENU), MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
  return text;
}

// For a window 20 high, the left button is clicked at 10,10 and the right one at 30,10.
void clickMinMaxButton(int which) {
  HWND buttons = WinWindowFromID(frame(), FID_MINMAX);
  ASSERT_NE(buttons, NULLHANDLE);
  RECTL r{};
  WinQueryWindowRect(buttons, &r);
  // The buttons are square, as high as their window, side by side.
  POINTL at{r.yTop / 2 + which * r.yTop, r.yTop / 2};
  WinMapWindowPoints(buttons, HWND_DESKTOP, &at, 1);
  headless::click(at.x, at.y);
  settle();
}

// The values wrap at 256, so with step 1 byte 256 equals byte 0, and a shift by exactly 256 bytes
// would not show.
std::string counting(size_t count, unsigned step, unsigned first) {
  std::string data(count, '\0');
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<char>(first + i * step);
  return data;
}

// May be called by drive and again by runChild: the second call finds the program ended and
// returns.
void closeProgram() {
  settle();
  if (mainReturned) return;
  // Unsaved changes bring the exit question; these cases are not about it, so it is answered as
  // a user would who wants to leave.
  const bool asks = unsavedChanges != 0 || searchRunning != 0;
  // From here on the first thread acts on the close, so whether it will ask had to be read before.
  WinPostMsg(client(), WM_CLOSE, MPVOID, MPVOID);
  if (asks && !pressButton("Programm schließen !")) ADD_FAILURE() << "the exit question did not come";
  for (int i = 0; i < 500 && !mainReturned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(mainReturned) << "the program did not end after WM_CLOSE";
}

}  // namespace harness
