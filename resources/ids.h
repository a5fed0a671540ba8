// The program's named identifiers: every menu item and command, dialog template and control,
// bitmap, icon and thread message. The menu, the accelerator table, the dialog templates, the
// program and the tests all take their numbers from here and nowhere else.
//
// One style: a prefix for the kind, then what the thing is.
//   res   resources shared by the main frame (menu, accelerator table, frame icon)
//   cmd   a command: a menu item, accelerator or bitmap button that carries out an action, or a
//         WM_COMMAND that another thread posts to the client window
//   item  a menu item that carries no action
//   msg   a message between the program's own threads
//   dlg   a dialog template
//   ctl   a control in a dialog template (the buttons OK and cancel are DID_OK and DID_CANCEL)
//   bmp   a bitmap
//   icon  an icon
// Some numbers serve twice, each use under its own name: 5000 (main frame and program icon),
// 5031 (search dialog and its icon), 5038 (stop search and the help dialog), 5054 (found-address
// list and its icon), 5091 (address dialog and the combine-with-a-file button).
#pragma once

#include "platform/pm.h"

// The main frame: menu, accelerator table and the program icon it shows.
inline constexpr USHORT resMainWindow = 5000;

// ---- Menu items and commands ----------------------------------------------------------------

// Submenu headings, separators and static items of the action bar.
inline constexpr USHORT itemNoAction = 5002;
// The static item at the right end of the bitmap row: "Dateilänge: ...".
inline constexpr USHORT itemFileLength = 5015;
// The separator below the recent files, removed while there are none.
inline constexpr USHORT itemRecentFilesSeparator = 6008;

// Datei
inline constexpr USHORT cmdOpenFile = 5004;       // "~Datei öffnen...\tF3"
inline constexpr USHORT cmdOpenSection = 5078;    // "Datei ~teil-öffnen..."
inline constexpr USHORT cmdSaveAs = 5005;         // "Datei s~peichern unter..."
inline constexpr USHORT cmdSaveNow = 6010;        // "Datei sofort sp~eichern\tF2"
inline constexpr USHORT cmdRecentFile1 = 6004;    // the newest recent file
inline constexpr USHORT cmdRecentFile2 = 6005;
inline constexpr USHORT cmdRecentFile3 = 6007;    // the oldest recent file
inline constexpr USHORT cmdPrint = 5006;          // "Datei d~rucken"
inline constexpr USHORT cmdExit = 5007;           // "~Exit\tAlt-F4"

// Suchen
inline constexpr USHORT cmdSearch = 5008;         // "~Suchen\tCTRL-S"
inline constexpr USHORT cmdSearchNext = 5009;     // "~Nächste suchen\tCTRL-N"
inline constexpr USHORT cmdStopSearch = 5038;     // "~Suche Abrechen"
inline constexpr USHORT cmdShowFoundList = 5102;  // "Anzeige Suchen~listbox"
inline constexpr USHORT cmdJumpToAddress = 5090;  // "Adr. Eingabe\tF10"
// "Sprung Adresse": recall the marks of F4 ... F9.
inline constexpr USHORT cmdRecallMark1 = 5017;
inline constexpr USHORT cmdRecallMark2 = 5018;
inline constexpr USHORT cmdRecallMark3 = 5019;
inline constexpr USHORT cmdRecallMark4 = 5020;
inline constexpr USHORT cmdRecallMark5 = 5221;
inline constexpr USHORT cmdRecallMark6 = 5022;

// Edit
inline constexpr USHORT cmdUndo = 5010;           // "~Wiederufen\tCTRL-U"
inline constexpr USHORT cmdCombine = 5053;        // "~Verknüpfung\tCTRL-V": the dialog, then combine
inline constexpr USHORT cmdCombineAgain = 5076;   // Ctrl+v: combine with the settings held
// "Akt.Adresse speichern": store the marks of Ctrl+F4 ... Ctrl+F9.
inline constexpr USHORT cmdStoreMark1 = 5023;
inline constexpr USHORT cmdStoreMark2 = 5024;
inline constexpr USHORT cmdStoreMark3 = 5025;
inline constexpr USHORT cmdStoreMark4 = 5026;
inline constexpr USHORT cmdStoreMark5 = 5227;
inline constexpr USHORT cmdStoreMark6 = 5028;

