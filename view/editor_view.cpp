#include "view/editor_view.h"

EditorView::EditorView()
    : clientWindow(NULLHANDLE),
      clientRect{},
      drawPoint{},
      textBuffer{},
      fontMetrics{},
      charWidth(0),
      rowHeight(0),
      headerLineY(0),
      cursorOffset(0),
      nibbleState(0),
      pointerIcon(NULLHANDLE),
      fontSet(std::make_unique<FontSet>()),
      addressMarks(std::make_unique<AddressMarks>()),
      markRecall(nullptr),
      commandResult(0),
      paintInitDone(0) {}

EditorView::~EditorView() = default;

LONG EditorView::updateFontMetrics(HPS ps) {
  GpiQueryFontMetrics(ps, sizeof fontMetrics, &fontMetrics);
  charWidth = fontMetrics.lAveCharWidth;
  rowHeight = fontMetrics.lMaxBaselineExt + fontMetrics.lLowerCaseDescent;
  return 0;
}

