// The editor object behind the client window: geometry of the dump, cursor and entry state,
// the scroll bar link and a scratch text shared by many commands. What the shell, the tools and
// the search do with the view are functions of their own folders that take it, and the search
// keeps its state itself.
#pragma once

#include <memory>

#include "platform/pm.h"
#include "view/address_marks.h"
#include "view/area_scroller.h"
#include "view/font_set.h"

class EditorView : public AreaScroller {
public:
  EditorView();
  ~EditorView();
  EditorView(const EditorView&) = delete;
  EditorView& operator=(const EditorView&) = delete;

  // Painting (view/paint.cpp): draws the whole view into ps; 0.
  LONG paint(HPS ps);

  // Scroll bar and mouse (view/scrolling.cpp, view/mouse.cpp).
  // command = SB_*, slider = the slider position in scroll units; 0.
  LONG onScroll(HPS ps, USHORT command, USHORT slider);
  // x, y in window coordinates; 0, or 1 when the click is ignored.
  LONG onClick(HPS ps, LONG x, LONG y);

  // Keyboard and byte entry (view/keyboard.cpp, view/byte_entry.cpp).
  // key = the virtual key (0 for none), ch = the low 8 bits of the character code; 0.
  LONG onKey(HPS ps, USHORT key, UCHAR ch);
  // Redraws count bytes from the cursor on in the normal colours and ends a pending entry.
  LONG redrawCursorBytes(HPS ps, ULONG count);
  // Ends a pending hex entry without writing anything: redrawCursorBytes(ps, 1).
  LONG cancelEntry(HPS ps);
  // The distance of the page keys in bytes: 16 * (rows that fit - 2); 0 or negative in a low window.
  LONG pageBytes() const;
  // True while the first hex digit of a byte has been typed and the second is awaited.
  bool entryPending() const { return nibbleState % 16 == 1; }

  // Takes the cell metrics of the font selected in ps: fontMetrics, charWidth, rowHeight. 0.
  LONG updateFontMetrics(HPS ps);

  HWND clientWindow;
  RECTL clientRect;
  POINTL drawPoint;
  char textBuffer[100];
  FONTMETRICS fontMetrics;
  LONG charWidth;
  LONG rowHeight;
  LONG headerLineY;
  ULONG cursorOffset;
  ULONG nibbleState;
  HPOINTER pointerIcon;
  std::unique_ptr<FontSet> fontSet;
  std::unique_ptr<AddressMarks> addressMarks;
  // How onKey reaches recallMark (tools/mark_keys.h) for F4 ... F9: the marks' recall sits
  // above the view, so the shell hands it over at start-up. Null until then: the keys do nothing.
  LONG (*markRecall)(EditorView& view, HPS ps, ULONG slot);
  LONG commandResult;
  ULONG paintInitDone;

private:
  // Rows with their baseline above the bottom edge (the cursor can stand on them).
  LONG fullRows() const;
  // When the cursor's row lies outside the view, scrolls the view to it.
  void bringCursorIntoView(HPS ps);
  // Moves the cursor to cursorOffset; when its row left the view, scrolls one row in direction.
  void placeWithScroll(HPS ps, USHORT direction);
  void enterByte(HPS ps, UCHAR ch);
  void enterCharacter(HPS ps, UCHAR ch);
  void completeHexByte(HPS ps, UCHAR ch);
  void startHexByte(HPS ps, UCHAR ch);
  void writeEnteredByte(BYTE value);
  void drawCell(HPS ps, POINTL cell, LONG color, LONG count, const char* text);
  // One dump row at baseline y; the number of bytes it shows.
  ULONG paintRow(HPS ps, ULONG rowStart, LONG y);
  void lineUp();
  void lineDown();
  void pageUp(LONG bytes);
  void pageDown(LONG bytes);
  void home(LONG bytes);
  void end(LONG bytes);
  // The cursor byte's row lies on screen (below the separator, above the bottom edge).
  bool cursorRowVisible();
};
