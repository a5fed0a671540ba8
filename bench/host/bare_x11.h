// The floor of a presented frame: a bare Xlib client on the same X server doing the least
// that frame needs of the server, in a window of its own beside the program's: a put of the
// changed rectangle from shared memory (a plain put when the server has no MIT-SHM), for a
// scroll a copy of the moved area first, and one round trip at the end.
#pragma once

#include <memory>

namespace bench {

class BareWindow {
 public:
  BareWindow();
  ~BareWindow();
  // A cx x cy window at (x, y) of the root, with a picture of its size; false when the
  // display, the room on its screen or the window cannot be had.
  bool open(int x, int y, int cx, int cy);
  bool sharesMemory() const;
  char* pixels() const;  // cx x cy pixels of 32 bits, rows from the top
  // The rectangle (from the top left) put, and the round trip.
  void put(int x, int y, int cx, int cy);
  // The area below the top `by` rows moved up by that much, the uncovered strip at the bottom
  // put, and the round trip.
  void scrollUp(int by);

 private:
  struct State;  // Xlib's names stay out of the benchmarks, which have a Region of their own
  std::unique_ptr<State> state;
};

}  // namespace bench
