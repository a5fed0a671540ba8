/*
 * Starts the editor object with no window, zero cell size and no mark recall, while the font set
 * and address marks it owns exist from construction on.
 */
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
      searchPatternLength(0),
      pointerIcon(NULLHANDLE),
      fontSet(std::make_unique<FontSet>()),
      addressMarks(std::make_unique<AddressMarks>()),
      markRecall(nullptr),
      commandResult(0),
      searchThread(0),
      searchThreadActive(0),
      listThread(0),
      paintInitDone(0) {}

EditorView::~EditorView() = default;
