// Files of 2 GiB and more, as a user meets them (sparse files, so nothing large is written): a byte
// range from 2 GiB on is loaded and written back where it came from, a document appended to such a
// file is written back at its place, a failed write leaves the file as it was, and a file of 4 GiB
// or more is refused with a message.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "platform/base/fault_injection.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/support/file_program_test.h"
#include "tests/support/small_disk.h"

namespace {

constexpr uint64_t GiB = 1ull << 30;
const std::string tail = "tail";  // the last bytes of the big files

using harness::press;
using harness::type;

std::string hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
  return text;
}

// A sparse file of size bytes with the given bytes written at their places.
void makeSparse(const std::string& path, uint64_t size, const std::vector<std::pair<uint64_t, std::string>>& marks) {
  int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  for (const auto& [place, bytes] : marks)
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(place)), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string readAt(const std::string& path, uint64_t place, size_t count) {
  std::string bytes(count, '\0');
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return "(cannot open)";
  ssize_t got = ::pread(fd, bytes.data(), count, static_cast<off_t>(place));
  ::close(fd);
  bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return bytes;
}

uint64_t sizeOf(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::file_size(path, ignored);
}

class FarPositions : public harness::FileProgramTest {};

struct FarSection {
  const char* name;
  uint64_t fileSize;
  uint64_t first, last;
};

void PrintTo(const FarSection& c, std::ostream* out) { *out << c.name; }

class FarSectionLoad : public FarPositions, public ::testing::WithParamInterface<FarSection> {};

// The range is loaded from its place, not from a place of the top bit cleared, and F2 writes the
// edit back there: the bytes on either side and the file's size stay.
TEST_P(FarSectionLoad, IsReadAndWrittenBackAtItsPlace) {
  const FarSection& c = GetParam();
  const std::string big = dir.path("big.bin");
  const size_t count = static_cast<size_t>(c.last - c.first + 1);
  const std::string bytes = std::string("0123456789abcdef").substr(0, count);
  const bool lastOfFile = c.last + 1 == c.fileSize;
  makeSparse(big, c.fileSize, {{c.first - 1, "<" + bytes + (lastOfFile ? "" : ">")}});
  run("small", [&] {
    harness::command(cmdOpenSection);
    ASSERT_TRUE(harness::chooseFile(big, "Öffnen"));
    HWND dialog = harness::waitForDialog();
    char end[16];
    std::snprintf(end, sizeof end, "%08llXh", static_cast<unsigned long long>(c.fileSize - 1));
    EXPECT_EQ(harness::windowText(WinWindowFromID(dialog, ctlSectionEnd)), end);
    char length[16];
    std::snprintf(length, sizeof length, "%08llXh", static_cast<unsigned long long>(c.fileSize));
    EXPECT_EQ(harness::windowText(WinWindowFromID(dialog, ctlSectionLength)), length);
    ASSERT_TRUE(harness::typeSection(hex(c.first), hex(c.last)));
    ASSERT_TRUE(harness::pressButton("Öffnen"));
    ASSERT_EQ(harness::activeDialog(), NULLHANDLE) << "the section was refused";
    ASSERT_EQ(document.length, static_cast<LONG>(count));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data), count), bytes);
    type("41");
    press(VK_F2);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << harness::windowText(harness::activeDialog());
    EXPECT_EQ(unsavedChanges, 0);
  });
  EXPECT_EQ(readAt(big, c.first - 1, count + 2), "<A" + bytes.substr(1) + (lastOfFile ? "" : ">"));
  EXPECT_EQ(sizeOf(big), c.fileSize);
}

INSTANTIATE_TEST_SUITE_P(Sparse, FarSectionLoad,
                         ::testing::Values(FarSection{"Across2GiB", 3 * GiB, 0x7FFFFFF8, 0x80000007},
                                           FarSection{"At2GiB", 3 * GiB, 0x80000000, 0x8000000F},
                                           FarSection{"At3GiB", 4 * GiB - 1, 0xC0000000, 0xC000000F},
                                           FarSection{"LastBytesBelow4GiB", 4 * GiB - 1, 0xFFFFFFF0, 0xFFFFFFFE}),
                         [](const ::testing::TestParamInfo<FarSection>& info) { return std::string(info.param.name); });

