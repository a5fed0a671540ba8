// Window classes of the dialog manager (the dialog frame's behaviour, message boxes, the file
// dialog). Runs once, from the first WinInitialize, after registerControlClasses.
#pragma once

namespace dialog {

void registerDialogClasses();

}  // namespace dialog