// Optionen
inline constexpr USHORT cmdShowText = 5095;            // "~Anzeigen Text"
inline constexpr USHORT cmdSaveSettingsOnExit = 5029;  // "~Einstellung beim beenden speichern"
inline constexpr USHORT cmdSaveSettings = 5030;        // "E~instellung speichern"

// Hilfe
inline constexpr USHORT cmdHelp = 5012;         // "~Hilfe\tF1"
inline constexpr USHORT cmdInformation = 5013;  // "I~nfo über...\tCTRL-I"
inline constexpr USHORT cmdAbout = 5014;        // "~Info"

// Ctrl+c: in the accelerator table, but nothing carries it out.
inline constexpr USHORT cmdCopy = 5011;

// ---- Between the threads --------------------------------------------------------------------

// Posted by the search worker to the client window when its run has ended.
inline constexpr USHORT cmdSearchEnded = 6000;
// Sent by the main thread to the found-address list for each further hit.
inline constexpr ULONG msgFoundAddressAdded = 6001;
// Posted by the found-address list to the client window when the user picks an address.
inline constexpr USHORT cmdFoundAddressPicked = 6002;

// ---- Dialog templates -----------------------------------------------------------------------

inline constexpr USHORT dlgAbout = 5001;
inline constexpr USHORT dlgSearch = 5031;
inline constexpr USHORT dlgHelp = 5038;
inline constexpr USHORT dlgExit = 5039;
inline constexpr USHORT dlgInformation = 5040;
inline constexpr USHORT dlgFoundList = 5054;
inline constexpr USHORT dlgCombine = 5057;
inline constexpr USHORT dlgSection = 5079;
inline constexpr USHORT dlgSaveChoice = 5087;
inline constexpr USHORT dlgAddress = 5091;
inline constexpr USHORT dlgText = 5093;

// ---- Controls -------------------------------------------------------------------------------

// Search dialog 5031 "Suchen".
inline constexpr USHORT ctlSearchHexText = 5032;   // entry field, the hex sequence
inline constexpr USHORT ctlSearchCharText = 5033;  // entry field, the character sequence
inline constexpr USHORT ctlSearchHexRadio = 5036;  // "Hexadezimal"
inline constexpr USHORT ctlSearchCharRadio = 5037; // "Zeichen"

// Exit confirmation 5039.
inline constexpr USHORT ctlExitUnsaved = 5041;        // "Es wurde nach Edit nicht gespeichert !"
inline constexpr USHORT ctlExitSearchRunning = 5042;  // "Es läuft noch ein Suchvorgang !"

// Program and file information 5040: the value statics.
inline constexpr USHORT ctlInfoFileName = 5043;     // "Datei"
inline constexpr USHORT ctlInfoFileType = 5044;     // "Dateityp"
inline constexpr USHORT ctlInfoDirectory = 5045;    // "Verzeichnis"
inline constexpr USHORT ctlInfoFileLength = 5046;   // "Dateilänge"
inline constexpr USHORT ctlInfoLoadScope = 5047;    // "Länge"
inline constexpr USHORT ctlInfoAddress = 5048;      // "Aktuelle Adresse"
inline constexpr USHORT ctlInfoByte = 5049;         // "Aktuelles Byte"
inline constexpr USHORT ctlInfoEditState = 5050;    // "Edit Status"
inline constexpr USHORT ctlInfoSearchState = 5051;  // "Such Status"
inline constexpr USHORT ctlInfoSearchText = 5052;   // "Suchstring"

// Found-address list 5054 "Gefundene Adr.".
inline constexpr USHORT ctlFoundList = 5056;

