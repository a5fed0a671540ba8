// Profiles damaged in every way the layout allows read as profiles without keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/profile/image.h"
#include "tests/base/temp_dir.h"

namespace {

// Builds profile bytes by hand, so a case can break exactly one rule.
class Bytes {
public:
  // Least significant byte first, as the profile layout stores its numbers: 37 becomes 25 00 00 00
  // in hex. Returning *this lets a whole body be chained in one expression.
  Bytes& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(BYTE(v >> (8 * i)));
    return *this;
  }
  Bytes& text(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  // The length comes first as 32 bits, then the bytes without a closing NUL: "K" becomes 01 00 00
  // 00 4B. Cases that need a false length call u32 and text themselves.
  Bytes& name(const std::string& s) { return u32(uint32_t(s.size())).text(s); }
  Bytes& value(const std::string& s) { return name(s); }
  Bytes& append(const std::vector<BYTE>& more) {
    data.insert(data.end(), more.begin(), more.end());
    return *this;
  }
  std::string str() const { return std::string(data.begin(), data.end()); }

  std::vector<BYTE> data;
};

// A header that fits the body: only the body's own faults remain.
std::string wrapped(const Bytes& body, uint32_t version = 1) {
  // The header takes 20 bytes: magic at 0, version at 8, body length at 12, checksum at 16. The
  // checksum covers the body alone and is computed after the body was damaged, so it still matches
  // and the reader has to find the fault in the structure.
  Bytes file;
  file.text(std::string(profile::profileMagic, 8)).u32(version).u32(uint32_t(body.data.size()));
  file.u32(profile::checksum(body.data.data(), body.data.size())).append(body.data);
  return file.str();
}

// 37 bytes: 4 + (4+5) + 4 + (4+8) + (4+4). The value needs its explicit length, since its NUL
// bytes would otherwise end the string after the first byte.
Bytes soundBody() { return Bytes().u32(1).name("VELOX").u32(1).name("ENDESAVE").value(std::string("\1\0\0\0", 4)); }

std::string soundFile() { return wrapped(soundBody()); }

std::string withByte(std::string file, size_t at, char value) {
  file[at] = value;
  return file;
}

struct DamagedCase {
  const char* what;
  std::string contents;
};

// googletest finds this by the parameter's type; without it a failure would dump the raw bytes of
// the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

// Edits of the finished file leave its header stale, while wrapped bodies get a matching one. Byte
// 15 is the top byte of the body length, so 0x7f there turns 37 into 0x7F000025. The changed value
// byte is the 1 at offset 53 of 57, which only the checksum can give away.
std::vector<DamagedCase> damagedCases() {
  std::string sound = soundFile();
  return {
      {"empty", ""},
      {"a few bytes", "VXP"},
      {"header only", sound.substr(0, 20)},
      {"bad magic", withByte(sound, 0, 'W')},
      {"unknown version", wrapped(soundBody(), 2)},
      {"cut short", sound.substr(0, sound.size() - 1)},
      {"longer than the header says", sound + "x"},
      {"body length past the end", withByte(sound, 15, '\x7f')},
      {"a value byte changed", withByte(sound, sound.size() - 4, 2)},
      {"application count past the end", wrapped(Bytes().u32(0xFFFFFFFF).name("VELOX").u32(1).name("K").value("v"))},
      {"name length that overflows", wrapped(Bytes().u32(1).u32(0xFFFFFFFF).text("VELOX"))},
      {"key count past the end", wrapped(Bytes().u32(1).name("VELOX").u32(2).name("K").value("v"))},
      {"value length past the end", wrapped(Bytes().u32(1).name("VELOX").u32(1).name("ENDESAVE").u32(5).text("1234"))},
      {"value length that overflows",
       wrapped(Bytes().u32(1).name("VELOX").u32(1).name("ENDESAVE").u32(0xFFFFFFF0).text("1234"))},
      {"bytes after the last application", wrapped(soundBody().text("junk"))},
      {"an empty name", wrapped(Bytes().u32(1).name("").u32(1).name("K").value("v"))},
      {"a NUL inside a name", wrapped(Bytes().u32(1).name(std::string("VEL\0X", 5)).u32(1).name("K").value("v"))},
      {"the same key twice", wrapped(Bytes().u32(1).name("VELOX").u32(2).name("K").value("a").name("K").value("b"))},
      {"an application without keys", wrapped(Bytes().u32(1).name("VELOX").u32(0))},
  };
}

class DamagedProfile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedProfile, ReadsAsAProfileWithoutKeys) {
  TempDir dir;
  dir.write("VELOX.INI", GetParam().contents);
  // Damage is no reason to refuse the opening: the handle must be valid and behave like that of an
  // empty profile.
  HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(ini, NULLHANDLE);
  BYTE buffer[16];
  ULONG size = sizeof buffer;
  EXPECT_FALSE(PrfQueryProfileData(ini, "VELOX", "ENDESAVE", buffer, &size));
  size = sizeof buffer;
  // Null for both names asks for the list of applications, each name ended by a NUL and the list
  // by one more. An empty list is that last NUL alone, hence the size of 1.
  ASSERT_TRUE(PrfQueryProfileData(ini, nullptr, nullptr, buffer, &size));
  EXPECT_EQ(size, 1u) << "applications were found";
  EXPECT_TRUE(PrfCloseProfile(ini));
}

INSTANTIATE_TEST_SUITE_P(Profile, DamagedProfile, testing::ValuesIn(damagedCases()),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "a few
                           // bytes" becomes a_few_bytes. The cast keeps isalnum from getting a
                           // negative char.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p) name += std::isalnum(BYTE(*p)) ? *p : '_';
                           return name;
                         });

// The hand-built bytes are what the writer makes, so each damaged case breaks one rule only.
TEST(DamagedProfileCheck, TheSoundFileReads) {
  TempDir dir;
  dir.write("VELOX.INI", soundFile());
  HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  BYTE value[4] = {};
  ULONG size = sizeof value;
  EXPECT_TRUE(PrfQueryProfileData(ini, "VELOX", "ENDESAVE", value, &size));
  EXPECT_EQ(value[0], 1);
  EXPECT_TRUE(PrfCloseProfile(ini));

  profile::Applications written;
  written["VELOX"]["ENDESAVE"] = {1, 0, 0, 0};
  std::vector<BYTE> image = profile::writeProfileImage(written);
  EXPECT_EQ(std::string(image.begin(), image.end()), soundFile());
}

TEST(DamagedProfileCheck, TheNextChangeReplacesADamagedFile) {
  TempDir dir;
  dir.write("VELOX.INI", "garbage that is no profile");
  HINI ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  BYTE value[4] = {0, 0, 0, 0};
  ASSERT_TRUE(PrfWriteProfileData(ini, "VELOX", "ENDESAVE", value, 4));
  ASSERT_TRUE(PrfCloseProfile(ini));
  // Opening again makes the answer come from the file on disk, not from anything the first handle
  // still held.
  ini = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ULONG size = sizeof value;
  EXPECT_TRUE(PrfQueryProfileData(ini, "VELOX", "ENDESAVE", value, &size));
  EXPECT_EQ(size, 4u);
  EXPECT_TRUE(PrfCloseProfile(ini));
}

}  // namespace
