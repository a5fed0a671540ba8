// The combine engine on data in memory: a table of units, operations, rotations and scopes
// with the bytes before and after, the errors, the undo records, and the with-a-file scope
// against real files picked in a scripted file dialog.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "tests/document/fake_pm.h"
#include "tools/combine_engine.h"
#include "document/undo_log.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<BYTE>;

constexpr HWND owner = 42;
// The values are flags and can be joined with |. The order in which they take effect is fixed and
// does not follow the order they are written in; combinedOneByOne spells it out.
const ULONG xorOp = combineXor, andOp = combineAnd, orOp = combineOr, notOp = combineNot, addOp = combineAdd,
            subOp = combineSub, negOp = combineNeg, modOp = combineModulo;
// A direction with a count of 0 is not the same as none: a 32-bit unit with no operation and left
// by 0 is accepted when the entry is long enough, while no operation with none is an error.
const LONG none = 0, left = 1, right = 2;

std::vector<std::string> recordedLoads;
// Installed as recordLoadedFile by SetUp. It keeps the path of each load reported to it, so a test
// can tell that the second file of a combine was entered.
LONG recordLoad(const char* fullPath) {
  recordedLoads.push_back(fullPath);
  return 0;
}

// What a user picks in the combine dialog, in the order the table rows below list it. A width of 0
// stands for no choice and works as 8 bit; operand is the text as typed, not yet parsed.
struct Setting {
  LONG width;
  ULONG operations;
  LONG direction;
  LONG count;
  const char* operand;
  LONG scope;
};

// Copies the bytes out for comparison. The document must hold data: release() leaves length as it
// was, so length alone does not show that there is something to read.
Bytes bytesOf(const Document& doc) { return Bytes(doc.data, doc.data + doc.length); }

// Replaces the edited data. A failed ASSERT leaves just this helper and not the test that called
// it, so the test would go on without the bytes.
void load(const Bytes& bytes) {
  document.release();
  ASSERT_EQ(document.allocate(static_cast<LONG>(bytes.size())), 0u);
  std::memcpy(document.data, bytes.data(), bytes.size());
  document.topOffset = 0;
}

// The settings as the dialog leaves them after "OK".
void choose(const Setting& s) {
  combineEngine.unitWidth = s.width;
  combineEngine.operations = s.operations;
  combineEngine.shiftDirection = s.direction;
  combineEngine.shiftCount = s.count;
  // strncpy fills what is left of the 99 bytes with zeros, so a short entry is not followed by the
  // rest of an earlier, longer one.
  std::strncpy(combineEngine.operandText, s.operand, sizeof combineEngine.operandText - 1);
  combineEngine.combineScope = s.scope;
  combineEngine.dialogResult = 1;
}

