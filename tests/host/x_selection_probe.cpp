// Holds the X clipboard with the text of its argument through the host's own selection owner,
// then keeps its first thread away from any event loop (blocked on its input) until the input
// ends: whatever other programs get meanwhile, the owner's thread alone served. Says "owned"
// once it holds the clipboard; at the end "still owner" or "lost".
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host/sdl/x_selection.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::unique_ptr<sdl::XSelection> owner = sdl::XSelection::open();
  if (!owner) {
    std::fprintf(stderr, "no X display\n");
    return 3;
  }
  if (!owner->own(argv[1])) {
    std::fprintf(stderr, "the server did not make us the owner\n");
    return 4;
  }
  std::printf("owned\n");
  std::fflush(stdout);
  char ignored;
  while (read(STDIN_FILENO, &ignored, 1) > 0) {
  }
  std::string text;
  std::printf(owner->ownedText(text) ? "still owner\n" : "lost\n");
  return 0;
}
