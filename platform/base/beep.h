// The window system routes DosBeep to the host's sound; tests read what was played.
#pragma once

#include <utility>
#include <vector>

#include "platform/pmtypes.h"

// The handler plays the tone and returns after it; nullptr (the start) means DosBeep only
// waits for the duration. The handler runs on the thread that called DosBeep.
void dosSetBeepHandler(void (*handler)(ULONG frequency, ULONG durationMs));

// Every accepted DosBeep of the process, oldest first, as (frequency, duration).
std::vector<std::pair<ULONG, ULONG>> dosBeepLog();
void dosClearBeepLog();
