// The window system's shared state: the window tree, classes, queues and the threads that own
// them. The lock and thread rules of the whole platform stand here, once.
//
// Every lock the product takes, outermost first, and what each guards. A thread holding one
// takes only locks further down this list, never one above it:
//   (The loaded bytes take no lock: the search worker copies them out and the first thread
//   stores into them atomically, see document/byte_buffer.h, so neither waits for the other.)
//   PostGate: ThreadControl::lock (base/threads.cpp)  a DosCreateThread thread's kill state;
//                                          WinPostMsg and WinPostQueueMsg hold it while they
//                                          take the tree lock, so a kill lands before or
//                                          after a post, never inside it.
//   PresentationSpace::lock (gpi/space.h)  one PS's attributes; held for a whole Gpi call.
//   Framebuffer::lock (gpi/surface.h)      the desktop's pixels, size and damage. Every change
//                                          of pixels holds it: drawing, WinScrollWindow's
//                                          move, the desktop's paint, a present (takeFrame).
//   System::lock, "the tree lock" (here)   everything in System but what is named below: the
//                                          windows, classes, queues, threads, focus,
//                                          activation, capture, cursor, pointer, the host
//                                          pointer. ThreadState::wake and idleCheck wait on it.
//   System::inputLock (here)               the raw input the host sink queues (pendingInput).
//   leaf locks: each guards one table, and nothing is taken under it.
//     HandleTable::lock (base/handle_table.h)  each handle table: files, profiles, spaces,
//                                          bitmaps, pointers.
//     ThreadTable::lock (base/threads.cpp)     the running DosCreateThread threads.
//     MappingTable::lock, Releaser::lock (base/memory.cpp)  the blocks DosAllocMem handed
//                                          out; the large ones waiting to be unmapped.
//     Replacements::lock (base/replace_file.cpp)  the files being written aside for a rename.
//     BeepLog::lock (base/beep.cpp)            the tones played, for tests.
//     FontRegistry::lock, the face table's lock (gpi/fonts.cpp)  the fonts tests add; the
//                                          proportional faces made per size (takes
//                                          outlineLock to make one).
//     outlineLock (gpi/outline.h)              the FreeType library and its faces while text
//                                          is measured or drawn; under the framebuffer's
//                                          lock or the face table's, never the tree's.
//     Registry::lock (gpi/resources.cpp)       the program's resources as registered.
//     AccelRegistry::lock (controls/accelerators.cpp)  the accelerator tables and where
//                                          they are attached.
//     WindowStates::lock (controls/window_states.h)  each control class's per-window state.
//     registryLock() (dialog/dialogs.cpp)      the live dialogs.
//     ClipboardLock::lock (dialog/clipboard.cpp)  who has the clipboard open; let go while
//                                          its waiter serves the host.
//     FoundLines::lock (search/found_list.cpp) the hit lines waiting for the list's thread.
//     the hosts' own: Desk::lock (host/headless/desk.h), Tone::lock, ThreadCalls::lock,
//                                          unboundCalls, SdlHost::selectionLock (the X11
//                                          clipboard owner's making) and XSelection::lock
//                                          (the text it owns) (host/sdl/); taken by a host call,
//                                          never while the tree lock is held by that call's
//                                          caller (the window system lets go before it
//                                          pumps, presents or calls the clipboard).
//
// In short:
//   PostGate  ->  PS lock  ->  framebuffer lock  ->  tree lock  ->  inputLock / leaf locks
//   (face table  ->  outlineLock; framebuffer lock  ->  outlineLock)
//
// A drawing call holds its PS, takes the framebuffer and, when the layout changed since its
// PS last looked, asks the tree where its window stands (gpi::currentTarget). Code that
// holds the tree lock therefore never takes the framebuffer's or a PS's; code that needs the
// pixels and the tree together (WinScrollWindow, the desktop's paint, a desktop resize) takes
// the framebuffer's lock first. The tree lock is never taken twice on one thread (Lock
// checks it).
//
// The layout generation (gpi::layoutChanged) is bumped under the tree lock, in the same
// section that moves, sizes, shows, hides, restacks, creates or destroys a window, and a draw
// checks it again under the framebuffer lock. So a draw uses the clip that stands while it
// changes pixels; a change made after that check invalidates what it uncovers, and that
// repaint waits for the framebuffer lock the draw holds.
//
// No lock of the window system is held while a window procedure runs, while a message is
// sent, or while the host pumps.
//
// Threads:
//   any thread          Win* and Gpi* calls on any window or PS; a message to another
//                       thread's window is queued there (WinSendMsg waits for the reply).
//   the owning thread   a window's procedure runs only on the thread that created it.
//   the first thread    (the one that called startSystem) alone opens, pumps, presents to and
//                       closes the host, and routes its input; it does so in every wait it
//                       makes (WinGetMsg, WinPeekMsg, a WinSendMsg to another thread,
//                       WinWaitFor, WinOpenClipbrd). Its WinTerminate closes the host.
//   the host            open, close, pump, present: first thread only. wake, beep and the
//                       clipboard: any thread; the SDL host carries clipboard calls to its own
//                       thread and they wait for its next pump, so the first thread must not
//                       wait for another thread without a message wait while that thread may
//                       use the clipboard. The window system hands the clipboard out only
//                       while the host is open (hostOpen).
//   shared values       std::atomic: hostClosed, activity, the layout generation.
//
// Lifetime: every process-wide table of the platform (System, the handle tables, the
// registries of dialogs, accelerators, fonts, resources, control states, the locks beside
// them) is made on first use and never destroyed: static auto* table = new Table. A thread
// still running while the process exits (a search worker, the found list's thread, a late
// beep) then never finds one gone, and no order of static destructors matters.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/verify.h"
#include "platform/gpi/region.h"
#include "platform/host/host.h"
#include "platform/pm.h"