// The engine, the document, the undo log and the hooks are globals that outlive a test, so SetUp
// puts back the state a test would otherwise inherit. A test then sets the data with load() and
// the settings with choose(), in either order, before it calls runCombine().
class CombineEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    fakepm::reset();
    recordedLoads.clear();
    recordLoadedFile = recordLoad;
    undoLog.clear();
    unsavedChanges = 0;
    // A count left by an earlier test would pass for a parsed entry in cases that run with an
    // empty one.
    combineEngine.operandCount = 0;
    std::memset(combineEngine.operandBytes, 0, sizeof combineEngine.operandBytes);
    static int count = 0;
    // The process id keeps test programs running side by side apart, the counter the tests within
    // one of them.
    directory = fs::temp_directory_path() / ("vc-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::create_directories(directory);
  }
  void TearDown() override {
    // Both hooks point to functions of these tests and must not stay set for whatever runs next in
    // the same program. Clearing them here also covers a test that stopped at a failed ASSERT.
    recordLoadedFile = nullptr;
    stopDataReaders = nullptr;
    fs::remove_all(directory);
  }

  // The stream is closed when the function returns, so the file is complete before the caller
  // hands its path to the scripted dialog.
  std::string makeFile(const std::string& name, const Bytes& bytes) {
    std::string path = (directory / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  fs::path directory;
};

// One row of the table. For the cursor scopes result is the number of bytes in the units gone
// through, counting those past the end; for the whole file it is the last offset, length - 1. The
// text in what also becomes the test's name.
struct EngineCase {
  const char* what;
  Setting setting;
  ULONG cursor;
  Bytes before;
  Bytes after;
  LONG result;
};

const LONG current = scopeCurrentUnit, typed = scopeTypedBytes, whole = scopeWholeFile;

// The working value has 32 bits whatever the unit's width, and a rotation brings the upper ones
// down. FF + 01 in 8 bit is 0x100; rotated left by 1 it is 0x200 | (0x100 >> 7) = 0x202, of which
// 02 is written. In the same way NOT of 01 gives FFFFFFFE, and rotating left by 1 fills the low
// byte with ones: FF, where a rotation inside the byte would give FD.
const EngineCase engineCases[] = {
    {"XOR FF on 0F", {1, xorOp, none, 0, "FF", current}, 0, {0x0F}, {0xF0}, 1},
    {"no width chosen is 8 bit", {0, xorOp, none, 0, "FF", current}, 1, {0x0F, 0x0F}, {0x0F, 0xF0}, 1},
    {"16 bit ADD 01 00 on FF 00", {2, addOp, none, 0, "01 00", current}, 0, {0xFF, 0x00}, {0x00, 0x01}, 2},
    {"16 bit ADD 01 00 on FF FF loses the carry", {2, addOp, none, 0, "0100", current}, 0, {0xFF, 0xFF}, {0, 0}, 2},
    {"16 bit XOR 34 12: the first typed byte goes low", {2, xorOp, none, 0, "34 12", current}, 0, {0, 0}, {0x34, 0x12}, 2},
    {"32 bit ADD carries through all four bytes", {4, addOp, none, 0, "01 00 00 00", current}, 0,
     {0xFF, 0xFF, 0xFF, 0x7F}, {0, 0, 0, 0x80}, 4},
    {"NOT then rotate left 1 takes the bits above the unit", {1, notOp, left, 1, "00", current}, 0, {0x01}, {0xFF}, 1},
    {"NOT alone", {1, notOp, none, 0, "00", current}, 0, {0x01}, {0xFE}, 1},
    {"NEG is NOT", {1, negOp, none, 0, "00", current}, 0, {0x01}, {0xFE}, 1},
    {"ADD's carry above the unit is rotated into it", {1, addOp, left, 1, "01", current}, 0, {0xFF}, {0x02}, 1},
    {"SUB borrows", {1, subOp, none, 0, "01", current}, 0, {0x00}, {0xFF}, 1},
    {"UND", {1, andOp, none, 0, "0F", current}, 0, {0xF3}, {0x03}, 1},
    {"ODER", {1, orOp, none, 0, "f0", current}, 0, {0x03}, {0xF3}, 1},
    {"MODULO", {1, modOp, none, 0, "03", current}, 0, {0x0A}, {0x01}, 1},
    {"XOR comes before ADD", {1, xorOp | addOp, none, 0, "01", current}, 0, {0x01}, {0x01}, 1},
    {"UND comes before ODER", {1, andOp | orOp, none, 0, "0F", current}, 0, {0xF0}, {0x0F}, 1},
    {"SUB comes before MODULO", {1, subOp | modOp, none, 0, "03", current}, 0, {0x0B}, {0x02}, 1},
    {"8 bit rotate right 1", {1, 0, right, 1, "", current}, 0, {0x01}, {0x80}, 1},
    {"8 bit rotate left by the width leaves the unit", {1, 0, left, 8, "", current}, 0, {0x5A}, {0x5A}, 1},
    {"16 bit rotate left 4", {2, 0, left, 4, "", current}, 0, {0x34, 0x12}, {0x41, 0x23}, 2},
    {"32 bit rotate right 8 of a pure rotation with no entry", {4, 0, right, 8, "", current}, 0,
     {0x11, 0x22, 0x33, 0x44}, {0x22, 0x33, 0x44, 0x11}, 4},
    {"32 bit rotate by 0 leaves the unit", {4, 0, left, 0, "00000000", current}, 0, {1, 2, 3, 4}, {1, 2, 3, 4}, 4},
    {"a rotation count lets a short operand pass", {4, xorOp, left, 32, "FF", current}, 0, {0, 0, 0, 0},
     {0xFF, 0, 0, 0}, 4},
    {"MODULO 00 leaves the unit, the other operations apply", {1, notOp | modOp, none, 0, "00", current}, 0,
     {0x01}, {0xFE}, 1},
    {"16 bit current unit on the last byte", {2, xorOp, none, 0, "FF FF", current}, 2, {0xAA, 0xBB, 0xCC},
     {0xAA, 0xBB, 0x33}, 2},
    {"all input bytes from the cursor", {1, xorOp, none, 0, "01 02 03", typed}, 1, {0, 0x10, 0x10, 0x10, 0x10},
     {0, 0x11, 0x12, 0x13, 0x10}, 3},
    {"all input bytes in 16-bit units", {2, xorOp, none, 0, "01 02 03 04", typed}, 0, {0, 0, 0, 0, 0},
     {1, 2, 3, 4, 0}, 4},
    {"all input bytes: a last 16-bit unit takes the terminating 0", {2, xorOp, none, 0, "01 02 03", typed}, 0,
     {0, 0, 0, 0, 0}, {1, 2, 3, 0, 0}, 4},
    {"all input bytes: a last 32-bit unit reads the missing operand bytes as 0", {4, xorOp, none, 0, "01 02 03 04 05", typed},
     0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 0, 0, 0, 0}, 8},
    {"all input bytes past the end count but write nothing", {1, xorOp, none, 0, "01 02 03", typed}, 1, {0, 0},
     {0, 1}, 3},
    {"whole file alternates the typed bytes from offset 0", {1, xorOp, none, 0, "01 02", whole}, 3, {0, 0, 0, 0, 0},
     {1, 2, 1, 2, 1}, 4},
    {"whole file uses only whole units of the typed bytes", {2, xorOp, none, 0, "01 02 03", whole}, 0,
     {0, 0, 0, 0, 0, 0}, {1, 2, 1, 2, 1, 2}, 5},
    {"whole file in 32-bit units", {4, addOp, none, 0, "01 00 00 00 02 00 00 00", whole}, 0,
     {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF}, {0, 1, 0, 0, 1, 1, 0, 0, 0, 0}, 9},
};

