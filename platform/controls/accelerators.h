// Accelerator tables between the frame, the menu and the key translation step.
#pragma once

#include <vector>

#include "platform/pm.h"

namespace controls {

// The entries of a loaded table; empty for an unknown handle.
std::vector<ACCEL> accelEntries(HACCEL haccel);
// Whether a key message matches an entry: only key-down WM_CHAR messages do.
bool accelMatches(const ACCEL& entry, const QMSG& qmsg);
// Installs the translator that the window system runs for every key before it is dispatched.
void installAccelTranslator();

}  // namespace controls
