// The main frame's place and size on the desktop, as a value that tests compare and print.
#pragma once

#include <ostream>

#include "tests/support/program_harness.h"

namespace harness {

struct Placement {
  LONG x = 0, y = 0, cx = 0, cy = 0;
  bool operator==(const Placement&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placement& p) {
  return out << p.x << "," << p.y << " " << p.cx << "x" << p.cy;
}

// For the drive function: where the frame stands now.
inline Placement framePlacement() {
  SWP position{};
  WinQueryWindowPos(frame(), &position);
  return Placement{position.x, position.y, position.cx, position.cy};
}

}  // namespace harness
