// Renders the program's own icon (resource iconProgram, 32x32 pixel art) as the PNG files of a
// desktop icon theme: render_icon FOLDER SIZE... writes FOLDER/SIZExSIZE/apps/velox.png for
// each size. Run at build time. A size that is a whole multiple of 32 repeats each pixel; any
// other size averages the part of the picture each new pixel covers, transparency included.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gpi/png.h"
#include "platform/gpi/pointer.h"
#include "platform/pmres.h"
#include "resources/ids.h"

namespace {

// How much of each source pixel (of count) the new pixel at of size covers, along one axis.
std::vector<double> coverage(int count, int size, int at) {
  std::vector<double> weights(static_cast<size_t>(count), 0.0);
  const double from = double(at) * count / size, to = double(at + 1) * count / size;
  for (int i = static_cast<int>(std::floor(from)); i < count && i < to; ++i)
    weights[static_cast<size_t>(i)] = std::min(to, double(i + 1)) - std::max(from, double(i));
  return weights;
}

// The picture at size x size, averaged with each colour weighted by its opacity.
std::vector<uint32_t> scaled(const std::vector<uint32_t>& argb, int cx, int cy, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    const std::vector<double> wy = coverage(cy, size, y);
    for (int x = 0; x < size; ++x) {
      const std::vector<double> wx = coverage(cx, size, x);
      double a = 0, r = 0, g = 0, b = 0, area = 0;
      for (int sy = 0; sy < cy; ++sy) {
        for (int sx = 0; sx < cx; ++sx) {
          const double w = wy[static_cast<size_t>(sy)] * wx[static_cast<size_t>(sx)];
          if (w == 0) continue;
          const uint32_t p = argb[static_cast<size_t>(sy) * cx + sx];
          const double alpha = (p >> 24) / 255.0;
          area += w;
          a += w * alpha;
          r += w * alpha * ((p >> 16) & 0xFF);
          g += w * alpha * ((p >> 8) & 0xFF);
          b += w * alpha * (p & 0xFF);
        }
      }
      uint32_t pixel = 0;
      if (a > 0) {
        auto channel = [&](double sum) { return static_cast<uint32_t>(std::lround(sum / a)); };
        pixel = (static_cast<uint32_t>(std::lround(255 * a / area)) << 24) | (channel(r) << 16) | (channel(g) << 8) |
                channel(b);
      }
      out[static_cast<size_t>(y) * size + x] = pixel;
    }
  }
  return out;
}

bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_icon FOLDER SIZE...\n");
    return 2;
  }
  const PixelArt* icon = PmFindIcon(iconProgram);
  if (!icon || icon->cx <= 0 || icon->cy <= 0) {
    std::fprintf(stderr, "render_icon: the program's icon is not among its resources\n");
    return 1;
  }
  const std::vector<uint32_t> argb = gpi::pixelArtToArgb(*icon);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "render_icon: %s is not a size\n", argv[i]);
      return 2;
    }
    const std::string folder = std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + "/apps";
    const std::string path = folder + "/velox.png";
    const std::vector<uint32_t> picture = scaled(argb, icon->cx, icon->cy, size);
    if (!makeFolders(folder) || !gpi::writeRgbaPng(path.c_str(), picture.data(), size, size)) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
