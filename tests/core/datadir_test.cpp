#include "core/datadir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/test_support.h"

namespace korvane {
namespace {

// Sets (or, with nullopt, removes) an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DataDirTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // A prefix as a package leaves it: <prefix>/bin beside
  // <prefix>/share/applications/Korvane.desktop.
  fs::path InstalledBin() {
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/applications");
    test::WriteBytes(dir / "usr" / InstalledDesktopEntry, "[Desktop Entry]\n");
    return dir / "usr/bin";
  }
  ScopedEnv noDataDir{DataDirEnv, std::nullopt};
};

TEST_F(DataDirTest, InstalledOnlyBesideTheDesktopEntry) {
  const fs::path installed = InstalledBin();
  fs::create_directories(dir / "build/bin");
  fs::create_directories(dir / "usr/lib");
  struct Case {
    fs::path exeDir;
    bool installed;
  };
  const Case cases[] = {
      {installed, true},
      {dir / "build/bin", false},  // a build folder: no desktop entry beside it
      {dir / "usr/lib", false},    // not a bin folder, whatever lies beside it
      {dir / "usr", false},
      {dir / "missing/bin", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInstalledProgram(c.exeDir), c.installed) << c.exeDir;
  // A folder of that name instead of the entry is no installation.
  fs::remove(dir / "usr" / InstalledDesktopEntry);
  fs::create_directories(dir / "usr" / InstalledDesktopEntry);
  EXPECT_FALSE(IsInstalledProgram(installed));
}

TEST_F(DataDirTest, UserDataFolderFollowsXdgRules) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  const Case cases[] = {
      {std::nullopt, "/home/p", "/home/p/.local/share/Korvane"},
      {"/data/xdg", "/home/p", "/data/xdg/Korvane"},
      {"relative/xdg", "/home/p", "/home/p/.local/share/Korvane"},  // ignored, as XDG asks
      {"", "/home/p", "/home/p/.local/share/Korvane"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataDir(), c.expected) << c.xdg.value_or("(unset)");
  }
  // Without HOME, the account's home folder.
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  EXPECT_EQ(UserDataDir().filename(), "Korvane");
  EXPECT_TRUE(UserDataDir().is_absolute()) << UserDataDir();
}

TEST_F(DataDirTest, GivenThenEnvironmentThenTheProgramsRule) {
  const fs::path installed = InstalledBin();
  fs::create_directories(dir / "build/bin");
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  // The build folder keeps its data beside the executable and makes nothing.
  EXPECT_EQ(ResolveDataDir(std::nullopt, dir / "build/bin"), dir / "build/bin");
  EXPECT_FALSE(fs::exists(dir / "xdg"));
  // The given folder wins, then $KORVANE_DATA_DIR, for an installed program too.
  EXPECT_EQ(ResolveDataDir(fs::path("/given"), installed), fs::path("/given"));
  {
    ScopedEnv env(DataDirEnv, "/from-env");
    EXPECT_EQ(ResolveDataDir(std::nullopt, installed), fs::path("/from-env"));
    EXPECT_EQ(ResolveDataDir(fs::path("/given"), installed), fs::path("/given"));
  }
  EXPECT_FALSE(fs::exists(dir / "xdg"));
  // An installed program uses the per-user folder, made private with its missing parents.
  EXPECT_EQ(ResolveDataDir(std::nullopt, installed), dir / "xdg/Korvane");
  for (const fs::path& p : {dir / "xdg", dir / "xdg/Korvane"}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  // An existing folder is used as it is.
  fs::permissions(dir / "xdg/Korvane",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(ResolveDataDir(std::nullopt, installed), dir / "xdg/Korvane");
  EXPECT_EQ(fs::status(dir / "xdg/Korvane").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace
}  // namespace korvane
