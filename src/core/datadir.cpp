/*
 * Finds the folder that holds the working files and clears out temporary files that a killed run
 * left there. The executable's folder, read through /proc/self/exe, chooses between two places: a
 * per-user XDG data folder for a program installed under <prefix>/bin, or the executable's own
 * folder otherwise. ResolveDataDir puts an explicit folder and the environment variable ahead of
 * that choice, and only creates the per-user folder. RemoveStaleTemporaries matches file names
 * against the patterns of atomic writes and stake deletions, and removes only the regular files
 * that match.
 */
#include "core/datadir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvane {

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If /proc/self/exe cannot be read, the current working folder stands in for the executable's
  // folder.
  if (ec) return fs::current_path();
  return exe.parent_path();
}

bool IsInstalledProgram(const fs::path& exeDir) {
  if (exeDir.filename() != "bin") return false;
  std::error_code ec;
  return fs::is_regular_file(exeDir.parent_path() / InstalledDesktopEntry, ec);
}

fs::path UserDataDir() {
  // A relative or empty XDG_DATA_HOME is ignored, because only an absolute path is accepted.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return fs::path(xdg) / UserDataFolder;
  fs::path home;
  if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
    home = h;
  } else {
    // Without HOME, the home folder comes from the password database. If that lookup fails too,
    // home stays empty and the result is the relative path .local/share/Korvane.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr)
      home = found->pw_dir;
  }
  return home / ".local" / "share" / UserDataFolder;
}

fs::path DefaultDataDir(const fs::path& exeDir) {
  return IsInstalledProgram(exeDir) ? UserDataDir() : exeDir;
}

namespace {

// Makes a folder and its missing parents with mode 0700 (the permissions the XDG rules ask for
// folders made under the user's data home); errors are ignored.
void MakePrivateFolders(const fs::path& dir) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return;
  // Parents are made first through recursion. The recursion stops at an existing folder or at the
  // empty parent of a relative path's first part.
  MakePrivateFolders(dir.parent_path());
  ::mkdir(dir.c_str(), 0700);
}

}  // namespace

fs::path ResolveDataDir(const std::optional<fs::path>& given, const fs::path& exeDir) {
  // A given but empty path counts as not given.
  if (given && !given->empty()) return *given;
  if (const char* env = std::getenv(DataDirEnv); env != nullptr && *env != '\0')
    return fs::path(env);
  const fs::path dir = DefaultDataDir(exeDir);
  // Only a folder other than the executable's is created here; the executable's own folder is
  // never made.
  if (dir != exeDir) MakePrivateFolders(dir);
  return dir;
}

fs::path ResolveDataDir(const std::optional<fs::path>& given) {
  return ResolveDataDir(given, ExecutableDir());
}

namespace {

// mkstemp's six letters and digits.
bool IsTemporarySuffix(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// ".<prefix><name><ending>.XXXXXX" with a name of at least one character: what WriteFileAtomic
// leaves of "<prefix><name><ending>".
bool IsAtomicTemporary(std::string_view name, std::string_view prefix, std::string_view ending) {
  // This is the shortest possible match: a dot, the prefix, a one-character name, the ending, then
  // a dot and six characters. For prefix "Korvane." and no ending, ".Korvane.x.abc123" has
  // 1+8+1+0+7 = 17 characters.
  if (name.size() < 1 + prefix.size() + 1 + ending.size() + 7) return false;
  if (name[0] != '.' || name.substr(1, prefix.size()) != prefix) return false;
  const std::string_view suffix = name.substr(name.size() - 7);
  if (suffix[0] != '.' || !IsTemporarySuffix(suffix.substr(1))) return false;
  // This is the part between the prefix and the seven-character suffix, meaning the name plus the
  // ending. For ".Korvane_d.dfc.Ab12Cd" with prefix "Korvane_" it is "d.dfc", which is longer than
  // ".dfc", so the name is not empty.
  const std::string_view file = name.substr(1 + prefix.size(), name.size() - 8 - prefix.size());
  return file.size() > ending.size() && file.substr(file.size() - ending.size()) == ending;
}

int RemoveMatching(const fs::path& dir, const std::function<bool(std::string_view)>& ours) {
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> stale;
  // A folder that cannot be listed yields no entries, so nothing is removed from it.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    // Only plain files: a folder or a link of that name is nothing we made.
    if (e.symlink_status(ec).type() != fs::file_type::regular) continue;
    if (ours(e.path().filename().string())) stale.push_back(e.path());
  }
  // Paths are collected first and removed after the listing ends, so the iterator never walks over
  // entries being deleted. Each RemoveFile that returns 0 counts as one removal.
  for (const fs::path& p : stale) removed += RemoveFile(p) == 0;
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& dataDir) {
  const std::string base = FileBaseName;
  const std::string stakeTemporary = base + ".~tmp";
  int removed = RemoveMatching(dataDir, [&](std::string_view name) {
    // In the data folder this matches the stake-deletion temporary and the atomic-write
    // temporaries of any "Korvane.<ext>" file, for example ".Korvane.ini.Xy12Ab".
    return name == stakeTemporary || IsAtomicTemporary(name, base + ".", "");
  });
  removed += RemoveMatching(dataDir / PrefetchFolder, [&](std::string_view name) {
    // In the prefetch folder this matches only the temporaries of "Korvane_<name>.dfc" files.
    return IsAtomicTemporary(name, base + "_", ".dfc");
  });
  return removed;
}

}  // namespace korvane
