// A window class whose procedure records every message and lets a test give single windows
// their own handling.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pm.h"

struct Logged {
  HWND hwnd;
  ULONG msg;
  // The parameters are kept as plain numbers to compare with; a pointer among them may no longer
  // be valid when a test reads the log.
  uintptr_t mp1;
  uintptr_t mp2;
  std::thread::id thread;
};

using Handler = std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM, bool& handled)>;

class Recorder {
 public:
  static Recorder& get() {
    static Recorder recorder;
    return recorder;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex);
    entries.clear();
  }
  void forgetHandlers() {
    std::lock_guard<std::mutex> lock(mutex);
    handlers.clear();
  }
  void on(HWND hwnd, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex);
    handlers[hwnd] = std::move(handler);
  }
  std::vector<Logged> log() {
    std::lock_guard<std::mutex> lock(mutex);
    return entries;
  }
  // The messages of one window (optionally only those of the listed kinds), in order.
  std::vector<ULONG> messagesOf(HWND hwnd, std::vector<ULONG> only = {}) {
    std::vector<ULONG> out;
    // log() hands back a copy made under the lock, so the loop runs unlocked while other threads
    // may go on recording.
    for (const Logged& l : log())
      if (l.hwnd == hwnd && (only.empty() || std::find(only.begin(), only.end(), l.msg) != only.end()))
        out.push_back(l.msg);
    return out;
  }
  std::vector<Logged> entriesOf(HWND hwnd, ULONG msg) {
    std::vector<Logged> out;
    for (const Logged& l : log())
      if (l.hwnd == hwnd && l.msg == msg) out.push_back(l);
    return out;
  }

  static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Recorder& r = get();
    // The handler is copied and then called with the lock released. It may call window functions
    // that send messages back into this procedure, or replace itself through on(); std::mutex is
    // not recursive, so holding it here would deadlock.
    Handler handler;
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      r.entries.push_back(Logged{hwnd, msg, reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2),
                                 std::this_thread::get_id()});
      auto it = r.handlers.find(hwnd);
      if (it != r.handlers.end()) handler = it->second;
    }
    if (handler) {
      // A handler that leaves this alone replaces the default procedure. One that sets it to false
      // just looks on: its result is dropped and WinDefWindowProc answers.
      bool handled = true;
      MRESULT result = handler(hwnd, msg, mp1, mp2, handled);
      if (handled) return result;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }

 private:
  std::mutex mutex;
  std::vector<Logged> entries;
  std::map<HWND, Handler> handlers;
};

inline constexpr PCSZ recorded = "Recorded";
inline constexpr PCSZ recordedMoves = "RecordedMoves";

inline void registerRecorded(HAB hab) {
  WinRegisterClass(hab, recorded, Recorder::proc, 0, 8);
  WinRegisterClass(hab, recordedMoves, Recorder::proc, CS_MOVENOTIFY, 0);
}

inline HWND makeWindow(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 0, HWND owner = NULLHANDLE,
                       ULONG style = WS_VISIBLE, PCSZ cls = recorded) {
  return WinCreateWindow(parent, cls, "", style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
}
