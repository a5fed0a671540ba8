// A desktop-sized window full of dump rows, drawn the way the view draws them: per row the
// address, one call per byte and per extra blank, the blanks, the character column, all in
// the fixed face with BM_OVERPAINT; once on the whole window and once clipped to the strip a
// one-row scroll uncovers. Each is paired with a memset of the same framebuffer, its floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/support/paired.h"
#include "bench/support/settle.h"
#include "platform/gpi/surface.h"
#include "platform/pm.h"

namespace {

constexpr HWND testWindow = 3;
constexpr LONG kCx = 1920, kCy = 1080;

bool wholeDesktop(HWND, gpi::DrawTarget& target) {
  target = gpi::DrawTarget{0, 0, Region(RECTL{0, 0, kCx, kCy})};
  return true;
}

// A window PS, or with strip a paint PS clipped to it (window coordinates).
HPS setUp(const RECTL* strip = nullptr) {
  gpi::Framebuffer& fb = gpi::desktop();
  {
    std::lock_guard<std::mutex> guard(fb.lock);
    fb.resize(kCx, kCy);
  }
  gpi::setTargetResolver(wholeDesktop);
  HPS hps = strip ? gpi::createPaintPS(testWindow, Region(*strip)) : gpi::createWindowPS(testWindow);
  FATTRS attrs{};
  attrs.usRecordLength = sizeof attrs;
  std::strcpy(attrs.szFacename, "System VIO");
  attrs.lMaxBaselineExt = 16;
  attrs.lAveCharWidth = 8;
  GpiCreateLogFont(hps, nullptr, 1, &attrs);
  GpiSetCharSet(hps, 1);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  return hps;
}

void drawRows(HPS hps, const unsigned char* data) {
  char text[16];
  const LONG rowHeight = 18;
  unsigned offset = 0;
  for (LONG y = kCy - 2 * rowHeight; y > 1; y -= rowHeight, offset += 16) {
    GpiSetColor(hps, CLR_DARKGREEN);
    std::snprintf(text, sizeof text, "%08X ", offset);
    POINTL at{0, y};
    GpiCharStringAt(hps, &at, 9, text);
    GpiSetColor(hps, CLR_BLACK);
    for (int i = 0; i < 16; ++i) {
      if (i == 4 || i == 8 || i == 12) GpiCharString(hps, 1, " ");
      std::snprintf(text, sizeof text, " %02X", data[(offset + i) & 0xFFF]);
      GpiCharString(hps, 3, text);
    }
    GpiCharString(hps, 2, "  ");
    GpiSetColor(hps, CLR_DARKRED);
    GpiCharString(hps, 16, reinterpret_cast<const char*>(data + (offset & 0xFFF)));
  }
}

unsigned char* sampleData() {
  static unsigned char data[4096 + 16];
  for (unsigned i = 0; i < sizeof data; ++i) data[i] = static_cast<unsigned char>(i * 7 + (i >> 4));
  return data;
}

// The floor: every pixel of the framebuffer written once.
void memsetFramebuffer() {
  static int value = 0;
  gpi::Framebuffer& fb = gpi::desktop();
  std::memset(fb.memory().data(), value++ & 0xFF, fb.memory().size_bytes());
  benchmark::DoNotOptimize(fb.memory().data());
}

void BM_DumpTextRows(benchmark::State& state) {
  HPS hps = setUp();
  const unsigned char* data = sampleData();
  bench::paired(state, memsetFramebuffer, [&] {
    drawRows(hps, data);
    bench::settleFramebuffer();
    benchmark::DoNotOptimize(gpi::desktop().memory().data());
  });
  gpi::destroyPS(hps);
}
BENCHMARK(BM_DumpTextRows)->Unit(benchmark::kMicrosecond);

// The whole paint: erase, the white box over the window, then the rows.
void paintAll(HPS hps, const unsigned char* data) {
  GpiSetColor(hps, CLR_WHITE);
  GpiErase(hps);
  POINTL origin{0, 0}, corner{kCx, kCy};
  GpiMove(hps, &origin);
  GpiBox(hps, DRO_FILL, &corner, 0, 0);
  drawRows(hps, data);
}

void BM_DumpFullPaint(benchmark::State& state) {
  HPS hps = setUp();
  const unsigned char* data = sampleData();
  bench::paired(state, memsetFramebuffer, [&] {
    paintAll(hps, data);
    bench::settleFramebuffer();
    benchmark::DoNotOptimize(gpi::desktop().memory().data());
  });
  gpi::destroyPS(hps);
}
BENCHMARK(BM_DumpFullPaint)->Unit(benchmark::kMicrosecond);

// The same paint after a scroll by one row: every call is issued, but the PS is clipped to
// the 18-pixel strip the scroll uncovered at the bottom.
void BM_DumpStripPaint(benchmark::State& state) {
  const RECTL strip{0, 0, kCx, 18};
  HPS hps = setUp(&strip);
  const unsigned char* data = sampleData();
  bench::paired(state, memsetFramebuffer, [&] {
    paintAll(hps, data);
    bench::settleFramebuffer();
    benchmark::DoNotOptimize(gpi::desktop().memory().data());
  });
  gpi::destroyPS(hps);
}
BENCHMARK(BM_DumpStripPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
