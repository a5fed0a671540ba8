// profile_seeds DIR: writes sound profile images into DIR, the fuzzer's starting corpus.
#include <cstdio>
#include <string>

#include "fuzz/seed_file.h"
#include "platform/profile/image.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: profile_seeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  profile::Applications settings;
  for (const char* key : {"ENDESAVE", "WINDOWX", "WINDOWY", "WINDOWCX", "WINDOWCY"})
    settings["VELOX"][key] = profile::Value{1, 0, 0, 0};
  // A value of 256 bytes has a length that no longer fits in one byte, unlike the four-byte values
  // above.
  for (const char* key : {"DATEI1", "DATEI2", "DATEI3"}) settings["VELOX"][key] = profile::Value(256, 'a');
  // Values of zero, one and two bytes, spread over two applications, cover the short end.
  profile::Applications two;
  two["A"]["k"] = profile::Value{};
  two["B"]["x"] = profile::Value{9};
  two["B"]["y"] = profile::Value{8, 7};

  std::vector<BYTE> settingsImage = profile::writeProfileImage(settings);
  std::vector<BYTE> twoImage = profile::writeProfileImage(two);
  // Cutting off the header leaves a bare body, the form that the fuzzer's second read,
  // readProfileBody, takes.
  std::vector<BYTE> twoBody(twoImage.begin() + profile::profileHeaderSize, twoImage.end());
  // The chain stops at the first seed that fails, so later ones are then not written.
  bool ok = writeSeed(dir + "/settings", settingsImage) && writeSeed(dir + "/two", twoImage) &&
            writeSeed(dir + "/two-body", twoBody) && writeSeed(dir + "/empty", profile::writeProfileImage({}));
  return ok ? 0 : 1;
}