// Being derived from the fixture, each row gets its own SetUp and TearDown, so the rows do not
// depend on their order.
class EngineCases : public CombineEngineTest, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EngineCases, CombinesTheBytes) {
  const EngineCase& c = GetParam();
  load(c.before);
  choose(c.setting);
  // The cursor counts for the current unit and the typed bytes. The whole-file rows begin at
  // offset 0 even when a row passes another cursor, such as 3.
  EXPECT_EQ(combineEngine.runCombine(c.cursor, owner), c.result);
  EXPECT_EQ(bytesOf(document), c.after);
  EXPECT_EQ(unsavedChanges, 1);  // every case writes a byte, if only its own value
}

INSTANTIATE_TEST_SUITE_P(Table, EngineCases, ::testing::ValuesIn(engineCases),
                         [](const ::testing::TestParamInfo<EngineCase>& info) {
                           std::string name;
                           // gtest takes only letters, digits and underscores in these names and
                           // refuses duplicates, so two rows must differ in more than blanks and
                           // punctuation. "8 bit rotate right 1" becomes "8bitrotateright1".
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Every unit that starts inside the data is combined, also one that reaches past the end, and
// the last byte is never left out.
TEST_F(CombineEngineTest, AWholeFilePassTakesInTheLastByteForEveryWidthAndLength) {
  for (LONG width : {1, 2, 4}) {
    // Lengths 1 to 9 give each width both full and cut-off last units. With width 4 and length 5
    // the second unit starts at offset 4 and has one byte inside the data.
    for (size_t length = 1; length <= 9; ++length) {
      SCOPED_TRACE("width " + std::to_string(width) + ", length " + std::to_string(length));
      load(Bytes(length, 0x00));
      choose({width, xorOp, none, 0, "FF FF FF FF", whole});
      // For length 1 the result is 0, which is still a success; errors return -1.
      EXPECT_EQ(combineEngine.runCombine(0, owner), static_cast<LONG>(length) - 1);
      EXPECT_EQ(bytesOf(document), Bytes(length, 0xFF));
    }
  }
}

// The unit as the combine defines it, one at a time: the 32-bit working value, the operations
// in their order, the rotation on the full value, the unit's bytes written back.
Bytes combinedOneByOne(Bytes data, const Setting& s, const Bytes& operand) {
  const size_t width = s.width == 0 ? 1 : static_cast<size_t>(s.width);
  // The number of whole units in the operand, after which it starts over. Three bytes at width 2
  // give a period of 1, so the third is not used; an operand shorter than the unit also gives 1
  // and its missing bytes stay 0.
  const size_t period = operand.size() >= width ? operand.size() / width : 1;
  for (size_t p = 0, unit = 0; p < data.size(); p += width, ++unit) {
    uint32_t v = 0, o = 0;
    for (size_t b = 0; b < width; ++b) {
      // With five operand bytes at width 2 the period is 2, so unit 3 takes the operand bytes 2
      // and 3, and byte 4 is left out.
      const size_t k = (unit % period) * width + b;
      // The lowest address goes into the lowest bits: 34 12 is read as 0x1234. Bytes past the end
      // of the data count as 0.
      if (p + b < data.size()) v |= static_cast<uint32_t>(data[p + b]) << (8 * b);
      if (k < operand.size()) o |= static_cast<uint32_t>(operand[k]) << (8 * b);
    }
    if (s.operations & xorOp) v ^= o;
    if (s.operations & andOp) v &= o;
    if (s.operations & orOp) v |= o;
    if (s.operations & notOp) v = ~v;
    if (s.operations & addOp) v += o;
    if (s.operations & subOp) v -= o;
    if (s.operations & negOp) v = ~v;
    // A remainder by 0 is undefined in C++, so an operand unit of 0 skips this step and leaves the
    // value to the rotation.
    if ((s.operations & modOp) && o != 0) v %= o;
    // The mask keeps both shifts within 0 to 31, as shifting a 32-bit value by 32 is undefined.
    // For 8 bits and a count of 3 they are 3 and 5; for 32 bits and a count of 32 both are 0,
    // which leaves the value unchanged. A count above the width makes the unsigned subtraction
    // wrap, and the mask brings it back into range.
    const uint32_t bits = static_cast<uint32_t>(8 * width), by = static_cast<uint32_t>(s.count) & 31,
                   back = (bits - static_cast<uint32_t>(s.count)) & 31;
    if (s.direction == left) v = (v << by) | (v >> back);
    if (s.direction == right) v = (v >> by) | (v << back);
    // Takes just the unit's low bytes, so a carry above the unit is dropped, and stops at the end
    // of the data.
    for (size_t b = 0; b < width && p + b < data.size(); ++b) data[p + b] = static_cast<BYTE>(v >> (8 * b));
  }
  return data;
}

// Varied bytes without a random generator: the same length and seed bring back the same data, so a
// failure can be repeated.
Bytes noise(size_t length, unsigned seed) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<BYTE>((i * 2654435761u + seed) >> 13);
  return bytes;
}

// Long data goes through the pass in blocks of many units: every unit, also at the blocks'
// edges and in the last partial one, comes out as combined one at a time.
TEST_F(CombineEngineTest, ALongPassCombinesEveryUnitAsOneAtATime) {
  // The last row's operand alternates between 0x00010000 and 0, so a modulus and the skipped zero
  // modulus take turns from unit to unit.
  const Setting settings[] = {
      {1, xorOp, none, 0, "FF", whole},
      {1, notOp | addOp | modOp, left, 3, "05 07 0b", whole},
      {2, subOp | modOp, right, 5, "01 02 03 04 05", whole},
      {2, andOp | orOp | negOp, left, 16, "F0 0F 33", whole},
      {2, xorOp | notOp | addOp | subOp, none, 0, "01 80 ff 7f 33", whole},
      {4, addOp, none, 0, "01 00 00 00", whole},
      {4, xorOp | notOp, right, 31, "01 02 03 04 05 06 07 08 09", whole},
      {4, modOp, left, 0, "00 00 01 00 00 00 00 00", whole},
  };
  // The bytes each row's text stands for, matched by index. A row changed or added above needs the
  // same change here, or the expected bytes are worked out from another operand.
  const Bytes operands[] = {{0xFF}, {5, 7, 0x0B}, {1, 2, 3, 4, 5}, {0xF0, 0x0F, 0x33}, {1, 0x80, 0xFF, 0x7F, 0x33}, {1, 0, 0, 0},
                            {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 1, 0, 0, 0, 0, 0}};
  for (size_t i = 0; i < std::size(settings); ++i) {
    // 24576 bytes end on a full unit for each width; 70001 and 32771 leave 1 and 3 bytes for the
    // last 32-bit unit.
    for (size_t length : {size_t{70001}, size_t{3 * 8192}, size_t{8192 * 4 + 3}}) {
      SCOPED_TRACE("setting " + std::to_string(i) + ", length " + std::to_string(length));
      const Bytes before = noise(length, static_cast<unsigned>(i));
      load(before);
      choose(settings[i]);
      ASSERT_EQ(combineEngine.runCombine(0, owner), static_cast<LONG>(length) - 1);
      ASSERT_EQ(bytesOf(document), combinedOneByOne(before, settings[i], operands[i]));
    }
  }
}

TEST_F(CombineEngineTest, ALongPassWithAFileCombinesEveryUnitWithTheBytesAtItsOffsets) {
  const Bytes other = noise(50001, 99);
  std::string path = makeFile("other.bin", other);
  for (LONG direction : {none, left}) {
    for (LONG width : {1, 2, 4}) {
      // The other file has 50001 bytes, so the data is in turn shorter, equally long and longer
      // than the file.
      for (size_t length : {size_t{40000}, size_t{50001}, size_t{65536}}) {
        SCOPED_TRACE("width " + std::to_string(width) + ", length " + std::to_string(length) + ", rotation " +
                     std::to_string(direction));
        const Bytes before = noise(length, 7);
        load(before);
        const Setting setting{width, xorOp | addOp, direction, 1, "", scopeWithFile};
        choose(setting);
        // Each run opens the file dialog once, so it needs a choice queued before it.
        fakepm::fileDialogChoices.push_back(path);
        ASSERT_EQ(combineEngine.runCombine(0, owner), static_cast<LONG>(length) - 1);
        Bytes expected = before;
        const size_t step = static_cast<size_t>(width);
        // Units are combined while they start inside both files; what lies beyond keeps the bytes
        // copied from before. At length 65536 and width 4 the last one starts at 50000.
        for (size_t p = 0; p < std::min(length, other.size()); p += step) {
          const Bytes unit(before.begin() + static_cast<long>(p),
                           before.begin() + static_cast<long>(std::min(p + step, length)));
          // The unit at 50000 finds one byte in the other file and takes three zeros. It is still
          // a full unit, so a rotation changes its other bytes too.
          Bytes operand(4, 0);
          for (size_t b = 0; b < 4 && p + b < other.size(); ++b) operand[b] = other[p + b];
          // Cut to the width, the operand has a period of 1, and the single unit passed in meets
          // exactly these bytes.
          const Bytes combined = combinedOneByOne(unit, setting, Bytes(operand.begin(), operand.begin() + width));
          std::copy(combined.begin(), combined.end(), expected.begin() + static_cast<long>(p));
        }
        ASSERT_EQ(bytesOf(document), expected);
      }
    }
  }
}

TEST_F(CombineEngineTest, AShortEntryAfterALongOneLeavesNoLeftoversInTheOperand) {
  // The first run fills eight operand bytes with FF, which the shorter entries after it must not
  // bring back.
  load(Bytes(8, 0));
  choose({4, xorOp, none, 0, "FF FF FF FF FF FF FF FF", typed});
  ASSERT_EQ(combineEngine.runCombine(0, owner), 8);
  load(Bytes(8, 0));
  choose({4, xorOp, none, 0, "01 02 03 04 05", whole});
  EXPECT_EQ(combineEngine.runCombine(0, owner), 7);
  // Five bytes hold one whole 32-bit unit, so 01 02 03 04 repeats and the fifth is unused.
  EXPECT_EQ(bytesOf(document), (Bytes{1, 2, 3, 4, 1, 2, 3, 4}));
  choose({4, xorOp, none, 0, "01 02 03 04 05", typed});
  load(Bytes(8, 0));
  EXPECT_EQ(combineEngine.runCombine(0, owner), 8);
  // Here the second unit starts at the fifth byte and reads three more behind the entry. They have
  // to be 0; an FF left from the first run would show up in the last three bytes.
  EXPECT_EQ(bytesOf(document), (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST_F(CombineEngineTest, TheOperandGrammarTakesPairsWithAtMostOneBlank) {
  struct Entry {
    const char* text;
    LONG result;
    Bytes bytes;
  };
  const Entry entries[] = {
      {"", -1, {}},           {"F", -1, {}},          {"FFF", -1, {}},       {"FF  FF", -1, {}},
      {" FF", -1, {}},        {"GG", -1, {}},         {"F F", -1, {}},       {"FF ", 0, {0xFF}},
      {"aB cD", 0, {0xAB, 0xCD}}, {"0102 03", 0, {1, 2, 3}},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string("entry \"") + e.text + "\"");
    // A marker to recognise: a refused entry must leave the count of the last good one alone, so 7
    // has to be still there afterwards.
    combineEngine.operandCount = 7;
    std::strcpy(combineEngine.operandText, e.text);
    // The test tells a refusal from a success and leaves open which other value a success returns.
    EXPECT_EQ(combineEngine.parseOperand() == -1 ? -1 : 0, e.result);
    if (e.result == -1) {
      EXPECT_EQ(combineEngine.operandCount, 7u);
    } else {
      EXPECT_EQ(Bytes(combineEngine.operandBytes, combineEngine.operandBytes + combineEngine.operandCount), e.bytes);
      // The zero behind the last byte is part of the result: a last 16-bit unit of the typed scope
      // reads it when the entry has an odd number of bytes.
      EXPECT_EQ(combineEngine.operandBytes[combineEngine.operandCount], 0);
    }
  }
  // 49 pairs fill 98 of the 99 characters; the longest entry.
  std::string longest;
  for (int i = 0; i < 49; ++i) longest += "7e";
  std::strcpy(combineEngine.operandText, longest.c_str());
  EXPECT_EQ(combineEngine.parseOperand(), 0);
  EXPECT_EQ(combineEngine.operandCount, 49u);
  // Without a terminating NUL the text ends at 100 characters: a lone last digit.
  std::memset(combineEngine.operandText, 'a', sizeof combineEngine.operandText);
  // One hundred digits without a blank are 50 full pairs, so the entry is accepted.
  EXPECT_EQ(combineEngine.parseOperand(), 0);
  EXPECT_EQ(combineEngine.operandCount, 50u);
  // The blank takes the place of the last digit: 99 digits are 49 pairs and one digit without a
  // partner, which is refused.
  combineEngine.operandText[99] = ' ';
  EXPECT_EQ(combineEngine.parseOperand(), -1);
}

// undoEntries is what a failed run leaves in the undo log. The data is unchanged even where it is
// not 0.
struct ErrorCase {
  const char* what;
  Setting setting;
  ULONG undoEntries;
};

TEST_F(CombineEngineTest, ErrorsChangeNoByte) {
  // A run that fails on its scope or entry has read nothing and leaves 0 records. One that fails
  // at its first unit leaves one for each byte of it, 4 at width 4, except over the whole file,
  // where nothing is recorded.
  const ErrorCase errors[] = {
      {"no scope", {1, xorOp, none, 0, "FF", 0}, 0},
      {"an operation with an empty entry", {1, xorOp, none, 0, "", current}, 0},
      {"an operation with a malformed entry", {1, xorOp, none, 0, "FF F", whole}, 0},
      // The undo records of the first unit are made as its bytes are read.
      {"no operation and no rotation", {2, 0, none, 0, "FF FF", current}, 2},
      {"NOT with an empty entry", {1, notOp, none, 0, "", current}, 0},
      {"a rotation by 0 with an empty entry", {1, 0, left, 0, "", current}, 1},
      {"no operation and no rotation, all input bytes", {1, 0, none, 0, "FF FF", typed}, 1},
      {"fewer operand bytes than the unit and no rotation count", {4, xorOp, none, 0, "FF FF FF", current}, 4},
      {"the same over the whole file", {2, xorOp, left, 0, "FF", whole}, 0},
  };
  for (const ErrorCase& e : errors) {
    SCOPED_TRACE(e.what);
    // Each row counts its own records and write flag, so both start from zero again.
    undoLog.clear();
    unsavedChanges = 0;
    combineEngine.operandCount = 0;  // as at start: no entry parsed yet
    load({1, 2, 3, 4, 5, 6});
    choose(e.setting);
    EXPECT_EQ(combineEngine.runCombine(1, owner), -1);
    EXPECT_EQ(bytesOf(document), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(static_cast<ULONG>(undoLog.count), e.undoEntries);
  }
}

TEST_F(CombineEngineTest, WithTheDataReleasedEveryScopeRefuses) {
  load(Bytes(20000, 1));
  document.release();  // as after a load that failed once the old data was gone; length stays
  for (LONG scope : {current, typed, whole, LONG{scopeWithFile}}) {
    choose({1, xorOp, none, 0, "FF", scope});
    EXPECT_EQ(combineEngine.runCombine(0, owner), -1) << "scope " << scope;
  }
  // The with-a-file scope has to refuse before it asks for a file, not after the user has picked
  // one.
  EXPECT_EQ(fakepm::fileDialogsShown, 0);
  EXPECT_EQ(unsavedChanges, 0);
}

// Scopes 1 and 2 record every byte they read, in ascending order; the undo log then restores
// them newest first.
TEST_F(CombineEngineTest, TheCursorScopesRecordEachByteBeforeWritingIt) {
  load({0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
  choose({2, xorOp, none, 0, "FF FF FF FF", typed});
  // Two 16-bit units from cursor 1 cover the offsets 1 to 4; the bytes at 0 and 5 stay outside and
  // get no record.
  ASSERT_EQ(combineEngine.runCombine(1, owner), 4);
  ASSERT_EQ(undoLog.count, 4);
  for (ULONG address : {4u, 3u, 2u, 1u}) {
    EXPECT_EQ(undoLog.lastAddress(), address);
    // popByte takes the whole entry off the log, so its address has to be read first. After it,
    // lastAddress gives the next older one.
    document.putByte(static_cast<LONG>(address), undoLog.popByte());
  }
  EXPECT_EQ(bytesOf(document), (Bytes{0x10, 0x11, 0x12, 0x13, 0x14, 0x15}));
}

// A byte past the end is neither written nor recorded: an undo of it would put the cursor
// beyond the data.
TEST_F(CombineEngineTest, AUnitReachingPastTheEndRecordsOnlyItsBytesInside) {
  load({0xAA, 0xBB, 0xCC});
  choose({4, xorOp, none, 0, "01 01 01 01", current});
  // The result counts the full unit of 4, although just the offsets 1 and 2 lie inside the data
  // and are written.
  ASSERT_EQ(combineEngine.runCombine(1, owner), 4);
  EXPECT_EQ(bytesOf(document), (Bytes{0xAA, 0xBA, 0xCD}));
  ASSERT_EQ(undoLog.count, 2);
  EXPECT_EQ(undoLog.lastAddress(), 2u);
}

TEST_F(CombineEngineTest, TheWholeFileScopeRecordsNothingAndLeavesOlderEntries) {
  load({0x10, 0x11, 0x12});
  // An address and the byte after it together make one entry, as the count of 1 below shows.
  undoLog.recordAddress(1);
  undoLog.recordByte(0x77);
  choose({1, xorOp, none, 0, "FF", whole});
  ASSERT_EQ(combineEngine.runCombine(0, owner), 2);
  EXPECT_EQ(undoLog.count, 1);
  EXPECT_EQ(undoLog.lastAddress(), 1u);
  EXPECT_EQ(undoLog.popByte(), 0x77);
}

TEST_F(CombineEngineTest, WithACopyOfItselfEveryUnitBecomesZero) {
  // Eleven bytes leave a partial last unit at widths 2 and 4. Both sides read their missing bytes
  // as 0, so that unit comes out as zero as well.
  const Bytes contents{0x4D, 0x5A, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::string path = makeFile("copy.bin", contents);
  for (LONG width : {1, 2, 4}) {
    SCOPED_TRACE("width " + std::to_string(width));
    load(contents);
    choose({width, xorOp, none, 0, "", scopeWithFile});
    fakepm::fileDialogChoices.push_back(path);
    // The cursor at 5 has no effect: the bytes before it become zero too.
    EXPECT_EQ(combineEngine.runCombine(5, owner), 10);
    EXPECT_EQ(bytesOf(document), Bytes(contents.size(), 0));
  }
}

TEST_F(CombineEngineTest, WithAFileUnitsAreCombinedAsFarAsBothReach) {
  std::string shorter = makeFile("short.bin", {0x01, 0x02, 0x03, 0x04, 0x05});
  std::string longer = makeFile("long.bin", Bytes(20, 0xFF));
  // A shorter file: the units that start inside it, its missing bytes read as 0.
  load(Bytes(12, 0xF0));
  choose({4, xorOp, none, 0, "", scopeWithFile});
  fakepm::fileDialogChoices.push_back(shorter);
  // The result is the last offset of the data, 11, although the units from offset 8 on had no
  // partner and were left alone.
  EXPECT_EQ(combineEngine.runCombine(0, owner), 11);
  // The second unit takes 05 and three zeros: F0 ^ 05 is F5, and the three bytes after it stay F0.
  EXPECT_EQ(bytesOf(document), (Bytes{0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
  // The count comes from the pass with the file, since the typed entry is empty.
  EXPECT_EQ(combineEngine.operandCount, 4u);
  // A longer file: every unit of the data, the last byte included.
  load(Bytes(7, 0x0F));
  // The entry "zz" would be refused as typed bytes, but in this scope the operand comes from the
  // file and the text does not matter.
  choose({2, addOp, none, 0, "zz", scopeWithFile});
  fakepm::fileDialogChoices.push_back(longer);
  EXPECT_EQ(combineEngine.runCombine(0, owner), 6);
  // Each unit is 0x0F0F + 0xFFFF = 0x10F0E, written as 0E 0F without the carry. The last has a
  // single byte: 0x000F + 0xFFFF = 0x1000E gives 0E.
  EXPECT_EQ(bytesOf(document), (Bytes{0x0E, 0x0F, 0x0E, 0x0F, 0x0E, 0x0F, 0x0E}));
}

TEST_F(CombineEngineTest, WithAFileKeepsTheEditedDataSLoadInformation) {
  std::string other = makeFile("MZ.EXE", {'M', 'Z', 0});
  load({1, 2, 3});
  // These texts describe the edited file. They are set to values that do not fit MZ.EXE, so a load
  // that overwrote one of them would be seen.
  std::strcpy(fileNamePart, "edited.bin");
  std::strcpy(fileDirectory, "/data/");
  std::strcpy(fileTypeText, "unbekannt");
  std::strcpy(loadScopeLabel, "Abschnitt");
  const ULONG undoBefore = static_cast<ULONG>(undoLog.count);
  choose({1, xorOp, none, 0, "", scopeWithFile});
  fakepm::fileDialogChoices.push_back(other);
  ASSERT_EQ(combineEngine.runCombine(0, owner), 2);
  EXPECT_STREQ(fileNamePart, "edited.bin");
  EXPECT_STREQ(fileDirectory, "/data/");
  EXPECT_STREQ(fileTypeText, "unbekannt");
  EXPECT_STREQ(loadScopeLabel, "Abschnitt");
  EXPECT_EQ(unsavedChanges, 1);  // set by the writes of the pass, not by the load
  EXPECT_EQ(static_cast<ULONG>(undoLog.count), undoBefore);
  EXPECT_EQ(recordedLoads, std::vector<std::string>{other});  // the load enters the other file
  // The other file's third byte is 0, so the 3 stays as it was.
  EXPECT_EQ(bytesOf(document), (Bytes{1 ^ 'M', 2 ^ 'Z', 3}));
}

// The other file goes into a Document of its own and frees none of the edited data, so a
// search that reads them on its own thread is neither stopped nor in the way of the load.
int readerStops = 0;
LONG busyReader(HWND) {
  ++readerStops;
  return 1;  // a reader that cannot be stopped: a load that frees the data it reads is refused
}

TEST_F(CombineEngineTest, WithAFileLeavesWhatReadsTheEditedDataAlone) {
  std::string other = makeFile("other.bin", {0xFF, 0xFF, 0xFF});
  readerStops = 0;
  // Set before load(), so the count below also shows that releasing the old data there does not
  // call the hook.
  stopDataReaders = busyReader;
  load({1, 2, 3});
  choose({1, xorOp, none, 0, "", scopeWithFile});
  fakepm::fileDialogChoices.push_back(other);
  EXPECT_EQ(combineEngine.runCombine(0, owner), 2);
  EXPECT_EQ(bytesOf(document), (Bytes{0xFE, 0xFD, 0xFC}));
  EXPECT_EQ(readerStops, 0);
}

TEST_F(CombineEngineTest, WithAFileThatIsNotLoadedChangesNothing) {
  // Two bytes more than 1048576, enough to bring up the question about the size.
  std::string big = makeFile("big.bin", Bytes(1048578, 0x55));
  struct Attempt {
    const char* what;
    std::string choice;  // empty: the file dialog is cancelled
    std::vector<std::string> messages;
  };
  const Attempt attempts[] = {
      {"the file dialog cancelled", "", {}},
      {"a file that does not exist", (directory / "missing.bin").string(), {"DosOpen - ERROR ! Code=2"}},
      {"the size question answered Cancel", big, {"Zu ladene länge größer 1MB.\nLänge: 1,0MB"}},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    // The dialog count and the message boxes are checked for each attempt, so those of the one
    // before have to go.
    fakepm::reset();
    load({1, 2, 3});
    unsavedChanges = 0;
    std::strcpy(fileNamePart, "edited.bin");
    choose({1, xorOp, none, 0, "", scopeWithFile});
    fakepm::fileDialogChoices.push_back(a.choice);
    fakepm::messageBoxAnswers.push_back(MBID_CANCEL);
    EXPECT_EQ(combineEngine.runCombine(0, owner), -1);
    EXPECT_EQ(bytesOf(document), (Bytes{1, 2, 3}));
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_STREQ(fileNamePart, "edited.bin");
    EXPECT_EQ(fakepm::fileDialogsShown, 1);
    std::vector<std::string> shown;
    for (const auto& box : fakepm::messageBoxes) shown.push_back(box.text);
    // Compares the full list of texts, so a message too many fails as well as a missing one.
    EXPECT_EQ(shown, a.messages);
  }
}

}  // namespace
