// The program: one optional argument, the file to load at start-up.
#include <cstring>

#include "app/hex_app.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "search/search_state.h"

int main(int argc, char** argv) {
  if (argc == 1) {
    startupFileName[0] = '\0';
  } else if (std::strlen(argv[1]) < sizeof startupFileName) {
    std::strcpy(startupFileName, argv[1]);
  } else {
    // Too long to hold: the start-up load reports it rather than open a cut name.
    std::memcpy(startupFileName, argv[1], sizeof startupFileName - 1);
    startupFileName[sizeof startupFileName - 1] = '\0';
    startupFileNameTooLong = 1;
  }
  unsavedChanges = 0;
  searchRunning = 0;
  HexApp app;
  app.run();
  return 0;
}
