// WinMessageBox: a small dialog made on the spot, sized to its text (lines split at "\n" and
// where the desktop is too narrow for one), centred on the desktop, with an icon for MB_ERROR,
// MB_WARNING, MB_INFORMATION and MB_QUERY and German button texts. Esc and Close answer Cancel
// where there is a Cancel button, and the one button where there is only one.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_look.h"
#include "platform/dialog/dialogs.h"
#include "platform/dialog/msgbox_icons.h"

namespace dialog {

namespace {

// Turns a text and a style word into a dialog template and runs it as a modal dialog. The style
// picks the buttons and icon, the text is measured on the desktop, and both fix the layout before
// any window exists. The button list then travels as the create parameter to the dialog procedure,
// which consults it when a command arrives and dismisses the box with a button id. That list is a
// local of the calling function, so the box has to be destroyed before that function returns.
struct ButtonChoice {
  USHORT id;
  const char* text;
};

// The order of a list is the order of the buttons from left to right, and the default button is an
// index into it. A style outside the cases gets a single OK, so the list is never empty.
std::vector<ButtonChoice> buttonsFor(ULONG style) {
  switch (style & 0x000F) {
    case MB_OKCANCEL: return {{MBID_OK, "OK"}, {MBID_CANCEL, "Abbrechen"}};
    case MB_RETRYCANCEL: return {{MBID_RETRY, "Wiederholen"}, {MBID_CANCEL, "Abbrechen"}};
    case MB_ABORTRETRYIGNORE: return {{MBID_ABORT, "Abbrechen"}, {MBID_RETRY, "Wiederholen"}, {MBID_IGNORE, "Ignorieren"}};
    case MB_YESNO: return {{MBID_YES, "Ja"}, {MBID_NO, "Nein"}};
    case MB_YESNOCANCEL: return {{MBID_YES, "Ja"}, {MBID_NO, "Nein"}, {MBID_CANCEL, "Abbrechen"}};
    case MB_CANCEL: return {{MBID_CANCEL, "Abbrechen"}};
    case MB_ENTER: return {{MBID_ENTER, "Eingabe"}};
    case MB_ENTERCANCEL: return {{MBID_ENTER, "Eingabe"}, {MBID_CANCEL, "Abbrechen"}};
    default: return {{MBID_OK, "OK"}};
  }
}

ULONG iconFor(ULONG style) {
  switch (style & 0x00F0) {
    case MB_ERROR: return errorIconId;
    case MB_WARNING: return warningIconId;
    case MB_INFORMATION: return informationIconId;
    case MB_QUERY: return queryIconId;
    default: return 0;
  }
}

struct BoxAnswers {
  std::vector<ButtonChoice> buttons;
  bool has(USHORT id) const {
    return std::any_of(buttons.begin(), buttons.end(), [&](const ButtonChoice& b) { return b.id == id; });
  }
};

// WM_COMMAND is answered here in full and not handed to WinDefDlgProc, so an ignored Esc leaves
// the box open.
MRESULT messageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    // mp2 of WM_INITDLG is the create parameter, here the caller's BoxAnswers; the window only
    // borrows it.
    WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP(mp2));
    return MRFROMLONG(FALSE);
  }
  if (msg == WM_COMMAND) {
    auto* answers = static_cast<const BoxAnswers*>(WinQueryWindowPtr(hwnd, QWL_USER));
    USHORT id = SHORT1FROMMP(mp1);
    // With MB_YESNO a DID_CANCEL is swallowed, as two buttons leave no clear answer; with MB_ENTER
    // it becomes MBID_ENTER.
    if (answers && id == DID_CANCEL && !answers->has(MBID_CANCEL)) {
      // Esc or Close without a Cancel button: the only button answers, otherwise nothing does.
      if (answers->buttons.size() == 1) WinDismissDlg(hwnd, answers->buttons[0].id);
      return nullptr;
    }
    WinDismissDlg(hwnd, id);
    return nullptr;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Begins with one empty line, so null or empty text still gives one line to lay out. Dropping '\r'
// makes "a\r\nb" the two lines "a" and "b".
std::vector<std::string> splitLines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n') lines.emplace_back();
    else if (*p != '\r') lines.back().push_back(*p);
  }
  return lines;
}

SHORT unitsFor(LONG pixels) { return static_cast<SHORT>((pixels + pixelsPerUnit - 1) / pixelsPerUnit); }

// Where a line wider than widest pixels may break: after the last '/' or blank of the part that
// fits, so a long path breaks between its folders, else after the last whole character that fits
// (never inside a UTF-8 sequence), and always after at least one character.
size_t breakPoint(HPS hps, const std::string& line, LONG widest) {
  size_t fits = 0, atSeparator = 0;
  for (size_t end = 1; end <= line.size(); ++end) {
    if (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) continue;
    if (controls::textWidth(hps, std::string_view(line).substr(0, end)) > widest) break;
    fits = end;
    if (line[end - 1] == '/' || line[end - 1] == ' ') atSeparator = end;
  }
  if (fits == 0) {  // not even one character fits: it stands alone
    fits = 1;
    while (fits < line.size() && (static_cast<unsigned char>(line[fits]) & 0xC0) == 0x80) ++fits;
  }
  return atSeparator > 0 && fits < line.size() ? atSeparator : fits;
}

