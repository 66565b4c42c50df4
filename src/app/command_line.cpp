/*
 * Reads the program's argument list once, at construction, into an optional data folder, an
 * optional seed and an optional scenario file. Switches are not stored but looked up on demand by
 * HasSwitch, which strips the same prefixes and compares case-insensitively.
 */
#include "app/command_line.h"

#include "core/strutil.h"

namespace korvane {

namespace {

// The argument without its switch prefix, or nothing when it has none of the prefixes
// and is not bare.
std::string_view StripPrefix(std::string_view arg) {
  // "--" is tested before "-", so "--seed" becomes "seed" and not "-seed".
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-") || arg.starts_with("/") || arg.starts_with("\\")) return arg.substr(1);
  return arg;
}

// The switches the program knows (an absolute path such as "/home/..." is none of them).
bool IsSwitch(std::string_view name) {
  for (std::string_view known :
       {"restart", "loadonly", "fullrecreate", "fullrefresh", "no-language", "data-dir", "seed"})
    if (SameTextAscii(name, known)) return true;
  return false;
}

}  // namespace

CommandLine::CommandLine(std::vector<std::string> args) : args_(std::move(args)) {
  for (size_t i = 0; i < args_.size(); ++i) {
    const std::string_view name = StripPrefix(args_[i]);
    // Accepts an option either as "name value", taking the next argument and advancing i past it,
    // or as "name=value". For example, {"--seed", "42", "a.lsc"} sets the seed from "42" and then
    // takes "a.lsc" as the scenario.
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (SameTextAscii(name, option) && i + 1 < args_.size()) return args_[++i];
      const std::string prefix = std::string(option) + "=";
      if (name.size() > prefix.size() && SameTextAscii(name.substr(0, prefix.size()), prefix))
        return std::string(name.substr(prefix.size()));
      return std::nullopt;
    };
    if (auto dir = value("data-dir")) {
      dataDir_ = fs::path(*dir);
    } else if (auto seed = value("seed")) {
      // A negative or unreadable seed is ignored, but its value argument is still consumed.
      if (auto v = ParseInt64(Trim(*seed)); v && *v >= 0) seed_ = static_cast<uint64_t>(*v);
    } else if (!scenarioFile_ && !args_[i].empty() && !args_[i].starts_with("-") &&
               !IsSwitch(name)) {
      scenarioFile_ = fs::path(args_[i]);
    }
  }
}

CommandLine CommandLine::FromArgv(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return CommandLine(std::move(args));
}

bool CommandLine::HasSwitch(std::string_view name) const {
  // Every argument is compared, option values included.
  for (const std::string& a : args_)
    if (SameTextAscii(StripPrefix(a), name)) return true;
  return false;
}

}  // namespace korvane