namespace window {

using Clock = std::chrono::steady_clock;

struct WindowClass {
  std::string name;
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG cbWindowData = 0;
};

struct ThreadState;

struct SentMessage {
  HWND hwnd = NULLHANDLE;
  ULONG msg = 0;
  MPARAM mp1 = nullptr;
  MPARAM mp2 = nullptr;
  MRESULT result = nullptr;
  bool done = false;
  ThreadState* sender = nullptr;
};

struct Timer {
  HWND hwnd = NULLHANDLE;
  ULONG id = 0;
  Clock::duration interval{};
  Clock::time_point due{};
};

struct Queue {
  HMQ handle = NULLHANDLE;
  ThreadState* thread = nullptr;
  std::deque<QMSG> posted;         // posted messages, in arrival order
  std::deque<QMSG> input;          // the messages of the input event this thread holds
  std::deque<SentMessage*> sent;   // sent from other threads, not yet handled
  std::vector<Timer> timers;
  bool quit = false;               // WM_QUIT was posted: returned after the posted messages
};

struct ThreadState {
  HAB hab = NULLHANDLE;
  Queue* queue = nullptr;
  std::condition_variable wake;    // other threads signal posts, sends and replies here
  bool isFirst = false;            // the thread that started the system: its waits pump the host
  bool blocked = false;            // waiting for messages (idle detection)
  bool woken = false;              // woken from that wait and not yet running again
  int inSend = 0;                  // handling a message sent from another thread
};

struct Window {
  HWND handle = NULLHANDLE;
  const WindowClass* cls = nullptr;
  PFNWP proc = nullptr;
  ULONG style = 0;
  USHORT id = 0;
  HWND parent = NULLHANDLE;
  HWND owner = NULLHANDLE;
  std::vector<HWND> children;  // bottom first, topmost last
  LONG x = 0, y = 0, cx = 0, cy = 0;  // in the parent's coordinates
  std::string text;
  std::vector<uint8_t> words;  // cbWindowData bytes
  void* user = nullptr;        // QWL_USER
  Queue* queue = nullptr;      // the owning thread's queue
  Region invalid;              // window coordinates
  bool updateEnabled = true;
  bool destroying = false;
  HWND lastFocus = NULLHANDLE; // a top-level window's focus when it was deactivated
  SHORT restore[4] = {};       // QWS_XRESTORE, QWS_YRESTORE, QWS_CXRESTORE, QWS_CYRESTORE
  USHORT flags = 0;            // QWS_FLAGS: FF_DLGDISMISSED
  unsigned paintCount = 0;     // WinBeginPaint / WinValidateRect calls, to spot a procedure that did neither
  std::map<ULONG, std::vector<uint8_t>> presParams;
};

// A raw input event waiting for the first thread to route it to a window.
struct PendingInput {
  enum class Kind { key, mouse, resize, close } kind = Kind::key;
  HostKeyEvent key;
  HostMouseEvent mouse;
  LONG cx = 0, cy = 0;
};

struct CursorRecord {
  HWND window = NULLHANDLE;
  LONG x = 0, y = 0, cx = 0, cy = 0;
  ULONG flags = 0;
  bool shown = false;
};

struct ClickTracker {
  HWND downWindow = NULLHANDLE;
  int button = 0;
  LONG downX = 0, downY = 0;
  Clock::time_point lastUp{};
  HWND lastUpWindow = NULLHANDLE;
  int lastUpButton = 0;
  LONG lastUpX = 0, lastUpY = 0;
};

struct System {
  std::mutex lock;
  std::unique_ptr<Host> host;
  // Set (under the lock) once the first thread's anchor block is released and the host closed:
  // no more pumps, presents, wakes or clipboard calls reach it, only beeps.
  std::atomic<bool> hostClosed{false};
  ThreadState* first = nullptr;
  LONG desktopCx = 0, desktopCy = 0;

  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::map<std::string, std::unique_ptr<WindowClass>> classes;
  std::unordered_map<HMQ, std::unique_ptr<Queue>> queues;
  std::vector<std::unique_ptr<ThreadState>> threads;
  ULONG nextHandle = 16;  // handles are never reused, so a stale one fails safely

