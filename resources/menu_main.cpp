// The main window's action bar: five submenus in the first row and, after the break, the
// bitmap buttons with the static texts between them and the file length at the right end.
// Headings, separators and statics share itemNoAction.
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

// Describes the main window's menu as a tree of item records and registers it under resMainWindow.
// Small helpers fill in the style for each kind of item, and mainMenu nests their results. A
// record holds style, attributes, id, label, bitmap id and child items, in that order. This helper
// makes a plain entry, enabled and without children.
MenuItemTemplate text(USHORT id, const char* label) { return {MIS_TEXT, 0, id, label, 0, {}}; }
// The default id is shared by many items. A separator that code must find again needs its own, as
// the one below the recent files has.
MenuItemTemplate separator(USHORT id = itemNoAction) { return {MIS_SEPARATOR, 0, id, "", 0, {}}; }
// Every heading gets itemNoAction, nested ones too, so a submenu cannot be found by its id, only
// by its position. The items come by value and are moved into the record.
MenuItemTemplate submenu(const char* label, std::vector<MenuItemTemplate> items) {
  return {MIS_TEXT | MIS_SUBMENU, 0, itemNoAction, label, 0, std::move(items)};
}
// A button carries the same command id as its text entry in a submenu, so both lead to the same
// action. Ids are therefore not unique in this menu: cmdOpenFile, for example, occurs twice.
MenuItemTemplate bitmap(USHORT id, ULONG bitmapId) { return {MIS_BITMAP, 0, id, "", bitmapId, {}}; }
// MIS_STATIC keeps the item from being chosen, which makes it usable as a spacer or display.
// extraStyle lets the first one add MIS_BREAK and so start the second row.
MenuItemTemplate staticText(USHORT id, const char* label, ULONG extraStyle = 0) {
  return {MIS_TEXT | MIS_STATIC | extraStyle, 0, id, label, 0, {}};
}

// The blank recent-file entries and the "Adr. 00000000h" labels are placeholders with ids of their
// own. Those ids do not run in steps of one: the fifth recall mark is 5221 between 5020 and 5022,
// and the third recent file is 6007 after 6005, so an id must not be computed from an index. Text
// after the tab only displays the key; the key itself works through the accelerator table.
// cmdShowFoundList is written out as a record because it starts disabled and text() sets no
// attributes.
const MenuTemplate mainMenu{
    resMainWindow,
    {
        submenu("~Datei",
                {
                    text(cmdOpenFile, "~Datei öffnen...\tF3"),
                    text(cmdOpenSection, "Datei ~teil-öffnen..."),
                    text(cmdSaveAs, "Datei s~peichern unter..."),
                    text(cmdSaveNow, "Datei sofort sp~eichern\tF2"),
                    separator(),
                    text(cmdRecentFile1, " "),
                    text(cmdRecentFile2, " "),
                    text(cmdRecentFile3, " "),
                    separator(itemRecentFilesSeparator),
                    text(cmdPrint, "Datei d~rucken"),
                    separator(),
                    text(cmdExit, "~Exit\tAlt-F4"),
                }),
        submenu("~Suchen",
                {
                    text(cmdSearch, "~Suchen\tCTRL-S"),
                    text(cmdSearchNext, "~Nächste suchen\tCTRL-N"),
                    text(cmdStopSearch, "~Suche Abrechen"),
                    separator(),
                    {MIS_TEXT, MIA_DISABLED, cmdShowFoundList, "Anzeige Suchen~listbox", 0, {}},
                    separator(),
                    submenu("Sprung ~Adresse...",
                            {
                                text(cmdJumpToAddress, "Adr. Eingabe\tF10"),
                                text(cmdRecallMark1, "Adr. 00000000h\tF4"),
                                text(cmdRecallMark2, "Adr. 00000000h\tF5"),
                                text(cmdRecallMark3, "Adr. 00000000h\tF6"),
                                text(cmdRecallMark4, "Adr. 00000000h\tF7"),
                                text(cmdRecallMark5, "Adr. 00000000h\tF8"),
                                text(cmdRecallMark6, "Adr. 00000000h\tF9"),
                            }),
                }),
        submenu("~Edit",
                {
                    text(cmdUndo, "~Wiederufen\tCTRL-U"),
                    text(cmdCombine, "~Verknüpfung\tCTRL-V"),
                    separator(),
                    submenu("~Akt.Adresse speichern...",
                            {
                                text(cmdStoreMark1, "Adr. 00000000h\tCTRL-F4"),
                                text(cmdStoreMark2, "Adr. 00000000h\tCTRL-F5"),
                                text(cmdStoreMark3, "Adr. 00000000h\tCTRL-F6"),
                                text(cmdStoreMark4, "Adr. 00000000h\tCTRL-F7"),
                                text(cmdStoreMark5, "Adr. 00000000h\tCTRL-F8"),
                                text(cmdStoreMark6, "Adr. 00000000h\tCTRL-F9"),
                            }),
                }),
        submenu("~Optionen",
                {
                    text(cmdShowText, "~Anzeigen Text"),
                    separator(),
                    text(cmdSaveSettingsOnExit, "~Einstellung beim beenden speichern"),
                    text(cmdSaveSettings, "E~instellung speichern"),
                }),
        submenu("~Hilfe",
                {
                    text(cmdHelp, "~Hilfe\tF1"),
                    text(cmdInformation, "I~nfo über...\tCTRL-I"),
                    separator(),
                    text(cmdAbout, "~Info"),
                }),
        staticText(itemNoAction, "", MIS_BREAK),
        bitmap(cmdOpenFile, bmpOpen),
        bitmap(cmdSaveAs, bmpSave),
        bitmap(cmdPrint, bmpPrint),
        staticText(itemNoAction, " "),
        bitmap(cmdUndo, bmpUndo),
        bitmap(cmdCombine, bmpCombine),
        bitmap(cmdSearch, bmpSearch),
        bitmap(cmdSearchNext, bmpSearchNext),
        bitmap(cmdJumpToAddress, bmpJump),
        staticText(itemNoAction, " "),
        bitmap(cmdInformation, bmpInformation),
        bitmap(cmdHelp, bmpHelp),
        staticText(itemNoAction, " "),
        bitmap(cmdExit, bmpExit),
        staticText(itemNoAction, "   "),
        staticText(itemFileLength, "Dateilänge: ?"),
    },
};

// Menus go into the first list. The address refers to the static object above, which is complete
// by the time this line runs.
PmResourceRegistrar registrar({{&mainMenu}, {}, {}, {}, {}});

}  // namespace
