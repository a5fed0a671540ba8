// The clipboard: text only, kept by the host as UTF-8. One thread at a time has it open;
// another thread's WinOpenClipbrd waits until it is closed.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gpi/cp437.h"
#include "platform/pm.h"
#include "platform/window/system.h"

namespace {

struct ClipboardLock {
  std::mutex lock;
  std::condition_variable freed;
  bool open = false;
  std::thread::id holder;
};

ClipboardLock& clipboard() {
  static auto* state = new ClipboardLock;  // used by threads that may outlive main
  return *state;
}

bool heldByThisThread() {
  std::lock_guard<std::mutex> guard(clipboard().lock);
  return clipboard().open && clipboard().holder == std::this_thread::get_id();
}

}  // namespace

BOOL WinOpenClipbrd(HAB hab) {
  if (!hab) return FALSE;
  ClipboardLock& c = clipboard();
  std::unique_lock<std::mutex> guard(c.lock);
  if (c.open && c.holder == std::this_thread::get_id()) return TRUE;
  // The holder may be waiting for the first thread to run its clipboard call: the first
  // thread lets the host do so while it waits here.
  while (!c.freed.wait_for(guard, std::chrono::milliseconds(5), [&] { return !c.open; })) {
    guard.unlock();
    window::serveHost();
    guard.lock();
  }
  c.open = true;
  c.holder = std::this_thread::get_id();
  return TRUE;
}

BOOL WinCloseClipbrd(HAB) {
  ClipboardLock& c = clipboard();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!c.open || c.holder != std::this_thread::get_id()) return FALSE;
  c.open = false;
  c.freed.notify_all();
  return TRUE;
}

BOOL WinEmptyClipbrd(HAB) {
  if (!heldByThisThread()) return FALSE;
  return window::setHostClipboardText("") ? TRUE : FALSE;
}

BOOL WinSetClipbrdText(HAB, PCSZ pszText) {
  if (!heldByThisThread() || !pszText) return FALSE;
  return window::setHostClipboardText(pszText) ? TRUE : FALSE;
}

LONG WinQueryClipbrdText(HAB, LONG cchMax, PCHAR pch) {
  if (!pch || cchMax <= 0) return 0;
  std::string text = window::hostClipboardText();
  size_t n = gpi::textCut(text, static_cast<size_t>(cchMax - 1));
  std::memcpy(pch, text.data(), n);
  pch[n] = 0;
  return static_cast<LONG>(n);
}
