// Icons loaded from files (WinLoadFileIcon).
#include "platform/window/internal.h"

namespace pmwin {

void pointerImageOverlay(HPOINTER, HostOverlays&) {}

}  // namespace pmwin

HPOINTER WinLoadFileIcon(PCSZ, BOOL) { return NULLHANDLE; }