// Appended to a 3 GiB file, the document stands at 3 GiB: a later F2 writes it back there.
TEST_F(FarPositions, AnAppendTo3GiBIsWrittenBackThereByF2) {
  const std::string other = dir.path("other.bin");
  makeSparse(other, 3 * GiB, {{0, "head"}, {3 * GiB - 4, "tail"}});
  run("0123456789", [&] {
    type("41");
    ASSERT_TRUE(harness::saveAs(other));
    ASSERT_TRUE(harness::pressButton("Anhängen"));
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(readAt(other, 3 * GiB - 4, 20), "tailA123456789");
    type("42");
    press(VK_F2);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << harness::windowText(harness::activeDialog());
    EXPECT_EQ(unsavedChanges, 0);
  });
  EXPECT_EQ(readAt(other, 0, 4), "head");
  EXPECT_EQ(readAt(other, 3 * GiB - 4, 20), "tailAB23456789");
  EXPECT_EQ(sizeOf(other), 3 * GiB + 10);
  EXPECT_EQ(dir.read("data.bin"), "0123456789");
}

// A file of exactly 4 GiB, the first size a 32-bit length cannot tell, is refused by every way in
// with a message, and is left as it was.
struct FourGiBUse {
  const char* name;
  std::function<void(const std::string&)> use;
  const char* message;
};

void PrintTo(const FourGiBUse& c, std::ostream* out) { *out << c.name; }

class FourGiBFile : public FarPositions, public ::testing::WithParamInterface<FourGiBUse> {};

TEST_P(FourGiBFile, IsRefusedWithAMessage) {
  const std::string big = dir.path("big.bin");
  makeSparse(big, 4 * GiB, {{4 * GiB - 4, tail}});
  run("0123456789", [&] {
    type("41");
    GetParam().use(big);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, GetParam().message)) << harness::windowText(box);
    press(VK_NEWLINE);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(document.length, 10);  // the document shown is still the one loaded
  });
  EXPECT_EQ(sizeOf(big), 4 * GiB);
  EXPECT_EQ(readAt(big, 4 * GiB - 4, 8), tail);
}

INSTANTIATE_TEST_SUITE_P(
    Sparse, FourGiBFile,
    ::testing::Values(FourGiBUse{"Load",
                                 [](const std::string& big) {
                                   harness::command(cmdOpenFile);
                                   ASSERT_TRUE(harness::pressButton("OK"));  // drop the edit
                                   ASSERT_TRUE(harness::chooseFile(big, "Öffnen"));
                                 },
                                 "DosFileInfo - ERROR ! Code=223"},
                      FourGiBUse{"Section",
                                 [](const std::string& big) {
                                   harness::command(cmdOpenSection);
                                   ASSERT_TRUE(harness::pressButton("OK"));
                                   ASSERT_TRUE(harness::chooseFile(big, "Öffnen"));
                                 },
                                 "DosFileInfo - ERROR ! Code=223"},
                      FourGiBUse{"Append",
                                 [](const std::string& big) {
                                   ASSERT_TRUE(harness::saveAs(big));
                                   ASSERT_TRUE(harness::pressButton("Anhängen"));
                                 },
                                 "DosSetFilePtr - ERROR ! Code=223"}),
    [](const ::testing::TestParamInfo<FourGiBUse>& info) { return std::string(info.param.name); });

// Answers every message box that shows with Enter; true when one of them showed text.
bool answeredMessage(const std::string& text) {
  bool shown = false;
  for (HWND box = harness::waitForDialog(); box != NULLHANDLE; box = harness::activeDialog()) {
    shown = shown || harness::showsText(box, text);
    press(VK_NEWLINE);
    if (harness::activeDialog() == box) break;  // not a box that Enter answers
  }
  return shown;
}

// On a full disk the bytes of a write beyond 2 GiB land part way: what did land is taken back.
TEST_F(FarPositions, AnAppendTo3GiBThatRunsOutOfRoomIsCutBack) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string other = small + "/other.bin";
  makeSparse(other, 3 * GiB, {{3 * GiB - 4, tail}});
  run(std::string(100000, 'n'), [&] {
    type("41");
    ASSERT_TRUE(harness::saveAs(other));
    ASSERT_TRUE(harness::pressButton("Anhängen"));
    EXPECT_TRUE(answeredMessage("DosWrite - ERROR ! Code=112"));
    EXPECT_EQ(unsavedChanges, 1);
  });
  EXPECT_EQ(sizeOf(other), 3 * GiB);
  EXPECT_EQ(readAt(other, 3 * GiB - 4, 8), tail);
  umount(small.c_str());
}

