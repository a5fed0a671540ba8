// Writes the layout described at the top of reader.cpp.
#include "platform/profile/image.h"

namespace profile {
namespace {

// Low byte first whatever the host's byte order: 20 becomes 14 00 00 00 in hex.
void put32(std::vector<BYTE>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(BYTE(value >> shift));
}

// The length goes first because names and values carry no terminator; an empty value is just four
// zero bytes.
void putBytes(std::vector<BYTE>& out, const void* data, size_t size) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  put32(out, uint32_t(size));
  out.insert(out.end(), bytes, bytes + size);
}

// Overwrites four bytes that must already be in out; it never grows the vector.
void setAt(std::vector<BYTE>& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = BYTE(value >> (8 * i));
}

}  // namespace

std::vector<BYTE> writeProfileImage(const Applications& profile) {
  std::vector<BYTE> out(profileMagic, profileMagic + sizeof profileMagic);
  put32(out, profileVersion);
  put32(out, 0);  // body length, filled in below
  put32(out, 0);  // checksum, filled in below
  put32(out, uint32_t(profile.size()));
  for (const auto& [application, keys] : profile) {
    putBytes(out, application.data(), application.size());
    // Must not be 0: readKeys refuses an application without keys, and the whole profile would
    // then read as empty.
    put32(out, uint32_t(keys.size()));
    for (const auto& [key, value] : keys) {
      putBytes(out, key.data(), key.size());
      putBytes(out, value.data(), value.size());
    }
  }
  // Offset 12 follows the magic (8) and version (4). An empty profile has a 4-byte body, the zero
  // application count.
  setAt(out, 12, uint32_t(out.size() - profileHeaderSize));
  setAt(out, 16, checksum(out.data() + profileHeaderSize, out.size() - profileHeaderSize));
  return out;
}

}  // namespace profile
