// A run of pixels of one colour at the speed of memset: wchar_t is 32 bits here, so the C
// library's wmemset fills pixels with the same wide stores memset uses, where a loop of
// 32-bit stores (or memcpy from pixels just written, which reads them again) runs slower.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace gpi {

inline void fillPixels(uint32_t* p, size_t count, uint32_t rgb) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(rgb), count);
}

}  // namespace gpi
