// The main window's accelerator table. Ctrl+v gives 5076 (combine again without the dialog)
// although the Edit menu shows CTRL-V beside 5053; F4-F9 and Ctrl+F4-Ctrl+F9 are no
// accelerators: they reach the client as keys.
#include "platform/pm.h"

namespace {

const AccelTableTemplate mainAccelerators{
    5000,
    437,
    {
        {AF_VIRTUALKEY | AF_ALT, VK_F4, 5007},
        {AF_VIRTUALKEY, VK_F2, 6010},
        {AF_VIRTUALKEY, VK_F3, 5004},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 's', 5008},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'n', 5009},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'u', 5010},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'c', 5011},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'i', 5013},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'a', 5014},
        {AF_CHAR | AF_VIRTUALKEY | AF_CONTROL, 'v', 5076},
        {AF_VIRTUALKEY, VK_F1, 5012},
        {AF_VIRTUALKEY, VK_F10, 5090},
    },
};

PmResourceRegistrar registrar({{}, {&mainAccelerators}, {}, {}, {}});

}  // namespace
