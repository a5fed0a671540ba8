// Icon files for WinLoadFileIcon: the .ico and .cur layouts with BMP and PNG pictures.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gpi/png.h"
#include "platform/gpi/pointer.h"
#include "platform/window/icon_file.h"
#include "tests/window/fixture.h"

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// An icon file of one entry around the picture bytes.
std::vector<uint8_t> iconFile(uint16_t type, uint8_t cx, uint8_t cy, uint16_t hotX, uint16_t hotY,
                              const std::vector<uint8_t>& picture) {
  std::vector<uint8_t> b;
  put16(b, 0);
  put16(b, type);
  put16(b, 1);
  b.push_back(cx);
  b.push_back(cy);
  b.push_back(0);
  b.push_back(0);
  put16(b, hotX);
  put16(b, hotY);
  put32(b, static_cast<uint32_t>(picture.size()));
  put32(b, 22);
  b.insert(b.end(), picture.begin(), picture.end());
  return b;
}

std::vector<uint8_t> bmpHeader(int32_t cx, int32_t cy, uint16_t bits, uint32_t colours) {
  std::vector<uint8_t> b;
  put32(b, 40);
  put32(b, static_cast<uint32_t>(cx));
  put32(b, static_cast<uint32_t>(cy * 2));
  put16(b, 1);
  put16(b, bits);
  for (int i = 0; i < 3; ++i) put32(b, 0);  // compression, image size, x resolution
  put32(b, 0);                              // y resolution
  put32(b, colours);
  put32(b, 0);
  return b;
}

// A 4x2 picture of 4 bits per pixel: bottom row red, green, blue, white; top row all red,
// but its last pixel masked out.
std::vector<uint8_t> fourBitPicture() {
  std::vector<uint8_t> b = bmpHeader(4, 2, 4, 4);
  for (uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}) put32(b, rgb);  // stored B, G, R, 0
  // Colour rows, bottom first, 4 bytes each.
  for (uint8_t v : {0x01, 0x23, 0, 0}) b.push_back(v);
  for (uint8_t v : {0x00, 0x00, 0, 0}) b.push_back(v);
  // Mask rows, bottom first: the top row's fourth pixel is transparent.
  for (uint8_t v : {0x00, 0, 0, 0}) b.push_back(v);
  for (uint8_t v : {0x10, 0, 0, 0}) b.push_back(v);
  return b;
}

TEST(IconFiles, FourBitPictureWithMask) {
  window::IconPicture p;
  ASSERT_TRUE(window::decodeIconFile(iconFile(1, 4, 2, 1, 4, fourBitPicture()), p));
  ASSERT_EQ(p.cx, 4);
  ASSERT_EQ(p.cy, 2);
  // Rows from the top.
  EXPECT_EQ(p.argb[0], 0xFFFF0000u);
  EXPECT_EQ(p.argb[3], 0x00000000u);  // masked out
  EXPECT_EQ(p.argb[4], 0xFFFF0000u);
  EXPECT_EQ(p.argb[5], 0xFF00FF00u);
  EXPECT_EQ(p.argb[6], 0xFF0000FFu);
  EXPECT_EQ(p.argb[7], 0xFFFFFFFFu);
  EXPECT_EQ(p.hotX, 2);  // an icon's hot spot is its centre
  EXPECT_EQ(p.hotY, 1);
}

TEST(IconFiles, CursorGivesItsHotSpotAnd32BitAlphaIsKept) {
  std::vector<uint8_t> b = bmpHeader(2, 2, 32, 0);
  for (uint32_t argb : {0x80112233u, 0xFF445566u, 0x00000000u, 0xFFFFFFFFu}) put32(b, argb);  // BGRA bytes
  for (int row = 0; row < 2; ++row) put32(b, 0);  // mask, ignored: the pixels carry alpha
  window::IconPicture p;
  ASSERT_TRUE(window::decodeIconFile(iconFile(2, 2, 2, 1, 0, b), p));
  EXPECT_EQ(p.argb[2], 0x80112233u);  // bottom row comes last
  EXPECT_EQ(p.argb[0], 0x00000000u);
  EXPECT_EQ(p.hotX, 1);
  EXPECT_EQ(p.hotY, 1);  // the file counts from the top
}

