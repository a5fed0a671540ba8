// The fixed-pitch font of the dump: chosen once from the public "System VIO" fonts, kept as a
// logical-font request, and selected into every presentation space before drawing.
#pragma once

#include "platform/pm.h"

class FontSet {
public:
  FontSet();

  // One-time set-up at the first paint: chooses the font and selects it into ps. Returns ps.
  HPS initFont(HPS ps, HWND ownerWindow);
  void chooseFont(HPS ps);
  void selectFont(HPS ps);

  char fontErrorText[128];
  FATTRS fontAttrs;
  HWND fontOwnerWindow;
};
