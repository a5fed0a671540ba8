// The message box's icons: our own pixel art, registered as icon resources under ids the
// program never uses.
#pragma once

#include "platform/pmtypes.h"

namespace dialog {

constexpr ULONG kErrorIconId = 0xFF01;        // a red disc with a white cross
constexpr ULONG kWarningIconId = 0xFF02;      // a yellow triangle with "!"
constexpr ULONG kInformationIconId = 0xFF03;  // a blue disc with a white "i"
constexpr ULONG kQueryIconId = 0xFF04;        // a blue disc with a white "?"

void registerMessageBoxIcons();

}  // namespace dialog
