/*
 * Exercises the profile calls on real files in a temporary directory: storing, querying, deleting,
 * and refusing bad input. The usual path is open, write, close, then open again, so that what is
 * compared has been through the file. A profile must be closed before its result is judged,
 * because the close reports whether the change could be stored. The fixture at the end starts from
 * a sound profile, makes the close fail in different ways and checks that the old bytes are still
 * there and nothing else is.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "tests/base/temp_dir.h"

namespace {

std::vector<BYTE> bytesOf(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

// Gives back the bytes copied, at most room of them; a refused query gives an empty vector. The
// call reads the room from size and leaves the copied length there, which the resize relies on.
std::vector<BYTE> query(HINI ini, const char* app, const char* key, ULONG room = 1024) {
  std::vector<BYTE> buffer(room);
  ULONG size = room;
  if (!PrfQueryProfileData(ini, app, key, buffer.data(), &size)) return {};
  buffer.resize(size);
  return buffer;
}

// Pass at least one byte: data() of an empty vector may be null, and a null value deletes the key.
bool write(HINI ini, const char* app, const char* key, const std::vector<BYTE>& value) {
  return PrfWriteProfileData(ini, app, key, value.data(), ULONG(value.size()));
}

struct Setting {
  const char* key;
  std::vector<BYTE> value;
};

// The application's own settings: five 32-bit numbers and three 256-byte recent-file entries.
std::vector<Setting> applicationSettings() {
  // The numbers are stored low byte first: 0x58, 2 is 0x0258, a width of 600.
  std::vector<Setting> settings = {
      {"ENDESAVE", {1, 0, 0, 0}},      {"WINDOWX", {100, 0, 0, 0}},  {"WINDOWY", {100, 0, 0, 0}},
      {"WINDOWCX", {0x58, 2, 0, 0}},   {"WINDOWCY", {200, 0, 0, 0}},
  };
  for (const char* key : {"DATEI1", "DATEI2", "DATEI3"}) {
    std::vector<BYTE> entry(256, 0xEE);  // bytes after the name are kept as they are
    std::string name = std::string("/home/user/") + key + ".bin";
    // For DATEI1 the name and its NUL take 22 bytes and the other 234 stay 0xEE, so a profile that
    // stopped at the NUL would fail the comparison.
    std::memcpy(entry.data(), name.c_str(), name.size() + 1);
    settings.push_back({key, entry});
  }
  return settings;
}

TEST(Profile, TheSettingsSurviveClosingAndOpening) {
  TempDir dir;
  HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(ini, NULLHANDLE);
  for (const Setting& s : applicationSettings()) ASSERT_TRUE(write(ini, "VELOX", s.key, s.value)) << s.key;
  ASSERT_TRUE(PrfCloseProfile(ini));

  ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(ini, NULLHANDLE);
  for (const Setting& s : applicationSettings()) {
    SCOPED_TRACE(s.key);
    // Starts at 0 so that the right size can only come from the call.
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(ini, "VELOX", s.key, &size));
    EXPECT_EQ(size, s.value.size());
    EXPECT_EQ(query(ini, "VELOX", s.key), s.value);
  }
  EXPECT_TRUE(PrfCloseProfile(ini));
}

TEST(Profile, AQueryCopiesAtMostTheRoomGiven) {
  TempDir dir;
  HINI ini = PrfOpenProfile(0, dir.path("p.ini").c_str());
  ASSERT_TRUE(write(ini, "APP", "KEY", bytesOf("0123456789")));
  EXPECT_EQ(query(ini, "APP", "KEY", 4), bytesOf("0123"));
  EXPECT_EQ(query(ini, "APP", "KEY", 100), bytesOf("0123456789"));
  // A miss must leave the caller's buffer alone, both for an unknown key in a known application
  // and for an unknown application.
  BYTE untouched[4] = {7, 7, 7, 7};
  ULONG size = sizeof untouched;
  EXPECT_FALSE(PrfQueryProfileData(ini, "APP", "OTHER", untouched, &size));
  EXPECT_FALSE(PrfQueryProfileData(ini, "NOAPP", "KEY", untouched, &size));
  EXPECT_EQ(untouched[0], 7);
  EXPECT_TRUE(PrfCloseProfile(ini));
}

TEST(Profile, WritingReplacesAndNullDeletes) {
  TempDir dir;
  HINI ini = PrfOpenProfile(0, dir.path("p.ini").c_str());
  ASSERT_TRUE(write(ini, "APP", "KEY", bytesOf("long value")));
  ASSERT_TRUE(write(ini, "APP", "KEY", bytesOf("short")));
  ASSERT_TRUE(write(ini, "APP", "OTHER", bytesOf("x")));
  ASSERT_TRUE(write(ini, "GONE", "A", bytesOf("y")));
  EXPECT_EQ(query(ini, "APP", "KEY"), bytesOf("short"));
  // A null value removes one key; a null key, on the next line, removes the application with all
  // its keys.
  EXPECT_TRUE(PrfWriteProfileData(ini, "APP", "OTHER", nullptr, 0));
  EXPECT_TRUE(PrfWriteProfileData(ini, "GONE", nullptr, nullptr, 0));
  ASSERT_TRUE(PrfCloseProfile(ini));

  ini = PrfOpenProfile(0, dir.path("p.ini").c_str());
  EXPECT_EQ(query(ini, "APP", "KEY"), bytesOf("short"));
  ULONG size = 0;
  EXPECT_FALSE(PrfQueryProfileSize(ini, "APP", "OTHER", &size));
  EXPECT_FALSE(PrfQueryProfileSize(ini, "GONE", "A", &size));
  // Each name ends with a NUL and the list with another: 3 + 1 + 1 = 5 bytes. The explicit length
  // keeps both NULs in the expected string.
  EXPECT_EQ(query(ini, nullptr, nullptr), bytesOf(std::string("APP\0\0", 5)));
  EXPECT_EQ(query(ini, "APP", nullptr), bytesOf(std::string("KEY\0\0", 5)));
  EXPECT_TRUE(PrfCloseProfile(ini));
}

TEST(Profile, AMissingFileIsAnEmptyProfileAndOnlyAChangeCreatesIt) {
  TempDir dir;
  HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(ini, NULLHANDLE);
  EXPECT_TRUE(query(ini, "VELOX", "ENDESAVE").empty());
  EXPECT_TRUE(PrfCloseProfile(ini));
  EXPECT_TRUE(dir.names().empty());
}

TEST(Profile, ARelativeNameMeansTheDirectoryAtOpening) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.path("elsewhere").c_str(), 0755), 0);
  std::string before = std::filesystem::current_path();
  ASSERT_EQ(chdir(dir.dir().c_str()), 0);
  HINI ini = PrfOpenProfile(0, "VELOX.INI");
  // Moving between the opening and the write is the point: a name resolved any later would put the
  // file into elsewhere. The working directory belongs to the whole process, so it is set back
  // below for the tests that follow.
  ASSERT_EQ(chdir(dir.path("elsewhere").c_str()), 0);
  write(ini, "VELOX", "ENDESAVE", {0, 0, 0, 0});
  EXPECT_TRUE(PrfCloseProfile(ini));
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path("VELOX.INI")));
  EXPECT_FALSE(std::filesystem::exists(dir.path("elsewhere/VELOX.INI")));
}

TEST(Profile, BadHandlesAndNamesAreRefused) {
  ULONG size = 4;
  BYTE buffer[4];
  EXPECT_EQ(PrfOpenProfile(0, ""), NULLHANDLE);
  EXPECT_EQ(PrfOpenProfile(0, nullptr), NULLHANDLE);
  EXPECT_FALSE(PrfQueryProfileData(NULLHANDLE, "VELOX", "ENDESAVE", buffer, &size));
  EXPECT_FALSE(PrfWriteProfileData(NULLHANDLE, "VELOX", "ENDESAVE", buffer, 4));
  EXPECT_FALSE(PrfCloseProfile(NULLHANDLE));
  TempDir dir;
  HINI ini = PrfOpenProfile(0, dir.path("p.ini").c_str());
  EXPECT_FALSE(PrfWriteProfileData(ini, "", "KEY", buffer, 4));
  EXPECT_FALSE(PrfWriteProfileData(ini, nullptr, "KEY", buffer, 4));
  EXPECT_TRUE(PrfCloseProfile(ini));
  EXPECT_FALSE(PrfCloseProfile(ini));  // closed already
}

// A profile that cannot be written leaves the one before it, and no half-written file.
class UnwritableProfile : public testing::Test {
protected:
  void SetUp() override {
    HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
    ASSERT_TRUE(write(ini, "VELOX", "ENDESAVE", {1, 0, 0, 0}));
    ASSERT_TRUE(PrfCloseProfile(ini));
    before = dir.read("VELOX.INI");
  }
  // Opens the profile, changes it and closes it; true when the close reported success.
  bool changeAndClose() {
    HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
    if (ini == NULLHANDLE) return false;
    // The results of both writes are dropped, since the verdict is the close's. The 256-byte entry
    // also makes the new file 327 bytes long, well over the 40-byte limit used below.
    write(ini, "VELOX", "ENDESAVE", {0, 0, 0, 0});
    write(ini, "VELOX", "DATEI1", std::vector<BYTE>(256, 'x'));
    return PrfCloseProfile(ini);
  }
  void expectOldProfileOnly() {
    // Undoes the read-only mode of the directory, which would also stop its files from being
    // removed afterwards.
    std::filesystem::permissions(dir.dir(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.read("VELOX.INI"), before);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"VELOX.INI"});
  }

  TempDir dir;
  std::string before;
};

TEST_F(UnwritableProfile, InAReadOnlyDirectory) {
  // Mode bits do not hold root back, so the close would succeed there.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
  ASSERT_EQ(chmod(dir.dir().c_str(), 0555), 0);
  EXPECT_FALSE(changeAndClose());
  expectOldProfileOnly();
}

TEST_F(UnwritableProfile, WhenTheFileIsReadOnly) {
  // The directory stays writable, so putting a new file in its place would work; the close has to
  // heed the mode of the file itself, for root as well, as nothing is skipped here.
  ASSERT_EQ(chmod(dir.path("VELOX.INI").c_str(), 0444), 0);
  EXPECT_FALSE(changeAndClose());
  expectOldProfileOnly();
}

// The disk fills up in the middle of the write (a file size limit does it, for the
// superuser too): in a child process, so the limit stays there.
TEST_F(UnwritableProfile, WhenTheDiskFillsUp) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process at the limit. Ignored, it lets the write fail with
    // an error that the close can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {40, 40};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is 0 when the close failed as it should. _exit skips the destructors and test
    // reporting, which belong to the parent.
    _exit(changeAndClose() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the close reported success";
  expectOldProfileOnly();
}

}  // namespace