// Combine dialog 5057 "Roz-Idir Verknüpfung".
inline constexpr USHORT ctlCombineOperand = 5058;       // "Byte Eingabe" entry field
inline constexpr USHORT ctlCombineCurrentByte = 5059;   // "nur aktuelles Byte Verknüpfen"
inline constexpr USHORT ctlCombineOperandBytes = 5060;  // "alle Eingabebytes Verknüpfen"
inline constexpr USHORT ctlCombineWholeFile = 5061;     // "gesamte Datei Verknüpfen"
inline constexpr USHORT ctlCombineWithFile = 5091;      // "mit einer Datei Verknüpfen"
inline constexpr USHORT ctlCombineXor = 5062;           // "XOR"
inline constexpr USHORT ctlCombineAnd = 5063;           // "UND"
inline constexpr USHORT ctlCombineOr = 5064;            // "ODER"
inline constexpr USHORT ctlCombineNot = 5065;           // "NOT"
inline constexpr USHORT ctlCombineAdd = 5066;           // "ADD"
inline constexpr USHORT ctlCombineSub = 5067;           // "SUB"
inline constexpr USHORT ctlCombineNeg = 5068;           // "NEG"
inline constexpr USHORT ctlCombineModulo = 5069;        // "MODULO"
inline constexpr USHORT ctlCombine8Bit = 5070;          // "8 Bit"
inline constexpr USHORT ctlCombine16Bit = 5071;         // "16 Bit"
inline constexpr USHORT ctlCombine32Bit = 5072;         // "32 Bit"
inline constexpr USHORT ctlCombineShiftCount = 5073;    // the rotation count list box
inline constexpr USHORT ctlCombineShiftLeft = 5074;     // "Links"
inline constexpr USHORT ctlCombineShiftRight = 5075;    // "Rechts"
inline constexpr USHORT ctlCombineNoShift = 5077;       // "Nicht"

// Section dialog 5079.
inline constexpr USHORT ctlSectionFileName = 5080;    // "Dateiname"
inline constexpr USHORT ctlSectionStart = 5081;       // "Dateianfang"
inline constexpr USHORT ctlSectionEnd = 5082;         // "Dateiende"
inline constexpr USHORT ctlSectionLength = 5083;      // "Dateilänge"
inline constexpr USHORT ctlSectionStartEntry = 5084;  // "Eingabe Anfang"
inline constexpr USHORT ctlSectionEndEntry = 5085;    // "Eingabe Ende"
inline constexpr USHORT ctlSectionShow = 5086;        // "Anzeige"

// Existing-file question 5087.
inline constexpr USHORT ctlSaveOverwrite = 5088;  // "Überschreiben"
inline constexpr USHORT ctlSaveAppend = 5089;     // "Anhängen"

// Address dialog 5091 "Adresseneingabe".
inline constexpr USHORT ctlAddressEntry = 5092;

// Text display 5093 "Rozidir Charanzeige".
inline constexpr USHORT ctlTextField = 5094;  // the multi-line entry field
inline constexpr USHORT ctlTextWrap = 5097;   // word wrap on and off
inline constexpr USHORT ctlTextCopy = 5098;   // copy the selection to the clipboard

// ---- Bitmaps --------------------------------------------------------------------------------

inline constexpr USHORT bmpInformation = 9000;  // a blue letter i
inline constexpr USHORT bmpOpen = 9001;         // an arrow from a drive up to a page
inline constexpr USHORT bmpSave = 9002;         // a page with an arrow down into a drive
inline constexpr USHORT bmpUndo = 9003;         // a green U-turn arrow
inline constexpr USHORT bmpSearch = 9004;       // a flashlight on a dotted area
inline constexpr USHORT bmpSearchNext = 9005;   // the same with black squares
inline constexpr USHORT bmpExit = 9006;         // a dark-red arrow over EXIT
inline constexpr USHORT bmpHelp = 9007;         // a cyan question mark
inline constexpr USHORT bmpPrint = 9008;        // a printer
inline constexpr USHORT bmpJump = 9009;         // a green right arrow
inline constexpr USHORT bmpCombine = 9010;      // a logic-gate box with an x
inline constexpr USHORT bmpTextClose = 9011;    // an EXIT page with a red arrow
inline constexpr USHORT bmpTextCopy = 9012;     // a text page with an arrow into a clipboard
inline constexpr USHORT bmpTextWrap = 9013;     // the word Umbruch broken over two lines

// ---- Icons ----------------------------------------------------------------------------------

inline constexpr USHORT iconProgram = 5000;    // the main frame and the icon statics of the dialogs
inline constexpr USHORT iconSearch = 5031;     // the search dialog's frame
inline constexpr USHORT iconFoundList = 5054;  // the found-address list's frame
