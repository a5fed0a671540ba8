// The window system routes DosBeep to the host's sound; tests read what was played.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/pmtypes.h"

// The handler plays the tone and returns after it; nullptr (the start) means DosBeep only
// waits for the duration. The handler runs on the thread that called DosBeep.
void dosSetBeepHandler(void (*handler)(ULONG frequency, ULONG durationMs));

// The last accepted DosBeeps of the process, at most beepLogLimit of them, oldest first, as
// (frequency, duration). Only tests read it; a long session keeps no more than that.
inline constexpr size_t beepLogLimit = 1024;
std::vector<std::pair<ULONG, ULONG>> dosBeepLog();
void dosClearBeepLog();
