// The question when the chosen save name exists already: overwrite, append or cancel.
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

// Lays out the question for an existing save file and registers it under dlgSaveChoice. The
// buttons share this base style and are told apart by id: ctlSaveOverwrite, ctlSaveAppend and
// DID_CANCEL. Only the first adds WS_GROUP, which puts the three into one group for the arrow
// keys.
const ULONG buttonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Designated initialisers must keep the order of the members, and members left out get their
// defaults. The group box spans x 10 to 260 and y 10 to 50; the buttons inside are 70 wide with
// gaps of 10, at x 20, 100 and 180, coloured red, yellow and green.
const DialogTemplate existingFileDialog{
    .id = dlgSaveChoice,
    .title = "Datei speichern",
    .frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER,
    .frameStyle = FS_DLGBORDER,
    .x = 129,
    .y = 145,
    .cx = 272,
    .cy = 57,
    .presParams = {{.id = PP_BACKGROUNDCOLOR, .rgb = 0xCFCFCF}},
    .controls =
        {
            {.windowClass = WC_STATIC,
             .id = 0,
             .text = "Datei existiert schon -> Ihre Auswahl.",
             .x = 10, .y = 10, .cx = 250, .cy = 40,
             .style = WS_VISIBLE | SS_GROUPBOX,
             .presParams = {}},
            {.windowClass = WC_BUTTON,
             .id = ctlSaveOverwrite,
             .text = "Überschreiben",
             .x = 20, .y = 20, .cx = 70, .cy = 14,
             .style = buttonStyle | WS_GROUP,
             .presParams = {{.id = PP_BACKGROUNDCOLOR, .rgb = 0xFF0000}}},
            {.windowClass = WC_BUTTON,
             .id = ctlSaveAppend,
             .text = "Anhängen",
             .x = 100, .y = 20, .cx = 70, .cy = 14,
             .style = buttonStyle,
             .presParams = {{.id = PP_BACKGROUNDCOLOR, .rgb = 0xFFFF10}}},
            {.windowClass = WC_BUTTON,
             .id = DID_CANCEL,
             .text = "Abbruch",
             .x = 180, .y = 20, .cx = 70, .cy = 14,
             .style = buttonStyle,
             .presParams = {{.id = PP_BACKGROUNDCOLOR, .rgb = 0x00FF00}}},
        },
};

PmResourceRegistrar registrar({{}, {}, {&existingFileDialog}, {}, {}});

}  // namespace
