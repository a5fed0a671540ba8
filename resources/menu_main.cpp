// The main window's action bar: five submenus in the first row and, after the break, the
// bitmap buttons with the static texts between them and the file length at the right end.
// Headings, separators and statics share id 5002, which carries no action.
#include "platform/pm.h"

namespace {

constexpr USHORT noAction = 5002;

MenuItemTemplate text(USHORT id, const char* label) { return {MIS_TEXT, 0, id, label, 0, {}}; }
MenuItemTemplate separator(USHORT id = noAction) { return {MIS_SEPARATOR, 0, id, "", 0, {}}; }
MenuItemTemplate submenu(const char* label, std::vector<MenuItemTemplate> items) {
  return {MIS_TEXT | MIS_SUBMENU, 0, noAction, label, 0, std::move(items)};
}
MenuItemTemplate bitmap(USHORT id, ULONG bitmapId) { return {MIS_BITMAP, 0, id, "", bitmapId, {}}; }
MenuItemTemplate staticText(USHORT id, const char* label, ULONG extraStyle = 0) {
  return {MIS_TEXT | MIS_STATIC | extraStyle, 0, id, label, 0, {}};
}

const MenuTemplate mainMenu{
    5000,
    {
        submenu("~Datei",
                {
                    text(5004, "~Datei öffnen...\tF3"),
                    text(5078, "Datei ~teil-öffnen..."),
                    text(5005, "Datei s~peichern unter..."),
                    text(6010, "Datei sofort sp~eichern\tF2"),
                    separator(),
                    text(6004, " "),
                    text(6005, " "),
                    text(6007, " "),
                    separator(6008),
                    text(5006, "Datei d~rucken"),
                    separator(),
                    text(5007, "~Exit\tAlt-F4"),
                }),
        submenu("~Suchen",
                {
                    text(5008, "~Suchen\tCTRL-S"),
                    text(5009, "~Nächste suchen\tCTRL-N"),
                    text(5038, "~Suche Abrechen"),
                    separator(),
                    {MIS_TEXT, MIA_DISABLED, 5102, "Anzeige Suchen~listbox", 0, {}},
                    separator(),
                    submenu("Sprung ~Adresse...",
                            {
                                text(5090, "Adr. Eingabe\tF10"),
                                text(5017, "Adr. 00000000h\tF4"),
                                text(5018, "Adr. 00000000h\tF5"),
                                text(5019, "Adr. 00000000h\tF6"),
                                text(5020, "Adr. 00000000h\tF7"),
                                text(5221, "Adr. 00000000h\tF8"),
                                text(5022, "Adr. 00000000h\tF9"),
                            }),
                }),
        submenu("~Edit",
                {
                    text(5010, "~Wiederufen\tCTRL-U"),
                    text(5053, "~Verknüpfung\tCTRL-V"),
                    separator(),
                    submenu("~Akt.Adresse speichern...",
                            {
                                text(5023, "Adr. 00000000h\tCTRL-F4"),
                                text(5024, "Adr. 00000000h\tCTRL-F5"),
                                text(5025, "Adr. 00000000h\tCTRL-F6"),
                                text(5026, "Adr. 00000000h\tCTRL-F7"),
                                text(5227, "Adr. 00000000h\tCTRL-F8"),
                                text(5028, "Adr. 00000000h\tCTRL-F9"),
                            }),
                }),
        submenu("~Optionen",
                {
                    text(5095, "~Anzeigen Text"),
                    separator(),
                    text(5029, "~Einstellung beim beenden speichern"),
                    text(5030, "E~instellung speichern"),
                }),
        submenu("~Hilfe",
                {
                    text(5012, "~Hilfe\tF1"),
                    text(5013, "I~nfo über...\tCTRL-I"),
                    separator(),
                    text(5014, "~Info"),
                }),
        staticText(noAction, "", MIS_BREAK),
        bitmap(5004, 9001),
        bitmap(5005, 9002),
        bitmap(5006, 9008),
        staticText(noAction, " "),
        bitmap(5010, 9003),
        bitmap(5053, 9010),
        bitmap(5008, 9004),
        bitmap(5009, 9005),
        bitmap(5090, 9009),
        staticText(noAction, " "),
        bitmap(5013, 9000),
        bitmap(5012, 9007),
        staticText(noAction, " "),
        bitmap(5007, 9006),
        staticText(noAction, "   "),
        staticText(5015, "Dateilänge: ?"),
    },
};

PmResourceRegistrar registrar({{&mainMenu}, {}, {}, {}, {}});

}  // namespace
