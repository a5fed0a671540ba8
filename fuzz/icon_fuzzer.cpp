// Any bytes at all as the pointer file: written to disk and read back the way the program reads
// "mpoint.ico" at every start, then decoded. No crash, no overrun, and a picture that decodes
// is no larger than its bytes can describe, with its hot spot inside it. The mutator mends the
// chunk checksums of PNG pictures, so that libpng looks past them into the picture.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <zlib.h>

#include "platform/window/icon_file.h"

namespace {

std::string iconDir, iconPath;

void removeIconFile() {
  std::remove(iconPath.c_str());
  rmdir(iconDir.c_str());
}

void writeFile(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(iconPath.c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool pngSignatureAt(const uint8_t* data, size_t size, size_t at) {
  return at + 8 <= size && std::memcmp(data + at, pngSignature, 8) == 0;
}

bool holdsPngSignature(const std::vector<uint8_t>& b) {
  for (size_t at = 0; at + 8 <= b.size(); ++at)
    if (pngSignatureAt(b.data(), b.size(), at)) return true;
  return false;
}

uint32_t readBigEndian32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Each chunk after a PNG signature: length, type, data and the CRC of type and data.
void mendPngChecksums(uint8_t* data, size_t size) {
  for (size_t start = 0; start < size; ++start) {
    if (!pngSignatureAt(data, size, start)) continue;
    size_t at = start + 8;
    while (at + 12 <= size) {
      uint32_t length = readBigEndian32(data + at);
      if (length > size - at - 12) break;
      uint32_t crc = static_cast<uint32_t>(crc32(0, data + at + 4, length + 4));
      uint8_t* out = data + at + 8 + length;
      for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
      at += 12 + length;
    }
  }
}

// A BMP picture spends at least one bit on each pixel, after the 6-byte file header, one
// 16-byte entry and its 40-byte info header. Deflate packs at most 1032 bytes into one, so a
// PNG picture of one bit per pixel still needs a byte of the file for every 8256 pixels.
size_t mostPixels(const std::vector<uint8_t>& b) {
  if (holdsPngSignature(b)) return b.size() * 8 * 1032;
  return b.size() < 62 ? 0 : (b.size() - 62) * 8;
}

void checkPicture(const std::vector<uint8_t>& bytes, const window::IconPicture& p) {
  if (p.cx <= 0 || p.cy <= 0 || p.cx > 1024 || p.cy > 1024) std::abort();
  size_t pixels = static_cast<size_t>(p.cx) * static_cast<size_t>(p.cy);
  if (p.argb.size() != pixels || pixels > mostPixels(bytes)) std::abort();
  if (p.hotX < 0 || p.hotX >= p.cx || p.hotY < 0 || p.hotY >= p.cy) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/velox-icon-fuzz-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  iconDir = dir;
  iconPath = iconDir + "/mpoint.ico";
  std::atexit(removeIconFile);
  return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  mendPngChecksums(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFile(data, size);
  std::vector<uint8_t> bytes;
  if (!window::readIconFile({iconPath}, bytes)) {
    if (size <= (1u << 20)) std::abort();  // a file of icon size is always read
    return 0;
  }
  if (bytes.size() != size || (size > 0 && std::memcmp(bytes.data(), data, size) != 0)) std::abort();

  window::IconPicture picture;
  if (window::decodeIconFile(bytes, picture)) checkPicture(bytes, picture);
  return 0;
}
