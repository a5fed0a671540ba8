// Icon files: the directory of entries, BMP-in-ICO and PNG-in-ICO pictures.
#include "platform/window/icon_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace window {

namespace {

// Little-endian, like read32 below. Neither checks the range, so the caller must first make sure
// that every byte it asks for lies inside b.
uint32_t read16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened before the shift: as a promoted int, a value of 0x80 or more would be
  // shifted into the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

struct Entry {
  LONG cx, cy;
  // The hot spot has meaning for type 2 files only; for type 1 the same directory words hold
  // something else, and bits is taken from one of them.
  uint32_t bits, size, offset, hotX, hotY;
};

// Closer to 32x32 first, then more colours.
bool better(const Entry& a, const Entry& b) {
  // 16x16 and 48x48 both score 32, so the colour depth decides between them; 256x256 scores 448
  // and loses to either.
  long da = std::labs(a.cx - 32) + std::labs(a.cy - 32), db = std::labs(b.cx - 32) + std::labs(b.cy - 32);
  if (da != db) return da < db;
  return a.bits > b.bits;
}

// The read position handed to libpng through its io pointer; at never exceeds size.
struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // Since at never passes size, the subtraction cannot wrap. png_error does not return: it ends in
  // pngFailed, which jumps back to the setjmp in decodePng.
  if (n > src->size - src->at) png_error(png, "truncated");
  std::memcpy(out, src->data + src->at, n);
  src->at += n;
}

// A broken picture is an answer, not news: no message on stderr.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Returning lets libpng carry on after a warning; only errors end the decoding.
void pngWarned(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor lives between setjmp and it.
bool decodePng(const uint8_t* data, size_t size, IconPicture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source{data, size, 0};
  // Both vectors are held by pointers set before setjmp and not changed after it, so the pointers
  // are still valid after a jump and the deletes at the end serve success and failure alike.
  std::vector<uint8_t>* rgba = new std::vector<uint8_t>;
  std::vector<png_bytep>* rows = new std::vector<png_bytep>;
  png_uint_32 width = 0, height = 0;
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // Checked before anything is allocated from the file's numbers: the pixel buffer stays within
    // 1024 * 1024 * 4 bytes, 4 MiB.
    if (width > 0 && height > 0 && width <= 1024 && height <= 1024) {
      // These four settings bring every PNG colour type to 8-bit RGBA, with 0xFF where the picture
      // has no alpha. The buffer below counts on exactly 4 bytes per pixel, and
      // png_read_update_info must follow them to put them into effect.
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
      png_read_update_info(png, info);
      rgba->resize(static_cast<size_t>(width) * height * 4);
      // The row pointers point into rgba, which must not be resized from here on.
      for (png_uint_32 y = 0; y < height; ++y) rows->push_back(rgba->data() + static_cast<size_t>(y) * width * 4);
      png_read_image(png, rows->data());
      // Set only after the last call that can jump. A jump therefore finds ok still false, and
      // width and height, whose values would then be indeterminate, are not used.
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) {
    out.cx = static_cast<LONG>(width);
    out.cy = static_cast<LONG>(height);
    out.argb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
      const uint8_t* p = rgba->data() + i * 4;
      // RGBA bytes become one ARGB number: 10 20 30 FF (hex) gives 0xFF102030.
      out.argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  }
  delete rgba;
  delete rows;
  return ok;
}

// All offsets count from the start of the whole file, not of the entry. Once readBmpLayout has
// returned true, the colour rows lie inside the entry, and the mask rows do too if hasMask is set.
struct BmpLayout {
  int32_t cx = 0, cy = 0;
  uint32_t bits = 0;
  size_t palette = 0, paletteCount = 0;  // offset and number of BGRx entries
  size_t pixels = 0, stride = 0;         // colour rows, bottom first
  size_t mask = 0, maskStride = 0;       // AND mask rows, bottom first
  bool hasMask = false;
};

// A BMP without its file header: the info header, a palette, the colour rows and the AND mask.
bool readBmpLayout(const std::vector<uint8_t>& b, size_t at, size_t size, BmpLayout& l) {
  if (size < 40 || at + size > b.size()) return false;
  uint32_t headerSize = read32(b, at);
  l.cx = static_cast<int32_t>(read32(b, at + 4));
  // A 32x32 picture states a height of 64. Negative heights come out as zero or less and are
  // refused below.
  l.cy = static_cast<int32_t>(read32(b, at + 8)) / 2;  // colour rows and mask rows
  l.bits = read16(b, at + 14);
  uint32_t compression = read32(b, at + 16);
  uint32_t used = read32(b, at + 32);
  if (headerSize < 40 || headerSize > size || l.cx <= 0 || l.cy <= 0 || l.cx > 1024 || l.cy > 1024) return false;
  if (compression != 0 && !(compression == 3 && l.bits == 32)) return false;
  if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24 && l.bits != 32) return false;
  // A used count of 0 means the full palette, such as 16 entries for 4 bits; deeper pixels hold
  // their colours directly.
  l.paletteCount = l.bits <= 8 ? (used ? used : 1u << l.bits) : 0;
  if (l.paletteCount > 256) return false;
  l.palette = at + headerSize;
  l.pixels = l.palette + l.paletteCount * 4;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  l.stride = ((static_cast<size_t>(l.cx) * l.bits + 31) / 32) * 4;
  l.maskStride = ((static_cast<size_t>(l.cx) + 31) / 32) * 4;
  l.mask = l.pixels + l.stride * l.cy;
  if (l.mask > at + size) return false;
  // Cut-off colour rows refuse the picture, but a missing or short mask does not; applyBmpMask
  // then makes the pixels opaque.
  l.hasMask = l.mask + l.maskStride * l.cy <= at + size;
  return true;
}

