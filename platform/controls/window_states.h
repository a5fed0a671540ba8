// Per-window state of a control, kept beside the window rather than in its window words, so
// that a subclassing procedure (a dialog on a frame) may use QWL_USER for itself. Every control
// of this folder keeps its state here: made at WM_CREATE, dropped at WM_DESTROY (forMessage,
// the first thing its procedure does). A control touches its state only on its own thread;
// the lock only guards the table.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/pm.h"

namespace controls {

template <typename State>
class WindowStates {
 public:
  State* find(HWND hwnd) {
    std::lock_guard<std::mutex> hold(lock);
    auto it = states.find(hwnd);
    return it == states.end() ? nullptr : it->second.get();
  }

  State& add(HWND hwnd, std::unique_ptr<State> state) {
    std::lock_guard<std::mutex> hold(lock);
    auto& slot = states[hwnd];
    slot = std::move(state);
    return *slot;
  }

  // The state a control's procedure works on for msg. WM_CREATE makes it; WM_DESTROY drops
  // it, after leaving(state) has let go of what the state holds outside itself (a timer, the
  // caret), and gives null; any other message finds it (null when the window has none).
  template <typename Leaving>
  State* forMessage(HWND hwnd, ULONG msg, Leaving&& leaving) {
    if (msg == WM_CREATE) return &add(hwnd, std::make_unique<State>());
    if (msg == WM_DESTROY) {
      if (State* gone = find(hwnd)) leaving(*gone);
      remove(hwnd);
      return nullptr;
    }
    return find(hwnd);
  }
  State* forMessage(HWND hwnd, ULONG msg) {
    return forMessage(hwnd, msg, [](State&) {});
  }

  // The state is destroyed after the lock is let go: its destructor may send messages.
  void remove(HWND hwnd) {
    std::unique_ptr<State> gone;
    {
      std::lock_guard<std::mutex> hold(lock);
      auto it = states.find(hwnd);
      if (it == states.end()) return;
      gone = std::move(it->second);
      states.erase(it);
    }
  }

 private:
  std::mutex lock;
  std::unordered_map<HWND, std::unique_ptr<State>> states;
};

}  // namespace controls
