// The pixels as a present reads them: a fill the framebuffer held back is written out. A
// paint's figure includes it, or the paint would leave part of its work to the next reader.
#pragma once

#include <mutex>

#include "platform/gpi/surface.h"

namespace bench {

inline void settleFramebuffer() {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  fb.settle();
}

}  // namespace bench