// The colour rows into out (top row first); false for a palette index out of range.
bool readBmpColours(const std::vector<uint8_t>& b, const BmpLayout& l, IconPicture& out, bool& anyAlpha) {
  anyAlpha = false;
  for (int32_t row = 0; row < l.cy; ++row) {
    const uint8_t* line = b.data() + l.pixels + l.stride * row;
    uint32_t* dest = out.argb.data() + static_cast<size_t>(l.cy - 1 - row) * l.cx;
    for (int32_t x = 0; x < l.cx; ++x) {
      if (l.bits == 32) {
        const uint8_t* p = line + x * 4;
        dest[x] = (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
        anyAlpha = anyAlpha || p[3] != 0;
        continue;
      }
      const uint8_t* p;
      if (l.bits == 24) {
        p = line + x * 3;
      } else {
        size_t bitPos = static_cast<size_t>(x) * l.bits;
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 gives bitPos 8, so byte
        // 1 shifted by 4; x = 3 gives the same byte shifted by 0.
        uint32_t index = (line[bitPos / 8] >> (8 - l.bits - bitPos % 8)) & ((1u << l.bits) - 1);
        // A palette may be shorter than the bit depth allows, so an index can point past it.
        if (index >= l.paletteCount) return false;
        p = b.data() + l.palette + index * 4;
      }
      dest[x] = 0xFF000000 | (p[2] << 16) | (p[1] << 8) | p[0];
    }
  }
  return true;
}

// The AND mask makes pixels transparent, unless 32-bit pixels carry their own alpha.
void applyBmpMask(const std::vector<uint8_t>& b, const BmpLayout& l, bool anyAlpha, IconPicture& out) {
  if (l.bits == 32 && anyAlpha) return;
  if (!l.hasMask) {
    // Also rescues 32-bit pictures whose alpha is zero throughout, which would otherwise be
    // invisible.
    for (uint32_t& p : out.argb) p |= 0xFF000000;
    return;
  }
  for (int32_t row = 0; row < l.cy; ++row) {
    const uint8_t* line = b.data() + l.mask + l.maskStride * row;
    uint32_t* dest = out.argb.data() + static_cast<size_t>(l.cy - 1 - row) * l.cx;
    for (int32_t x = 0; x < l.cx; ++x) {
      bool transparent = (line[x / 8] >> (7 - x % 8)) & 1;
      dest[x] = transparent ? 0 : (dest[x] | 0xFF000000);
    }
  }
}

bool decodeBmp(const std::vector<uint8_t>& b, size_t at, size_t size, IconPicture& out) {
  BmpLayout layout;
  if (!readBmpLayout(b, at, size, layout)) return false;
  out.cx = layout.cx;
  out.cy = layout.cy;
  // The colour and mask steps write in place and rely on this size.
  out.argb.assign(static_cast<size_t>(layout.cx) * layout.cy, 0);
  bool anyAlpha;
  if (!readBmpColours(b, layout, out, anyAlpha)) return false;
  applyBmpMask(b, layout, anyAlpha, out);
  return true;
}

}  // namespace

