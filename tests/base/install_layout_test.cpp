// Where the program's own files are: the install layout that marks an installed program, the
// user's folders, and a program run from the build tree (as this test is) that keeps to the
// current directory.
#include "platform/base/install_layout.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/user_folders.h"
#include "tests/base/temp_dir.h"

namespace {

TEST(ShareFolderOf, OnlyABinaryInBinBesideShareVeloxIsInstalled) {
  TempDir dir;
  std::filesystem::create_directories(dir.path("usr/bin"));
  std::filesystem::create_directories(dir.path("usr/share/velox"));
  std::filesystem::create_directories(dir.path("build/share"));
  std::filesystem::create_directories(dir.path("opt/sbin"));
  std::filesystem::create_directories(dir.path("opt/share/velox"));
  EXPECT_EQ(base::shareFolderOf(dir.path("usr/bin/velox")), dir.path("usr/share/velox"));
  EXPECT_EQ(base::shareFolderOf(dir.path("build/velox")), "");          // the build tree
  EXPECT_EQ(base::shareFolderOf(dir.path("opt/sbin/velox")), "");       // not "bin"
  EXPECT_EQ(base::shareFolderOf(dir.path("usr/bin/velox/")), "");       // not a file name
  EXPECT_EQ(base::shareFolderOf(dir.path("build/tests/base/x")), "");
  std::filesystem::remove(dir.path("usr/share/velox"));
  EXPECT_EQ(base::shareFolderOf(dir.path("usr/bin/velox")), "");  // the share folder went
  EXPECT_EQ(base::shareFolderOf("velox"), "");
  EXPECT_EQ(base::shareFolderOf("/bin/velox"), "");  // there is no /share/velox
  EXPECT_EQ(base::shareFolderOf(""), "");
}

// Sets an environment variable for one test and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name(name) {
    const char* old = getenv(name);
    hadValue = old != nullptr;
    if (hadValue) before = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (hadValue) setenv(name, before.c_str(), 1);
    else unsetenv(name);
  }

 private:
  const char* name;
  bool hadValue = false;
  std::string before;
};

TEST(OwnUserFolder, TheVariableWhenAbsoluteElseBelowHome) {
  TempDir dir;
  ScopedVariable home("HOME", dir.path("home").c_str());
  {
    ScopedVariable config("XDG_CONFIG_HOME", dir.path("config").c_str());
    EXPECT_EQ(base::ownUserFolder("XDG_CONFIG_HOME", ".config"), dir.path("config/velox"));
  }
  for (const char* ignored : {"", "relative/config"}) {
    ScopedVariable config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(base::ownUserFolder("XDG_CONFIG_HOME", ".config"), dir.path("home/.config/velox")) << ignored;
  }
  struct stat st;
  ASSERT_EQ(stat(dir.path("home/.config/velox").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(OwnUserFolder, NoneWithoutAHomeOrWhereOthersMayWrite) {
  TempDir dir;
  {
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    EXPECT_EQ(base::ownUserFolder("XDG_CONFIG_HOME", ".config"), "");
  }
  ScopedVariable config("XDG_CONFIG_HOME", dir.dir().c_str());
  std::filesystem::create_directory(dir.path("velox"));
  chmod(dir.path("velox").c_str(), 0777);
  EXPECT_EQ(base::ownUserFolder("XDG_CONFIG_HOME", ".config"), "");
  std::filesystem::remove(dir.path("velox"));
  std::filesystem::create_directory_symlink(dir.path("elsewhere"), dir.path("velox"));
  std::filesystem::create_directory(dir.path("elsewhere"));
  EXPECT_EQ(base::ownUserFolder("XDG_CONFIG_HOME", ".config"), "");
}

// This test is not installed: every name keeps its meaning, the user's folders untouched.
TEST(InstallLayout, FromTheBuildTreeNamesMeanTheCurrentDirectory) {
  TempDir dir;
  ScopedVariable config("XDG_CONFIG_HOME", dir.path("config").c_str());
  EXPECT_FALSE(base::runsInstalled());
  EXPECT_EQ(base::ownFilePath("VELOX.INI"), "VELOX.INI");
  EXPECT_FALSE(std::filesystem::exists(dir.path("config")));
  EXPECT_EQ(base::firstDialogFolder(), std::filesystem::current_path().string());
  std::vector<std::string> places = base::ownFileLocations("mpoint.ico");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], "mpoint.ico");
  EXPECT_EQ(places[1], std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/mpoint.ico");
  EXPECT_EQ(base::ownFileLocations("/abs/mpoint.ico"), std::vector<std::string>{"/abs/mpoint.ico"});
  EXPECT_TRUE(base::ownFileLocations("").empty());
}

}  // namespace
