// The registry of live dialogs. Dialogs run on several threads (the found-address list has
// its own), and WinDismissDlg may come from another thread, so the map has a lock.
#include "platform/dialog/dialogs.h"

#include <map>
#include <mutex>

namespace dialog {

namespace {

std::mutex& registryLock() {
  static auto* lock = new std::mutex;  // never destroyed (window/state.h)
  return *lock;
}

std::map<HWND, std::shared_ptr<DialogState>>& registry() {
  static auto* dialogs = new std::map<HWND, std::shared_ptr<DialogState>>;  // never destroyed (window/state.h)
  return *dialogs;
}

}  // namespace

std::shared_ptr<DialogState> findDialog(HWND hwnd) {
  std::lock_guard<std::mutex> guard(registryLock());
  auto it = registry().find(hwnd);
  return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<DialogState> addDialog(HWND hwnd) {
  auto state = std::make_shared<DialogState>();
  state->window = hwnd;
  state->thread = std::this_thread::get_id();
  std::lock_guard<std::mutex> guard(registryLock());
  registry()[hwnd] = state;
  return state;
}

void removeDialog(HWND hwnd) {
  std::lock_guard<std::mutex> guard(registryLock());
  registry().erase(hwnd);
}

HWND topLevelOf(HWND hwnd) {
  if (!hwnd || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return NULLHANDLE;
  for (;;) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    if (!parent || parent == HWND_DESKTOP || parent == HWND_OBJECT) return hwnd;
    hwnd = parent;
  }
}

}  // namespace dialog