TEST(IconFiles, MalformedFilesAreRefused) {
  std::vector<uint8_t> good = iconFile(1, 4, 2, 1, 4, fourBitPicture());
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 10));  // a directory cut short
  bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 20));   // pixels cut short
  auto wrongType = good;
  wrongType[2] = 3;
  bad.push_back(wrongType);
  auto hugeOffset = good;
  hugeOffset[18] = 0xFF;
  hugeOffset[19] = 0xFF;
  bad.push_back(hugeOffset);
  auto badIndex = good;
  badIndex[22 + 40 + 16] = 0xFF;  // palette index 15 of 4 colours
  bad.push_back(badIndex);
  auto badPng = good;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(signature, signature + 8, badPng.begin() + 22);
  bad.push_back(badPng);
  for (size_t i = 0; i < bad.size(); ++i) {
    window::IconPicture p;
    EXPECT_FALSE(window::decodeIconFile(bad[i], p)) << "case " << i;
  }
}

class FileIcons : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    char pattern[] = "/tmp/velox-icons-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir = cwd;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldDir.c_str()), 0);
    std::string cmd = "rm -rf " + dir;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    WindowTest::TearDown();
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string dir, oldDir;
};

TEST_F(FileIcons, ARelativeNameIsFoundAndShownAsThePointer) {
  write("mpoint.ico", iconFile(1, 4, 2, 1, 4, fourBitPicture()));
  HPOINTER hptr = WinLoadFileIcon("mpoint.ico", FALSE);
  ASSERT_NE(hptr, NULLHANDLE);
  const gpi::PointerImage* image = gpi::pointerImage(hptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->cx, 4);
  EXPECT_EQ(image->argb[7], 0xFFFFFFFFu);

  ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, hptr));
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), hptr);
  drainMessages();
  HostOverlays o = fakeHost().lastOverlays();
  EXPECT_FALSE(o.pointerHidden);
  ASSERT_NE(o.pointerImage, nullptr);
  EXPECT_EQ(o.pointerCx, 4);
  EXPECT_EQ(o.pointerImage[5], 0xFF00FF00u);
  WinSetPointer(HWND_DESKTOP, NULLHANDLE);
  drainMessages();
  EXPECT_TRUE(fakeHost().lastOverlays().pointerHidden);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  drainMessages();
  o = fakeHost().lastOverlays();
  EXPECT_FALSE(o.pointerHidden);
  // The system's arrow comes with its own picture, not the host's cursor.
  gpi::PointerImage arrow;
  ASSERT_TRUE(gpi::copyPointerImage(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE), arrow));
  ASSERT_NE(o.pointerImage, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(o.pointerImage, o.pointerImage + o.pointerCx * o.pointerCy), arrow.argb);
}

// Before any pointer was set the host shows its arrow; a null pointer hides it even then.
TEST_F(FileIcons, ANullPointerHidesTheArrowAlsoAsTheFirstCall) {
  drainMessages();
  EXPECT_FALSE(fakeHost().lastOverlays().pointerHidden);
  ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, NULLHANDLE));
  EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), NULLHANDLE);
  drainMessages();
  EXPECT_TRUE(fakeHost().lastOverlays().pointerHidden);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  drainMessages();
  EXPECT_FALSE(fakeHost().lastOverlays().pointerHidden);
}

TEST_F(FileIcons, PngPicturesAndMissingFiles) {
  const uint32_t pixels[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};  // bottom row first
  ASSERT_TRUE(gpi::writePng("picture.png", pixels, 2, 2, nullptr));
  std::ifstream in("picture.png", std::ios::binary);
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  write("png.ico", iconFile(1, 2, 2, 0, 32, png));
  HPOINTER hptr = WinLoadFileIcon("png.ico", FALSE);
  ASSERT_NE(hptr, NULLHANDLE);
  const gpi::PointerImage* image = gpi::pointerImage(hptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->argb[0], 0xFF708090u);  // the top row first
  EXPECT_EQ(image->argb[3], 0xFF405060u);

  EXPECT_EQ(WinLoadFileIcon("nowhere.ico", FALSE), NULLHANDLE);
  write("empty.ico", {});
  EXPECT_EQ(WinLoadFileIcon("empty.ico", FALSE), NULLHANDLE);
  EXPECT_EQ(WinLoadFileIcon((dir + "/png.ico").c_str(), FALSE) != NULLHANDLE, true);
}

// The pointer file is looked for in the current directory at every start: a pipe of that name
// must not hold the start up waiting for a writer, a directory is no picture either.
TEST_F(FileIcons, APipeOrADirectoryOfThatNameIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo("mpoint.ico", 0600), 0);
  EXPECT_EQ(WinLoadFileIcon("mpoint.ico", FALSE), NULLHANDLE);
  ASSERT_EQ(mkdir("folder.ico", 0700), 0);
  EXPECT_EQ(WinLoadFileIcon("folder.ico", FALSE), NULLHANDLE);
}

}  // namespace
