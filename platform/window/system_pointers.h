// The pictures of the system pointers (SPTR_*): drawn here, so that the pointer looks the same
// whatever the host's own cursor is.
#pragma once

#include "platform/pmtypes.h"

namespace window {

// A new pointer with the picture of the system pointer id; NULLHANDLE for an unknown id.
HPOINTER makeSystemPointer(LONG id);

}  // namespace window
