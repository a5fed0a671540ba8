// WinInitialize and WinTerminate: the first call on the first thread starts the window system
// on the host and registers the standard window classes; every further thread that calls it
// gets an anchor block of its own.
#include "platform/controls/classes.h"
#include "platform/dialog/classes.h"
#include "platform/host/host.h"
#include "platform/pm.h"
#include "platform/window/system.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

HAB WinInitialize(ULONG) {
  static std::once_flag started;
  std::call_once(started, [] {
    if (!window::startSystem(createHost())) {
      std::fprintf(stderr, "velox: no display to show the window on (is DISPLAY set?)\n");
      std::exit(1);
    }
    controls::registerControlClasses();
    dialog::registerDialogClasses();
  });
  return window::anchorBlockForCurrentThread();
}

BOOL WinTerminate(HAB hab) { return window::releaseAnchorBlock(hab); }
