// The main window's accelerator table. Ctrl+v gives cmdCombineAgain (combine again without the dialog)
// although the Edit menu shows CTRL-V beside cmdCombine; F4-F9 and Ctrl+F4-Ctrl+F9 are no
// accelerators: they reach the client as keys.
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

const AccelTableTemplate mainAccelerators{
    resMainWindow,
    437,
    {
        {AF_VIRTUALKEY | AF_ALT, VK_F4, cmdExit},
        {AF_VIRTUALKEY, VK_F2, cmdSaveNow},
        {AF_VIRTUALKEY, VK_F3, cmdOpenFile},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 's', cmdSearch},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'n', cmdSearchNext},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'u', cmdUndo},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'c', cmdCopy},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'i', cmdInformation},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'a', cmdAbout},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'v', cmdCombineAgain},
        {AF_VIRTUALKEY, VK_F1, cmdHelp},
        {AF_VIRTUALKEY, VK_F10, cmdJumpToAddress},
    },
};

PmResourceRegistrar registrar({{}, {&mainAccelerators}, {}, {}, {}});

}  // namespace
