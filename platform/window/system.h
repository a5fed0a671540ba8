// The window system's entry points for the layers around it: platform/initialize.cpp starts it
// on a host, the dialog layer reaches the host's clipboard and beep through it, the controls
// install their accelerator translator, and tests wait for the whole desktop to settle.
// The program itself never includes this header.
#pragma once

#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/pm.h"

namespace window {

// Opens the host (false: no display), sizes the desktop framebuffer and the HWND_DESKTOP
// window. The calling thread becomes the first thread: its waits pump the host.
bool startSystem(std::unique_ptr<Host> host);

HAB anchorBlockForCurrentThread();  // one per thread, made on first call
BOOL releaseAnchorBlock(HAB hab);

// The host's clipboard as UTF-8, for the dialog layer and the controls; any thread. While no
// host is open (before startSystem, after the first thread's WinTerminate) there is no
// clipboard: setting it fails and it reads as empty.
bool setHostClipboardText(const std::string& utf8);
std::string hostClipboardText();
// On the first thread: lets the host run what waits for its thread (a clipboard call from
// another thread) and take in input, without waiting. For waits on the first thread that
// are no message wait but may wait for another thread's clipboard call. Elsewhere nothing.
void serveHost();

// The translator the controls install: called by WinGetMsg/WinPeekMsg on the receiving thread
// for every WM_CHAR before it is returned; TRUE: the message was turned into another
// (WM_COMMAND ...), which is returned instead.
void setAccelTranslator(BOOL (*translate)(HAB hab, QMSG* qmsg));

// Idle = no queue has work due now (posted, sent, input, invalid windows, timers due), every
// thread that owns a queue is blocked waiting for messages, and the host's own input queue is
// empty (the host says so through the predicate, which must also be false while the host is
// handing an event over). Bounded: false after timeoutMs.
bool waitUntilIdle(int timeoutMs, bool (*hostQueueEmpty)());

// Pumps the host once without waiting and turns the next input event into messages (the
// caller counts as having handled the previous one); the events after it follow as the
// message loops ask for their next message. First thread only; for tests that drive the
// desktop without a message loop.
void deliverHostEventsNow();

// Shows the host what changed since the last present, now rather than at the next wait.
// First thread only, elsewhere nothing; for benchmarks that time a change to the screen.
void presentNow();

// The text cursor as it stands, for tests.
struct CursorState {
  HWND window = NULLHANDLE;  // NULLHANDLE: no cursor exists
  LONG x = 0, y = 0;         // window coordinates
  LONG cx = 0, cy = 0;
  bool shown = false;        // shown and its window visible: the host draws it
};
CursorState queryCursor();

}  // namespace window