bool decodeIconFile(const std::vector<uint8_t>& b, IconPicture& out) {
  if (b.size() < 6 || read16(b, 0) != 0) return false;
  uint32_t type = read16(b, 2), count = read16(b, 4);
  // The whole directory must be present before any entry is read: two entries need 6 + 32 = 38
  // bytes.
  if ((type != 1 && type != 2) || count == 0 || 6 + 16 * static_cast<size_t>(count) > b.size()) return false;
  bool found = false;
  Entry best{};
  for (uint32_t i = 0; i < count; ++i) {
    size_t at = 6 + 16 * static_cast<size_t>(i);
    // A width or height byte of 0 stands for 256, which does not fit in a byte.
    Entry e{b[at] ? b[at] : 256, b[at + 1] ? b[at + 1] : 256, type == 1 ? read16(b, at + 6) : 0, read32(b, at + 8),
            read32(b, at + 12), read16(b, at + 4), read16(b, at + 6)};
    // The offset is tested first so that the subtraction cannot wrap, and 8 bytes are needed for
    // the signature comparison below. A bad entry is skipped; the others still count.
    if (e.offset > b.size() || e.size > b.size() - e.offset || e.size < 8) continue;
    if (!found || better(e, best)) best = e;
    found = true;
  }
  if (!found) return false;
  static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The content decides the format, not the directory. Only the best entry is tried: if it fails
  // to decode, the file fails.
  bool ok = std::memcmp(b.data() + best.offset, pngSignature, 8) == 0
                ? decodePng(b.data() + best.offset, best.size, out)
                : decodeBmp(b, best.offset, best.size, out);
  if (!ok) return false;
  if (type == 2) {
    out.hotX = std::min<LONG>(static_cast<LONG>(best.hotX), out.cx - 1);
    // In a picture 32 high, 5 from the top becomes 26 from the bottom; 40 would give -9 and is
    // held at 0. The decoded size counts here, not the directory's.
    out.hotY = std::max<LONG>(out.cy - 1 - static_cast<LONG>(best.hotY), 0);  // the file counts from the top
  } else {
    out.hotX = out.cx / 2;
    out.hotY = out.cy / 2;
  }
  return true;
}

namespace {

// missing covers any failed open and lets readIconFile try the next place; refused ends its
// search.
enum class FileRead { read, missing, refused };

// The whole file, if it is a regular one of at most largest bytes. It is opened without
// waiting, so that a pipe or a device of that name cannot hold up the start.
FileRead readRegularFile(const std::string& path, size_t largest, std::vector<uint8_t>& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileRead::missing;
  struct stat st;
  // Asking the open descriptor rather than the path makes sure the answer is about the very file
  // that is read.
  bool sound = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
               static_cast<uintmax_t>(st.st_size) <= largest;
  size_t done = 0;
  if (sound) {
    bytes.resize(static_cast<size_t>(st.st_size));
    while (done < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // An error or an early end, as when the file shrinks meanwhile, leaves done short, and the
      // result is refused.
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return sound && done == bytes.size() ? FileRead::read : FileRead::refused;
}

}  // namespace

// The first place that can be opened decides, even if its file is then refused. bytes is
// meaningful only when the result is true.
bool readIconFile(const std::vector<std::string>& places, std::vector<uint8_t>& bytes) {
  constexpr size_t largest = 1 << 20;  // no icon is bigger; refuse to read a huge file
  for (const std::string& path : places) {
    if (path.empty()) continue;
    FileRead result = readRegularFile(path, largest, bytes);
    if (result != FileRead::missing) return result == FileRead::read;
  }
  return false;
}

}  // namespace window