// A message names what it is about, often a full path: a line that the desktop cannot hold is
// broken into lines that it can, so no part of the text lies off the desktop.
std::vector<std::string> fitLines(HPS hps, const std::vector<std::string>& lines, LONG widest) {
  std::vector<std::string> fitted;
  for (std::string rest : lines) {
    while (controls::textWidth(hps, rest) > widest) {
      size_t cut = breakPoint(hps, rest, widest);
      if (cut >= rest.size()) break;
      fitted.push_back(rest.substr(0, cut));
      rest.erase(0, cut);
    }
    fitted.push_back(rest);
  }
  return fitted;
}

}  // namespace

}  // namespace dialog

using namespace dialog;

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
  std::vector<std::string> lines = splitLines(pszText);
  BoxAnswers answers{buttonsFor(flStyle)};
  ULONG icon = iconFor(flStyle);

  const SHORT margin = 8, gap = 6, buttonHeight = 14;
  const SHORT iconSide = icon ? 16 : 0;
  const SHORT textLeft = static_cast<SHORT>(margin + (icon ? iconSide + 8 : 0));

  RECTL desktop{0, 0, 0, 0};
  WinQueryWindowRect(HWND_DESKTOP, &desktop);
  const LONG widestText = std::max<LONG>(desktop.xRight - desktop.xLeft -
                                             2 * WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME) -
                                             (textLeft + margin + 4) * pixelsPerUnit,
                                         pixelsPerUnit);
  HPS hps = WinGetPS(HWND_DESKTOP);
  lines = fitLines(hps, lines, widestText);
  LONG textPixels = 0;
  for (const std::string& line : lines) textPixels = std::max(textPixels, controls::textWidth(hps, line));
  std::vector<SHORT> buttonWidths;
  for (const ButtonChoice& b : answers.buttons)
    buttonWidths.push_back(std::max<SHORT>(40, static_cast<SHORT>(unitsFor(controls::textWidth(hps, b.text)) + 12)));
  LONG fontHeight = controls::fontBox(hps).height();
  WinReleasePS(hps);

  const SHORT lineHeight = std::max<SHORT>(8, unitsFor(fontHeight));
  SHORT textWidth = static_cast<SHORT>(unitsFor(textPixels) + 4);
  SHORT buttonsWidth = static_cast<SHORT>(gap * (static_cast<SHORT>(buttonWidths.size()) - 1));
  for (SHORT w : buttonWidths) buttonsWidth = static_cast<SHORT>(buttonsWidth + w);
  SHORT textBlock = static_cast<SHORT>(std::max<LONG>(lineHeight * static_cast<LONG>(lines.size()), iconSide));
  SHORT insideWidth = std::max<SHORT>(static_cast<SHORT>(textLeft + textWidth + margin), static_cast<SHORT>(buttonsWidth + 2 * margin));
  insideWidth = std::max<SHORT>(insideWidth, 120);
  SHORT insideHeight = static_cast<SHORT>(margin + buttonHeight + gap + textBlock + margin);


  DialogTemplate t;
  t.id = idWindow;
  t.title = pszCaption ? pszCaption : "";
  t.frameFlags = FCF_TITLEBAR | FCF_SYSMENU;
  t.frameStyle = FS_DLGBORDER | FS_SCREENALIGN;
  t.cx = insideWidth;
  t.cy = insideHeight;
  centreOnDesktop(t);

  SHORT textTop = static_cast<SHORT>(margin + buttonHeight + gap + textBlock);
  if (icon)
    t.controls.push_back(DialogControlTemplate{WC_STATIC, 0, "", margin, static_cast<SHORT>(textTop - iconSide), iconSide,
                                               iconSide, SS_ICON, {}, 0, icon});
  for (size_t i = 0; i < lines.size(); ++i)
    t.controls.push_back(DialogControlTemplate{WC_STATIC, 0, lines[i].c_str(), textLeft,
                                               static_cast<SHORT>(textTop - lineHeight * static_cast<SHORT>(i + 1)),
                                               textWidth, lineHeight, SS_TEXT | DT_LEFT | DT_VCENTER, {}, 0, 0});
  size_t defaultIndex = (flStyle & MB_DEFBUTTON3) ? 2 : (flStyle & MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex >= answers.buttons.size()) defaultIndex = 0;
  SHORT x = static_cast<SHORT>((insideWidth - buttonsWidth) / 2);
  for (size_t i = 0; i < answers.buttons.size(); ++i) {
    ULONG style = BS_PUSHBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defaultIndex ? BS_DEFAULT : 0);
    t.controls.push_back(DialogControlTemplate{WC_BUTTON, answers.buttons[i].id, answers.buttons[i].text, x, margin,
                                               buttonWidths[i], buttonHeight, style, {}, 0, 0});
    x = static_cast<SHORT>(x + buttonWidths[i] + gap);
  }

  HWND box = WinCreateDlg(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, messageBoxProc, &t, &answers);
  if (!box) return MBID_ERROR;
  // The default button has the focus, so Enter and Space both answer with it.
  if (std::shared_ptr<DialogState> state = findDialog(box)) {
    size_t first = state->controls.size() - answers.buttons.size();
    if (first + defaultIndex < state->controls.size()) state->initialFocus = state->controls[first + defaultIndex];
  }
  ULONG result = WinProcessDlg(box);
  WinDestroyWindow(box);
  return result == DID_ERROR ? MBID_ERROR : result;
}
