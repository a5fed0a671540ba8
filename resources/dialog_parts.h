// Building blocks of the program's dialog templates: one line per control, as the templates
// are tabulated (position and size in dialog units, origin bottom left).
#pragma once

#include "platform/pm.h"

namespace dialog_parts {

// Builds the control and presentation-parameter records that the dialog templates list, so that a
// template line names only what differs between controls. Each control helper fills in window
// class, base style and visibility, then the caller's id, text and rectangle. The last two slots
// of a control are the text limit and the resource id, zero where a control has no use for them.
// Colours are written as 0xRRGGBB.
constexpr ULONG red = 0xFF0000;
constexpr ULONG yellow = 0xFFFF00;

inline PresParamValue foreground(ULONG rgb) { return {PP_FOREGROUNDCOLOR, rgb, nullptr}; }
inline PresParamValue background(ULONG rgb) { return {PP_BACKGROUNDCOLOR, rgb, nullptr}; }
// Fills the string slot and leaves the colour 0; the colour helpers do the opposite. The string
// has the form "12.System Proportional", point size before face name.
inline PresParamValue font(const char* nameSize) { return {PP_FONTNAMESIZE, 0, nameSize}; }

// A left-aligned text static; extraStyle adds DT_MNEMONIC, DT_CENTER and the like.
inline DialogControlTemplate text(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy,
                                  ULONG extraStyle = 0, std::vector<PresParamValue> presParams = {}) {
  // DT_LEFT is zero in PM, so a caller can pass DT_CENTER and it takes effect. Without DT_MNEMONIC
  // a tilde in the label is drawn as it stands.
  return {WC_STATIC, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | extraStyle),
          std::move(presParams), 0, 0};
}

inline DialogControlTemplate groupBox(const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, 0, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | SS_GROUPBOX), {}, 0, 0};
}

// Unlike in text(), a passed extraStyle replaces the default, so a caller who gives one must
// repeat WS_GROUP to keep it.
inline DialogControlTemplate icon(ULONG iconId, SHORT x, SHORT y, SHORT cx, SHORT cy, ULONG extraStyle = WS_GROUP) {
  return {WC_STATIC, 0, "", x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | SS_ICON | extraStyle), {}, 0, iconId};
}

inline DialogControlTemplate bitmap(ULONG bitmapId, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, 0, "", x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_GROUP | SS_BITMAP), {}, 0, bitmapId};
}

inline DialogControlTemplate pushButton(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy,
                                        ULONG extraStyle = 0) {
  // WS_GROUP is not set, so a button stays in the group opened by an earlier control unless
  // extraStyle adds it.
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | extraStyle), {}, 0, 0};
}

inline DialogControlTemplate entryField(USHORT id, const char* initial, SHORT x, SHORT y, SHORT cx, SHORT cy,
                                        USHORT limit, std::vector<PresParamValue> presParams) {
  // ES_AUTOSCROLL lets the text grow wider than the field, up to limit characters.
  return {WC_ENTRYFIELD, id, initial, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL),
          std::move(presParams), limit, 0};
}

}  // namespace dialog_parts
