// A control that takes the mouse capture on a button press has not yet received the mouse
// messages that were routed before it took it: they wait in the queue, addressed to whatever
// window lay under the pointer. They belong to the press all the same.
#pragma once

#include <functional>

#include "platform/pm.h"

namespace controls {

// Takes this thread's queued mouse messages in order, as long as `wanted` says they belong to
// the press, and hands each to `handle` with the desktop point where it happened; `handle`
// returns false when the press has ended. A message not wanted stays in the queue.
void takeQueuedMouse(HWND window, const std::function<bool(ULONG msg)>& wanted,
                     const std::function<bool(ULONG msg, POINTL desktop)>& handle);

}  // namespace controls
