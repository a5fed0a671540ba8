// The message box's icons: our own pixel art, registered as icon resources under ids the
// program never uses.
#pragma once

#include "platform/pmtypes.h"

namespace dialog {

constexpr ULONG errorIconId = 0xFF01;        // a red disc with a white cross
constexpr ULONG warningIconId = 0xFF02;      // a yellow triangle with "!"
constexpr ULONG informationIconId = 0xFF03;  // a blue disc with a white "i"
constexpr ULONG queryIconId = 0xFF04;        // a blue disc with a white "?"

void registerMessageBoxIcons();

}  // namespace dialog