  HWND active = NULLHANDLE;
  HWND focus = NULLHANDLE;
  HWND focusNotified = NULLHANDLE;  // the window the last WM_SETFOCUS(gained) went to
  bool focusNotifying = false;      // a focus change is being announced
  HWND capture = NULLHANDLE;
  CursorRecord cursor;
  HPOINTER pointer = NULLHANDLE;  // NULLHANDLE: the host's arrow
  bool pointerHidden = false;
  POINTL pointerPos{0, 0};
  ClickTracker clicks;
  // The system input queue: raw host events, filled by the host sink. The first thread turns
  // the next one into messages only once the thread holding the previous one has handled it
  // (asked for its next message with none of that event's messages left), so a click's
  // focus change or capture is in place before the next event picks its window. A lock of
  // its own, so the sink never waits for the tree lock while the host may be holding its own.
  std::mutex inputLock;
  std::deque<PendingInput> pendingInput;
  ThreadState* inputHolder = nullptr;  // the thread handling the last routed event, if any
  HostOverlays presentedOverlays;  // the last present's, first thread only
  HPOINTER presentedPointer = NULLHANDLE;
  bool presentedOnce = false;

  BOOL (*accelTranslator)(HAB, QMSG*) = nullptr;
  std::atomic<uint64_t> activity{0};      // bumped by every change that may make work
  std::condition_variable idleCheck;      // signalled when a thread blocks or work arrives
};

// The host is there and open: it may be pumped, presented to and woken.
inline bool hostOpen(const System& s) { return s.host && !s.hostClosed.load(); }

System& sys();  // lives for the whole process (never destroyed, so late threads stay safe)

// The tree lock, the only way the window system takes it. It notes on the calling thread that
// this thread holds it, so the calls that need it can check (treeLockHeld). A condition wait
// gives the mutex up and takes it back inside the wait, while the thread runs nothing, so the
// note stays true.
inline thread_local bool treeLockHeldHere = false;

class Lock : public std::unique_lock<std::mutex> {
 public:
  // Taken twice on one thread it would deadlock in silence; stopped with the place instead.
  explicit Lock(std::mutex& treeLock) : std::unique_lock<std::mutex>((VERIFY(!treeLockHeldHere), treeLock)) {
    treeLockHeldHere = true;
  }
  ~Lock() {
    if (owns_lock()) treeLockHeldHere = false;
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  void lock() {
    VERIFY(!treeLockHeldHere);
    std::unique_lock<std::mutex>::lock();
    treeLockHeldHere = true;
  }
  void unlock() {
    treeLockHeldHere = false;
    std::unique_lock<std::mutex>::unlock();
  }
};

inline bool treeLockHeld() { return treeLockHeldHere; }

// The calling thread is the one that started the system (no lock needed: a thread only ever
// reads its own record here).
bool onFirstThread();

// All of these need sys().lock held (noteActivity does not).
Window* findWindow(HWND hwnd);
// The queue a window's messages and timers go to; NULLHANDLE: the calling thread's. Null when
// there is none (no such window, a window of no thread, a thread without a queue).
Queue* queueOf(HWND hwnd);
ThreadState& currentThread();          // made on first use
ULONG newHandle();
bool isOnCurrentThread(const Window* w);
void wakeThread(ThreadState* thread);  // a post, send or reply for it arrived
void noteActivity();                   // something happened that waitUntilIdle must see

}  // namespace window
