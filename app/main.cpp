// The program: one optional argument, the file to load at start-up.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/hex_app.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "search/search_state.h"

namespace {

// A relative name is taken against the current directory now, so that the recent-file list
// holds a path that still names the file when the program is started elsewhere.
std::string absoluteName(const char* name) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(name, error);
  if (error) return name;
  return full.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    startupFileName[0] = '\0';
  } else {
    const std::string name = absoluteName(argv[1]);
    if (name.size() < sizeof startupFileName) {
      std::strcpy(startupFileName, name.c_str());
    } else {
      // Too long to hold: the start-up load reports it rather than open a cut name.
      std::memcpy(startupFileName, name.data(), sizeof startupFileName - 1);
      startupFileName[sizeof startupFileName - 1] = '\0';
      startupFileNameTooLong = 1;
    }
  }
  unsavedChanges = 0;
  searchRunning = 0;
  HexApp app;
  app.run();
  return 0;
}
