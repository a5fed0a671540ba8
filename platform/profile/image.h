// A profile in memory and its file image.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/pmtypes.h"

namespace profile {

// The layout is described at the top of reader.cpp.
inline constexpr char profileMagic[8] = {'V', 'X', 'P', 'R', 'O', 'F', '\r', '\n'};
inline constexpr uint32_t profileVersion = 1;
inline constexpr size_t profileHeaderSize = 20;

using Value = std::vector<BYTE>;
using Keys = std::map<std::string, Value>;
using Applications = std::map<std::string, Keys>;  // never holds an application without keys

// Fills profile from the image; false (and an empty profile) for anything but a sound image.
bool readProfileImage(const BYTE* data, size_t size, Applications& profile);

// The body alone, without header and checksum (the fuzzer reaches it directly).
bool readProfileBody(const BYTE* data, size_t size, Applications& profile);

std::vector<BYTE> writeProfileImage(const Applications& profile);

// CRC-32 as in zlib and PNG.
uint32_t checksum(const BYTE* data, size_t size);

}  // namespace profile
