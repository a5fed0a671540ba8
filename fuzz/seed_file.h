// Writes one seed of a fuzz target's corpus, for the seed writers.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// True when the file at path now holds exactly these bytes.
inline bool writeSeed(const std::string& path, const void* bytes, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

template <typename Bytes>
bool writeSeed(const std::string& path, const Bytes& bytes) {
  return writeSeed(path, bytes.data(), bytes.size());
}