TEST_F(FarPositions, ASectionAt3GiBWrittenIntoHolesOfAFullDiskGetsItsOldBytesBack) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string big = small + "/big.bin";
  const uint64_t first = 0xC0000000, count = 100000;
  makeSparse(big, 4 * GiB - 1, {{first, "far"}});
  run("small", [&] {
    ASSERT_TRUE(harness::loadSection(big, hex(first), hex(first + count - 1)));
    ASSERT_EQ(document.length, static_cast<LONG>(count));
    type("41");
    press(VK_F2);
    // The old bytes the write would cover go to a journal beside the file first, and the full
    // disk has no room for them either: the save is refused before the file changes.
    EXPECT_TRUE(answeredMessage("DosWriteOpen - ERROR ! Code=112"));
    EXPECT_EQ(unsavedChanges, 1);
  });
  EXPECT_EQ(readAt(big, first, count), "far" + std::string(count - 3, '\0'));
  EXPECT_EQ(sizeOf(big), 4 * GiB - 1);
  umount(small.c_str());
}

// A write beyond 2 GiB that fails, at each of its writes in turn: the file is what it was before
// the save, and the user is told.
struct FarWrite {
  const char* name;
  std::function<void(const TempDir&)> prepare;  // the user's steps before the failing save
  std::function<void(const TempDir&)> save;
  std::string oldBytes;  // at 3 GiB - 4 before the save
  uint64_t oldSize;
};

std::vector<FarWrite> farWrites() {
  auto appendToOther = [](const TempDir& dir) {
    ASSERT_TRUE(harness::saveAs(dir.path("other.bin")));
    ASSERT_TRUE(harness::pressButton("Anhängen"));
  };
  return {
      {"Append", [](const TempDir&) { type("41"); }, appendToOther, tail, 3 * GiB},
      {"WriteBackAfterAppend",
       [appendToOther](const TempDir& dir) {
         type("41");
         appendToOther(dir);
         type("42");
       },
       [](const TempDir&) { headless::press(VK_F2); }, tail + "A123456789", 3 * GiB + 10},
      {"WriteBackOfASectionAt3GiB",
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::loadSection(dir.path("other.bin"), hex(3 * GiB - 4), hex(3 * GiB - 1)));
         type("41");
       },
       [](const TempDir&) { headless::press(VK_F2); }, tail, 3 * GiB},
  };
}

void PrintTo(const FarWrite& c, std::ostream* out) { *out << c.name; }

class FailedFarWrite : public FarPositions, public ::testing::WithParamInterface<FarWrite> {
protected:
  // One run with the nth write failing; true when that write was reached.
  bool runWithFailingWrite(int nth) {
    const FarWrite& c = GetParam();
    const std::string other = dir.path("other.bin");
    makeSparse(other, 3 * GiB, {{3 * GiB - 4, tail}});
    const std::string firedNote = dir.path("fired");  // the program runs in a child process
    run("0123456789", [&] {
      c.prepare(dir);
      ASSERT_EQ(harness::activeDialog(), NULLHANDLE);
      base::injectFault(base::FaultPoint::write, nth, ENOSPC);
      c.save(dir);
      harness::settle();
      const bool fired = base::faultFired();
      base::clearFault();
      if (fired) {
        dir.write("fired", "");
        EXPECT_NE(harness::activeDialog(), NULLHANDLE) << "write " << nth << ": the failure was not shown";
        EXPECT_EQ(unsavedChanges, 1) << "write " << nth;
      }
      for (int i = 0; i < 4 && harness::activeDialog() != NULLHANDLE; ++i) press(VK_NEWLINE);
    });
    const bool fired = std::filesystem::remove(firedNote);
    if (fired) {
      EXPECT_EQ(readAt(other, 3 * GiB - 4, 20), c.oldBytes) << "write " << nth;
      EXPECT_EQ(sizeOf(other), c.oldSize) << "write " << nth;
    }
    std::filesystem::remove(other);
    return fired;
  }
};

TEST_P(FailedFarWrite, LeavesTheFileAsItWas) {
  int nth = 1;
  while (runWithFailingWrite(nth) && !HasFailure()) ++nth;
  EXPECT_GT(nth, 1) << "no write was made";
}

INSTANTIATE_TEST_SUITE_P(Sparse, FailedFarWrite, ::testing::ValuesIn(farWrites()),
                         [](const ::testing::TestParamInfo<FarWrite>& info) { return std::string(info.param.name); });

}  // namespace
