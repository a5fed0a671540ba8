// The profile file, all numbers little-endian 32-bit:
//
//   header (20 bytes)
//     0   8  magic "VXPROF\r\n"
//     8   4  version, 1
//     12  4  length of the body in bytes: exactly what follows the header
//     16  4  CRC-32 of the body
//   body
//     application count
//     per application: name length, name bytes, key count,
//       per key: name length, name bytes, value length, value bytes
//
// Names are at least one byte long, hold no NUL and are unique among their siblings; an
// application has at least one key; nothing follows the last application. A file that
// breaks any of this, or is cut short, reads as a profile without keys: a broken profile
// costs the settings, never the program.
#include "platform/profile/image.h"

#include <cstring>

namespace profile {
namespace {

// Reads forward through a block and refuses to step past its end.
class Cursor {
public:
  Cursor(const BYTE* data, size_t size) : next(data), left(size) {}

  bool take32(uint32_t& value) {
    if (left < 4) return false;
    value = uint32_t(next[0]) | uint32_t(next[1]) << 8 | uint32_t(next[2]) << 16 | uint32_t(next[3]) << 24;
    next += 4;
    left -= 4;
    return true;
  }

  bool takeBytes(uint32_t count, const BYTE*& start) {
    if (count > left) return false;
    start = next;
    next += count;
    left -= count;
    return true;
  }

  bool takeName(std::string& name) {
    uint32_t length;
    const BYTE* start;
    if (!take32(length) || length == 0 || !takeBytes(length, start)) return false;
    if (std::memchr(start, 0, length)) return false;
    name.assign(reinterpret_cast<const char*>(start), length);
    return true;
  }

  bool atEnd() const { return left == 0; }

private:
  const BYTE* next;
  size_t left;
};

bool readKeys(Cursor& cursor, Keys& keys) {
  uint32_t count;
  if (!cursor.take32(count) || count == 0) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    uint32_t length;
    const BYTE* start;
    if (!cursor.takeName(name) || !cursor.take32(length) || !cursor.takeBytes(length, start)) return false;
    if (!keys.emplace(std::move(name), Value(start, start + length)).second) return false;
  }
  return true;
}

}  // namespace

bool readProfileBody(const BYTE* data, size_t size, Applications& profile) {
  profile.clear();
  Cursor cursor(data, size);
  uint32_t count;
  bool sound = cursor.take32(count);
  for (uint32_t i = 0; sound && i < count; ++i) {
    std::string name;
    Keys keys;
    sound = cursor.takeName(name) && readKeys(cursor, keys) && profile.emplace(std::move(name), std::move(keys)).second;
  }
  if (sound && cursor.atEnd()) return true;
  profile.clear();
  return false;
}

bool readProfileImage(const BYTE* data, size_t size, Applications& profile) {
  profile.clear();
  Cursor cursor(data, size);
  const BYTE* start;
  uint32_t fileVersion, bodyLength, bodyChecksum;
  if (!cursor.takeBytes(sizeof profileMagic, start) || std::memcmp(start, profileMagic, sizeof profileMagic) != 0) return false;
  if (!cursor.take32(fileVersion) || fileVersion != profileVersion) return false;
  if (!cursor.take32(bodyLength) || !cursor.take32(bodyChecksum)) return false;
  if (bodyLength != size - profileHeaderSize) return false;
  const BYTE* body = data + profileHeaderSize;
  if (checksum(body, bodyLength) != bodyChecksum) return false;
  return readProfileBody(body, bodyLength, profile);
}

}  // namespace profile
