// The factor the desktop is drawn at on X11: the program's own setting, then the desktop's.
#include "platform/host/sdl/scale.h"

#include <gtest/gtest.h>

namespace {

struct SettingsCase {
  const char* veloxScale;
  const char* gdkScale;
  const char* xftDpi;
  int scale;
};

class ScaleFromSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(ScaleFromSettings, TakesTheFirstSettingThatIsANumber) {
  const SettingsCase& c = GetParam();
  EXPECT_EQ(sdl::scaleFromSettings(c.veloxScale, c.gdkScale, c.xftDpi), c.scale)
      << (c.veloxScale ? c.veloxScale : "-") << " " << (c.gdkScale ? c.gdkScale : "-") << " "
      << (c.xftDpi ? c.xftDpi : "-");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleFromSettings,
    testing::Values(SettingsCase{nullptr, nullptr, nullptr, 1},  // nothing set
                    SettingsCase{nullptr, nullptr, "", 1},
                    SettingsCase{nullptr, nullptr, "96", 1},
                    SettingsCase{nullptr, nullptr, "191.9", 1},  // rounded down
                    SettingsCase{nullptr, nullptr, "192", 2},
                    SettingsCase{nullptr, nullptr, "192.0", 2},
                    SettingsCase{nullptr, nullptr, "287", 2},
                    SettingsCase{nullptr, nullptr, "288", 3},
                    SettingsCase{nullptr, nullptr, "72", 1},  // at least 1
                    SettingsCase{nullptr, nullptr, "0", 1},
                    SettingsCase{nullptr, nullptr, "-192", 1},
                    SettingsCase{nullptr, nullptr, "1e300", sdl::largestScale},
                    SettingsCase{nullptr, nullptr, "inf", 1},  // not a density
                    SettingsCase{nullptr, nullptr, "nan", 1},
                    SettingsCase{nullptr, nullptr, "dpi", 1},
                    SettingsCase{nullptr, "2", "96", 2},  // GDK_SCALE before Xft.dpi
                    SettingsCase{nullptr, "1", "192", 1},
                    SettingsCase{"3", "2", "192", 3},  // VELOX_SCALE before both
                    SettingsCase{"1", "2", "192", 1},
                    SettingsCase{"two", "2", "96", 2},  // not a number: as if not set
                    SettingsCase{"2x", nullptr, "96", 1},
                    SettingsCase{"", "", "192", 2},
                    SettingsCase{"0", "2", "192", 1},  // a number, held to at least 1
                    SettingsCase{"-5", nullptr, nullptr, 1},
                    SettingsCase{"9", nullptr, nullptr, sdl::largestScale},
                    SettingsCase{"2147483648", nullptr, nullptr, sdl::largestScale},
                    SettingsCase{"99999999999999999999999", "2", nullptr, 2}));  // beyond long: not a number

TEST(ScaleThatFits, LowersTheFactorUntilTheSmallestDesktopFits) {
  EXPECT_EQ(sdl::scaleThatFits(2, 3840, 2160), 2);
  EXPECT_EQ(sdl::scaleThatFits(8, 3840, 2160), 8);
  EXPECT_EQ(sdl::scaleThatFits(8, 1280, 1024), 4);
  EXPECT_EQ(sdl::scaleThatFits(2, 639, 1024), 1);
  EXPECT_EQ(sdl::scaleThatFits(2, 640, 480), 2);
  EXPECT_EQ(sdl::scaleThatFits(2, 100, 100), 1);  // not even one fits: 1 all the same
  EXPECT_EQ(sdl::scaleThatFits(3, 0, 0), 3);      // the screen's size is not known
}

}  // namespace
