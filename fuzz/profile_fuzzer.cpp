// Any bytes at all, read as a profile file and as a bare body: no crash, no overrun, and a
// profile that reads back writes out as an image that reads back the same.
#include <cstdlib>

#include "platform/profile/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  profile::Applications profile;
  bool sound = profile::readProfileImage(data, size, profile);
  if (!sound && !profile.empty()) std::abort();

  profile::Applications body;
  if (profile::readProfileBody(data, size, body)) {
    std::vector<BYTE> image = profile::writeProfileImage(body);
    profile::Applications again;
    if (!profile::readProfileImage(image.data(), image.size(), again) || again != body) std::abort();
  }
  return 0;
}
