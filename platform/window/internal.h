// What the window system's files share among themselves (see state.h for the data).
#pragma once

#include <cstdint>

#include "platform/gpi/surface.h"
#include "platform/host/host.h"
#include "platform/window/state.h"

namespace window {

// Every position and size a window keeps lies within this many pixels of 0, and so does every
// scroll distance: sums of a few of them (a rectangle's far edge, a child's place on the
// desktop) never run over a 32-bit number, whatever a caller passes. A window placed further
// out is simply nowhere to be seen.
inline constexpr LONG coordinateLimit = 1 << 22;
inline LONG clampCoordinate(LONG v) { return v < -coordinateLimit ? -coordinateLimit : v > coordinateLimit ? coordinateLimit : v; }
inline LONG clampExtent(LONG v) { return v < 0 ? 0 : v > coordinateLimit ? coordinateLimit : v; }
// A desktop size as a host asks for it, held to what a desktop may be.
inline LONG clampDesktopSide(LONG v) { return v < 1 ? 1 : v > hostDesktopLimit ? hostDesktopLimit : v; }
// a + b for a coordinate the caller passed, held at the ends of a 32-bit number.
inline LONG saturatingAdd(LONG a, LONG b) {
  long long sum = static_cast<long long>(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<LONG>(sum);
}

// desktop.cpp
MRESULT desktopWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void installBeepHandler();

// visible_region.cpp (lock held)
bool isShowing(const Window* w);                // visible, and every parent too
POINTL desktopOrigin(const Window* w);          // the window's (0,0) on the desktop
RECTL desktopRect(const Window* w);             // the window's rectangle on the desktop
Region visibleRegion(const Window* w);          // desktop coordinates, children clipped out
Region outerVisibleRegion(const Window* w);     // the same with its children's area included
bool updatesEnabled(const Window* w);           // no WinEnableWindowUpdate(FALSE) on it or above
bool resolveDrawTarget(HWND hwnd, gpi::DrawTarget& target);  // takes the lock itself

// paint.cpp (lock held)
bool needsPaint(const Window* w);               // showing, updatable, with an invalid region
void invalidateDesktopArea(const Region& area); // every window showing there gets it invalid

// wait.cpp
void pumpHost(int timeoutMs);                   // first thread only, lock NOT held
void presentIfChanged();                        // first thread only, lock NOT held

// input.cpp
void routePendingInput();                       // first thread only, lock NOT held: the next event

}  // namespace window

namespace window {

// An internal message: "destroy this window", sent to the window's own thread.
constexpr ULONG destroyRequest = 0x0FFE;

// tree.cpp (lock held unless said otherwise)
Window* topLevelOf(Window* w);                  // the ancestor whose parent is the desktop
bool isDescendantOf(const Window* w, HWND ancestor);  // w itself counts
void insertChild(Window* parent, HWND child, HWND insertBehind);
void destroyOnThisThread(HWND hwnd);            // lock NOT held

// geometry.cpp (lock held)
Window* childAt(Window* w, LONG desktopX, LONG desktopY, bool deep);  // topmost visible child there

// paint.cpp (lock held)
void addInvalid(Window* w, const Region& windowArea);
void invalidateSubtree(Window* w, const Region& desktopArea);  // the visible parts of it and its descendants

// focus.cpp
HWND nextActiveCandidate(HWND leaving);         // lock held
void activateWindow(HWND top, HWND focusTarget);  // lock NOT held; focusTarget 0: its last focus
void deactivateAll();                           // lock NOT held
void changeFocus(HWND target);                  // lock NOT held

// queue.cpp (lock held)
QMSG makeQmsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void postToQueue(Queue* q, const QMSG& m);
Clock::time_point nextTimerDue(const Queue* q);
bool takeMessage(ThreadState& t, HWND filter, ULONG first, ULONG last, bool remove, QMSG* out);
bool nextMessageStep(Lock& lock, ThreadState& t, HWND filter, ULONG first, ULONG last, bool remove, QMSG* out,
                     bool& got);
void translateAccelerator(HAB hab, QMSG* m, BOOL (*translator)(HAB, QMSG*));  // lock NOT held

// send.cpp
bool handleOneSent(Lock& lock, ThreadState& t);  // lock held; unlocked while the procedure runs

// wait.cpp
void waitForWork(Lock& lock, ThreadState& t, Clock::time_point deadline);  // lock held

// input.cpp (lock held)
bool inputPending();                            // first thread: host input may be routed now
bool rawInputQueued();                          // host input not yet turned into messages
void postInput(Queue* q, const QMSG& m);        // a message of the event being routed
void inputAsked(ThreadState& t);                // t asks for its next message
void dropHeldInput(ThreadState& t);             // t's queue goes away

// cursor.cpp (lock held)
bool cursorDrawable(const CursorRecord& c, const Window* w);  // shown, and nothing covers it

// pointer.cpp (lock held)
void pointerOverlay(HPOINTER hptr, HostOverlays& o);  // first thread only

}  // namespace window
