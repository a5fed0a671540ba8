// The four message box icons, 32x32, drawn from a shape (disc or triangle) and a sign laid
// over it. The signs are written out as pixel rows; the shapes are computed.
#include "platform/dialog/msgbox_icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/pmres.h"

namespace dialog {

namespace {

constexpr int iconSide = 32;

// Signs, 12 wide and 20 high, centred on the shape. 'X' marks a pixel of the sign.
const char* const crossMark[] = {
    "............", "X..........X", ".X........X.", "..X......X..", "...X....X...", "....X..X....",
    ".....XX.....", ".....XX.....", "....X..X....", "...X....X...", "..X......X..", ".X........X.",
    "X..........X", "............", "............", "............", "............", "............",
    "............", "............"};
const char* const bang[] = {
    "............", ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....",
    ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....", "............", "............",
    ".....XX.....", ".....XX.....", "............", "............", "............", "............",
    "............", "............"};
const char* const info[] = {
    "............", ".....XX.....", ".....XX.....", "............", "............", "....XXX.....",
    ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....", ".....XX.....",
    "....XXXX....", "............", "............", "............", "............", "............",
    "............", "............"};
const char* const question[] = {
    "............", "....XXXX....", "...XX..XX...", "...XX..XX...", ".......XX...", "......XX....",
    ".....XX.....", ".....XX.....", ".....XX.....", "............", ".....XX.....", ".....XX.....",
    "............", "............", "............", "............", "............", "............",
    "............", "............"};

struct Design {
  ULONG id;
  bool triangle;
  char fill;
  char edge;
  char sign;
  const char* const* rows;
  int signTop;  // first row of the sign, from the top
};

std::vector<std::string> draw(const Design& d) {
  std::vector<std::string> rows(iconSide, std::string(iconSide, '.'));
  for (int y = 0; y < iconSide; ++y)
    for (int x = 0; x < iconSide; ++x) {
      double px = x + 0.5, py = y + 0.5;
      bool in, onEdge;
      if (d.triangle) {
        double half = (py - 2) * 15.0 / 28.0;  // apex at the top, base on row 30
        in = py >= 2 && py <= 30 && std::fabs(px - 16) <= half;
        onEdge = in && (std::fabs(px - 16) > half - 1.5 || py > 28.5);
      } else {
        double r = std::hypot(px - 16, py - 16);
        in = r <= 15;
        onEdge = in && r > 13.8;
      }
      if (in) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = onEdge ? d.edge : d.fill;
    }
  for (int sy = 0; sy < 20; ++sy)
    for (int sx = 0; sx < 12; ++sx)
      if (d.rows[sy][sx] == 'X') rows[static_cast<size_t>(d.signTop + sy)][static_cast<size_t>(10 + sx)] = d.sign;
  // The cross is drawn twice as thick.
  if (d.rows == crossMark)
    for (int sy = 0; sy < 20; ++sy)
      for (int sx = 0; sx < 11; ++sx)
        if (d.rows[sy][sx] == 'X') rows[static_cast<size_t>(d.signTop + sy)][static_cast<size_t>(11 + sx)] = d.sign;
  return rows;
}

struct Icon {
  std::vector<std::string> pixels;
  PixelArt art;
};

}  // namespace

void registerMessageBoxIcons() {
  static const Design designs[] = {
      {errorIconId, false, 'C', '4', 'F', crossMark, 9},
      {warningIconId, true, 'E', '6', '0', bang, 9},
      {informationIconId, false, '9', '1', 'F', info, 8},
      {queryIconId, false, '9', '1', 'F', question, 9},
  };
  static std::vector<Icon> icons(std::size(designs));  // the registry keeps pointers into these
  PmResourceSet set;
  for (size_t i = 0; i < std::size(designs); ++i) {
    Icon& icon = icons[i];
    icon.pixels = draw(designs[i]);
    icon.art.id = designs[i].id;
    icon.art.cx = icon.art.cy = iconSide;
    icon.art.rows.clear();
    for (const std::string& row : icon.pixels) icon.art.rows.push_back(row.c_str());
    set.icons.push_back(&icon.art);
  }
  PmRegisterResources(set);
}

}  // namespace dialog
