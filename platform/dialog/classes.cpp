// The dialog manager's part of starting the window system. Dialogs themselves are frames
// whose procedure the dialog manager sets, so no class of their own is needed; what must be
// in place is the message box's icons.
#include "platform/dialog/classes.h"

#include "platform/dialog/msgbox_icons.h"

void dialog::registerDialogClasses() { registerMessageBoxIcons(); }
