/*
 * Follows pictures from their text form to pixels on the desktop and out to PNG files. Bitmaps and
 * icons are registered under ids, loaded into handles, drawn through a window's HPS and compared
 * pixel by pixel. The desktop and the resource registry are shared by the whole process, so a test
 * that changes them must set them up again. Picture text, ARGB arrays and PNG data run from the
 * top row down, while desktop and framebuffer coordinates count y from the bottom.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gpi/png.h"
#include "platform/gpi/pointer.h"
#include "platform/pm.h"
#include "test_target.h"

namespace {

using gpitest::untouched;

constexpr HWND testWindow = 17;

// A 4x3 bitmap and a 3x2 icon with a transparent pixel, registered as the program does.
const PixelArt testBitmap{7001, 4, 3, 0, 0, {"C9A0", "FFFF", "0..E"}};
// After the id come width, height and the hot spot's x and y. Each character of a row is one
// pixel: a hex digit picks a palette colour and a dot is transparent.
const PixelArt testIcon{7002, 3, 2, 1, 0, {"C.9", "0F0"}};
// Runs during static initialisation. The registry hands back the very addresses given here, so the
// pictures must live as long as it is used.
const PmResourceRegistrar registrar(PmResourceSet{{}, {}, {}, {&testIcon}, {&testBitmap}});

class ImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpitest::resetDesktop(40, 30, untouched);
    gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, 40, 30}));
    hps = gpi::createWindowPS(testWindow);
  }
  void TearDown() override { gpi::destroyPS(hps); }
  HPS hps = NULLHANDLE;
};

TEST(ResourcesTest, RegistryFindsByIdAndLaterRegistrationsReplace) {
  EXPECT_EQ(PmFindBitmap(7001), &testBitmap);
  EXPECT_EQ(PmFindIcon(7002), &testIcon);
  EXPECT_EQ(PmFindIcon(7001), nullptr);
  EXPECT_EQ(PmFindDialog(7001), nullptr);
  // Static because the registry keeps pointing at it after the call that registers it.
  static const PixelArt replacement{7002, 1, 1, 0, 0, {"F"}};
  PmRegisterResources(PmResourceSet{{}, {}, {}, {&replacement}, {}});
  EXPECT_EQ(PmFindIcon(7002), &replacement);
  // Puts the 3x2 icon back, since other tests load id 7002 and expect its size and colours.
  PmRegisterResources(PmResourceSet{{}, {}, {}, {&testIcon}, {}});
  EXPECT_EQ(PmPaletteColor('0'), 0x000000u);
  EXPECT_EQ(PmPaletteColor('4'), 0x800000u);
  EXPECT_EQ(PmPaletteColor('7'), 0xCCCCCCu);
  EXPECT_EQ(PmPaletteColor('C'), 0xFF0000u);
  // Lower-case digits name the same colours as upper-case ones.
  EXPECT_EQ(PmPaletteColor('e'), 0xFFFF00u);
  EXPECT_EQ(PmPaletteColor('F'), 0xFFFFFFu);
}

TEST_F(ImagesTest, BitmapDrawsRowsFromTheTopAndSkipsTransparentPixels) {
  HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, 7001, 0, 0);
  ASSERT_NE(hbm, NULLHANDLE);
  // The point is the picture's bottom left corner, so the three rows land on y = 7, 6 and 5.
  POINTL at{5, 5};
  ASSERT_TRUE(WinDrawBitmap(hps, hbm, nullptr, &at, 0, 0, DBM_NORMAL));
  // The first text row is the top row of the picture.
  EXPECT_EQ(gpitest::pixelAt(5, 7), 0xFF0000u);
  EXPECT_EQ(gpitest::pixelAt(6, 7), 0x0000FFu);
  EXPECT_EQ(gpitest::pixelAt(7, 7), 0x00FF00u);
  EXPECT_EQ(gpitest::pixelAt(8, 7), 0x000000u);
  EXPECT_EQ(gpitest::pixelAt(5, 6), 0xFFFFFFu);
  EXPECT_EQ(gpitest::pixelAt(5, 5), 0x000000u);
  EXPECT_EQ(gpitest::pixelAt(6, 5), untouched);
  EXPECT_EQ(gpitest::pixelAt(8, 5), 0xFFFF00u);
  // Ten pixels are painted: 4 * 3 less the two transparent ones.
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 40, 30}, untouched), 40 * 30 - 10);
  EXPECT_TRUE(GpiDeleteBitmap(hbm));
  // The deleted handle is refused rather than drawn.
  EXPECT_FALSE(WinDrawBitmap(hps, hbm, nullptr, &at, 0, 0, DBM_NORMAL));
  EXPECT_EQ(GpiLoadBitmap(hps, NULLHANDLE, 4242, 0, 0), NULLHANDLE);
}

TEST_F(ImagesTest, StretchedBitmapFillsTheTargetRectangle) {
  HBITMAP hbm = GpiLoadBitmap(hps, NULLHANDLE, 7001, 0, 0);
  // With DBM_STRETCH the point argument is read as a whole RECTL, hence the cast below. Going from
  // 4x3 to 8x6 doubles both directions.
  RECTL to{0, 0, 8, 6};
  ASSERT_TRUE(WinDrawBitmap(hps, hbm, nullptr, reinterpret_cast<const POINTL*>(&to), 0, 0, DBM_STRETCH));
  // Every source pixel became 2x2.
  EXPECT_EQ(gpitest::countIs(RECTL{0, 4, 2, 6}, 0xFF0000), 4);
  EXPECT_EQ(gpitest::countIs(RECTL{6, 0, 8, 2}, 0xFFFF00), 4);
  // The two transparent pixels are stretched as well and leave 2 * 4 = 8 desktop pixels alone. The
  // other ten cover 40.
  EXPECT_EQ(gpitest::countIs(RECTL{2, 0, 6, 2}, untouched), 8);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 40, 30}, untouched), 40 * 30 - 40);
  // A part of the bitmap: its bottom right pixel only.
  RECTL part{3, 0, 4, 1};
  POINTL at{20, 20};
  WinDrawBitmap(hps, hbm, &part, &at, 0, 0, DBM_NORMAL);
  EXPECT_EQ(gpitest::pixelAt(20, 20), 0xFFFF00u);
  EXPECT_EQ(gpitest::pixelAt(21, 20), untouched);
  GpiDeleteBitmap(hbm);
}

TEST_F(ImagesTest, IconsBecomePointersWithTheirHotSpot) {
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 7002);
  ASSERT_NE(icon, NULLHANDLE);
  const gpi::PointerImage* image = gpi::pointerImage(icon);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->cx, 3);
  EXPECT_EQ(image->cy, 2);
  EXPECT_EQ(image->hotX, 1);
  EXPECT_EQ(image->hotY, 0);
  // Loading turns palette digits into 0xAARRGGBB words with full alpha, top row first.
  EXPECT_EQ(image->argb[0], 0xFFFF0000u);
  EXPECT_EQ(image->argb[1] >> 24, 0u);  // transparent
  // The position is the image's bottom left corner. The hot spot at x = 1 does not shift the
  // drawing: the red pixel appears at x = 10.
  ASSERT_TRUE(WinDrawPointer(hps, 10, 10, icon, DP_NORMAL));
  EXPECT_EQ(gpitest::pixelAt(10, 11), 0xFF0000u);
  EXPECT_EQ(gpitest::pixelAt(11, 11), untouched);
  EXPECT_EQ(gpitest::pixelAt(12, 11), 0x0000FFu);
  EXPECT_EQ(gpitest::pixelAt(11, 10), 0xFFFFFFu);
  // Halved for menus and title bars: every other pixel of every other row.
  HPOINTER big = gpi::createPointer(4, 2, 0, 0, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                                 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
  // The 4x2 image shrinks to 2x1: pixels 0 and 2 of the top row, red and blue, remain and the
  // black row drops out.
  ASSERT_TRUE(WinDrawPointer(hps, 20, 20, big, DP_MINI));
  EXPECT_EQ(gpitest::pixelAt(20, 20), 0xFF0000u);
  EXPECT_EQ(gpitest::pixelAt(21, 20), 0x0000FFu);
  EXPECT_EQ(gpitest::countIs(RECTL{18, 18, 26, 24}, untouched), 8 * 6 - 2);
  gpi::destroyPointer(big);
  EXPECT_TRUE(WinDestroyPointer(icon));
  EXPECT_EQ(gpi::pointerImage(icon), nullptr);
  EXPECT_FALSE(WinDrawPointer(hps, 10, 10, icon, DP_NORMAL));
  EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 4242), NULLHANDLE);
}

TEST_F(ImagesTest, PointersFromPixelsBlendTheirAlpha) {
  std::vector<uint32_t> argb{0x80FFFFFF, 0xFF00FF00, 0x00000000, 0xFF0000FF};
  HPOINTER p = gpi::createPointer(2, 2, 0, 1, argb);
  ASSERT_NE(p, NULLHANDLE);
  // A 2x2 pointer needs four pixels, so an array of three gives no handle.
  EXPECT_EQ(gpi::createPointer(2, 2, 0, 0, std::vector<uint32_t>(3)), NULLHANDLE);
  // Blending needs a known background: alpha 0x80 of white over black gives 0x80 in each channel.
  // The reset also forgets the window's place, so it is placed again for the same HPS.
  gpitest::resetDesktop(40, 30, 0x000000);
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, 40, 30}));
  WinDrawPointer(hps, 0, 0, p, DP_NORMAL);
  EXPECT_EQ(gpitest::pixelAt(0, 1), 0x808080u);  // half white over black
  EXPECT_EQ(gpitest::pixelAt(1, 1), 0x00FF00u);
  EXPECT_EQ(gpitest::pixelAt(0, 0), 0x000000u);
  EXPECT_EQ(gpitest::pixelAt(1, 0), 0x0000FFu);
  gpi::destroyPointer(p);
}

// Reads a PNG into 0x00RRGGBB words, top row first. On failure the result is empty and w and h
// keep their old values.
std::vector<uint32_t> readPng(const std::string& path, png_uint_32& w, png_uint_32& h) {
  std::vector<uint32_t> out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format: three bytes
  // per pixel here.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return out;
  w = image.width;
  h = image.height;
  for (size_t i = 0; i + 2 < buffer.size(); i += 3)
    out.push_back((uint32_t(buffer[i]) << 16) | (uint32_t(buffer[i + 1]) << 8) | buffer[i + 2]);
  return out;
}

TEST(PngTest, WritesTheAreaTopRowFirst) {
  gpi::Framebuffer fb;
  fb.resize(3, 2);
  fb.row(0)[0] = 0x010203;  // bottom left
  fb.row(1)[2] = 0xA0B0C0;  // top right
  // The process id keeps test runs that go on at the same time from sharing a file.
  std::string path = ::testing::TempDir() + "gpi_png_test_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(gpi::writePng(path.c_str(), fb, nullptr));
  png_uint_32 w = 0, h = 0;
  std::vector<uint32_t> pixels = readPng(path, w, h);
  ASSERT_EQ(w, 3u);
  ASSERT_EQ(h, 2u);
  // Index 2 ends the file's first row, the framebuffer's row 1; index 3 starts the next one, its
  // row 0.
  EXPECT_EQ(pixels[2], 0xA0B0C0u);
  EXPECT_EQ(pixels[3], 0x010203u);
  // Clipped to the 3x2 picture this leaves x = 2, y = 1, a single pixel. A rectangle wholly
  // outside leaves nothing and fails.
  RECTL corner{2, 1, 9, 9};
  ASSERT_TRUE(gpi::writePng(path.c_str(), fb, &corner));
  pixels = readPng(path, w, h);
  ASSERT_EQ(w * h, 1u);
  EXPECT_EQ(pixels[0], 0xA0B0C0u);
  RECTL outside{5, 5, 9, 9};
  EXPECT_FALSE(gpi::writePng(path.c_str(), fb, &outside));
  EXPECT_FALSE(gpi::writePng("/nonexistent-dir/x.png", fb, nullptr));
  std::remove(path.c_str());
}

// An icon keeps its transparency: each pixel's alpha comes back as written, rows from the top.
TEST(PngTest, AnRgbaPictureKeepsItsAlpha) {
  // The word 0x01020304 has alpha 1 but a colour of its own, which would be lost if colours were
  // multiplied by alpha on the way.
  const std::vector<uint32_t> argb = {0x00000000, 0xFF102030, 0x80FFFFFF, 0xFFA0B0C0, 0x01020304, 0xFE000000};
  std::string path = ::testing::TempDir() + "gpi_rgba_png_test_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(gpi::writeRgbaPng(path.c_str(), argb.data(), 3, 2));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Until it is overwritten below, format describes what the file holds.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA);
  image.format = PNG_FORMAT_BGRA;  // little-endian words of 0xAARRGGBB
  std::vector<uint32_t> back(6);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(back, argb);
  EXPECT_FALSE(gpi::writeRgbaPng(path.c_str(), argb.data(), 0, 2));
  EXPECT_FALSE(gpi::writeRgbaPng("/nonexistent-dir/x.png", argb.data(), 3, 2));
  std::remove(path.c_str());
}

}  // namespace
