// The editor as it runs in its real window, which on SIGUSR1 also writes the desktop's
// framebuffer as a PNG to the path in VELOX_FRAMEBUFFER_PNG: the picture the window should
// show, for a test to compare with a screenshot of the window.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/gpi/png.h"
#include "platform/gpi/surface.h"

int veloxMain(int argc, char** argv);

namespace {

std::atomic<bool> dumpRequested{false};

extern "C" void requestDump(int) { dumpRequested = true; }

// Written beside the target and renamed over it, so a reader never sees half a file.
void dumpFramebuffer(const std::string& path) {
  const std::string partial = path + ".part";
  bool written;
  {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    written = gpi::writePng(partial.c_str(), fb, nullptr);
  }
  if (!written || std::rename(partial.c_str(), path.c_str()) != 0)
    std::fprintf(stderr, "framebuffer_dump: cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const char* target = std::getenv("VELOX_FRAMEBUFFER_PNG");
  const std::string path = target && *target ? target : "framebuffer.png";
  std::signal(SIGUSR1, requestDump);
  std::atomic<bool> ended{false};
  std::thread watcher([&] {
    while (!ended) {
      if (dumpRequested.exchange(false)) dumpFramebuffer(path);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const int status = veloxMain(argc, argv);
  ended = true;
  watcher.join();
  return status;
}
