#pragma once

// Where the working files live and what they are called.

#include <optional>
#include <string>

#include "core/fileio.h"

namespace korvane {

inline constexpr const char* FileBaseName = "Korvane";
inline constexpr const char* DataDirEnv = "KORVANE_DATA_DIR";
// The subfolder of the data folder holding the prefetch files.
inline constexpr const char* PrefetchFolder = "Prefetchs";

// The desktop entry an installation puts under its prefix; beside <prefix>/bin it tells an
// installed program from one that runs from its build folder or a folder of its own.
inline constexpr const char* InstalledDesktopEntry = "share/applications/Korvane.desktop";
// The folder of the per-user data folder of an installed program, under $XDG_DATA_HOME.
inline constexpr const char* UserDataFolder = "Korvane";

// The folder of the running executable.
fs::path ExecutableDir();

// True when the program in `exeDir` is installed under a prefix (a package, `cmake --install`):
// the folder is <prefix>/bin and <prefix> holds the program's desktop entry. Such a folder is
// not the user's to write in, and the package manager replaces the program.
bool IsInstalledProgram(const fs::path& exeDir);

// The per-user data folder of an installed program: $XDG_DATA_HOME/Korvane when that variable
// holds an absolute path, else ~/.local/share/Korvane ($HOME, else the account's home folder).
fs::path UserDataDir();

// The data folder when none is named: the per-user one for an installed program, else the folder
// of the executable (the build folder, or a program folder of its own).
fs::path DefaultDataDir(const fs::path& exeDir);

// The data directory: the given folder, else $KORVANE_DATA_DIR, else DefaultDataDir(exeDir).
// The per-user folder is made (mode 0700, as its missing parents) when it does not exist yet; a
// failure there is left to the first file operation to report.
fs::path ResolveDataDir(const std::optional<fs::path>& given, const fs::path& exeDir);
// The same for the running executable.
fs::path ResolveDataDir(const std::optional<fs::path>& given);

// Removes the temporary files of our own naming that a killed run left in the data folder and in
// its Prefetchs folder: ".Korvane.<name>.XXXXXX" of the atomic writes (".Korvane_<name>.dfc.XXXXXX"
// in Prefetchs) and "Korvane.~tmp" of the stake deletions. Nothing else is touched; a file that
// cannot be removed is left. Returns how many were removed. Call it only while holding the folder.
int RemoveStaleTemporaries(const fs::path& dataDir);

class DataFiles {
 public:
  DataFiles() = default;
  explicit DataFiles(fs::path dir) : dir_(std::move(dir)) {}
  const fs::path& Dir() const { return dir_; }
  fs::path File(const std::string& extension) const {
    return dir_ / (std::string(FileBaseName) + extension);
  }
  fs::path Ini() const { return File(".ini"); }
  fs::path Frm() const { return File(".frm"); }
  fs::path Draws() const { return File(".ldr"); }
  fs::path Stakes() const { return File(".lsk"); }
  fs::path Ratings() const { return File(".lrt"); }
  fs::path Tables() const { return File(".ltb"); }
  fs::path Scenario() const { return File(".lss"); }
  fs::path Favourites() const { return File(".flt"); }

 private:
  fs::path dir_;
};

}  // namespace korvane
