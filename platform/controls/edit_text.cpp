/*
 * Applies the editing rules shared by the editable controls to a string of code points and two
 * positions in it. A key is first sorted into an EditKey; apply and insert then change the text
 * and report whether they did, so the caller knows when to call store and repaint. UTF-8 appears
 * only at the edges, where text meets the window or the clipboard.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

namespace controls {

EditKey editKeyOf(const KeyInput& k) {
  if (k.isCtrlLetter('c')) return EditKey::copy;
  if (k.isCtrlLetter('x')) return EditKey::cut;
  if (k.isCtrlLetter('v')) return EditKey::paste;
  if (k.isVirtual(VK_BACKSPACE)) return EditKey::eraseBack;
  if (k.isVirtual(VK_DELETE)) return k.shift() ? EditKey::cut : EditKey::eraseForward;
  if (k.isVirtual(VK_INSERT)) {
    if (k.ctrl()) return EditKey::copy;
    // Swallow, unlike none, tells the caller that the key is used up, so a plain Insert is not
    // passed on to the owner.
    return k.shift() ? EditKey::paste : EditKey::swallow;
  }
  return EditKey::none;
}

void EditText::create(const CREATESTRUCT* cs, ULONG readOnlyStyle) {
  if (!cs) return;
  readOnly = (cs->flStyle & readOnlyStyle) != 0;
  text = decodeText(cs->pszText ? cs->pszText : "");
}

void EditText::store(HWND hwnd) {
  // WinSetWindowText comes back to the same window as WM_SETWINDOWPARAMS; without the flag the
  // control would take its own text as new and put the cursor at 0.
  storing = true;
  WinSetWindowText(hwnd, encodeText(text).c_str());
  storing = false;
}

void EditText::take(HWND hwnd, const char* given) {
  std::string bytes = given ? std::string(given) : windowText(hwnd);
  text = decodeText(bytes);
  anchor = cursor = 0;
  changed = true;
  if (encodeText(text) != bytes) store(hwnd);
}

size_t EditText::selMin() const { return std::min(anchor, cursor); }
size_t EditText::selMax() const { return std::max(anchor, cursor); }

std::string EditText::selectionText() const {
  return encodeText(std::u32string_view(text).substr(selMin(), selMax() - selMin()));
}

size_t EditText::room() const {
  size_t rest = text.size() - (selMax() - selMin());
  // With a limit of 32, 30 characters and 5 of them selected, rest is 25 and 7 may go in. Text set
  // by the program can exceed the limit, and then the test keeps the unsigned subtraction from
  // wrapping.
  return rest >= limit ? 0 : limit - rest;
}

bool EditText::deleteSelection() {
  if (!hasSelection()) return false;
  size_t from = selMin();
  text.erase(from, selMax() - from);
  anchor = cursor = from;
  return true;
}

bool EditText::insert(std::u32string chars) {
  if (chars.size() > room()) chars.resize(room());
  if (chars.empty() && !hasSelection()) return false;
  deleteSelection();
  text.insert(cursor, chars);
  cursor += chars.size();
  anchor = cursor;
  return true;
}

bool EditText::apply(EditKey key) {
  // Copying comes before the read-only test and still ends in false, because the text stays as it
  // was.
  if (key == EditKey::copy && hasSelection()) putOnClipboard(selectionText());
  if (readOnly) return false;
  switch (key) {
    case EditKey::cut:
      if (!hasSelection()) return false;
      putOnClipboard(selectionText());
      return deleteSelection();
    case EditKey::eraseBack:
      if (deleteSelection()) return true;
      if (cursor == 0) return false;
      text.erase(--cursor, 1);
      anchor = cursor;
      return true;
    case EditKey::eraseForward:
      if (deleteSelection()) return true;
      if (cursor >= text.size()) return false;
      text.erase(cursor, 1);
      return true;
    default: return false;
  }
}

std::u32string clipboardChars() { return decodeText(clipboardText()); }

}  // namespace controls
