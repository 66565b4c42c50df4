/*
 * Parses the command line and runs exactly one subcommand through RunCommand. Help, full help and
 * version requests return CLI11's own exit code, and other parse errors return ExitUsage. The
 * global options set up a CliHost for answers and status texts and pick the data folder. An
 * exception from the command is printed on err and becomes ExitFailed.
 */
#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "app/version.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "core/datadir.h"

namespace korvane {

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Korvane: анализ статистики лотереи \"Florida PICK 3\" из командной строки",
               "korvane-cli"};
  app.set_version_flag("--version", ProgramVersion);
  // Zero subcommands or more than one is a parse error, so the run ends with ExitUsage.
  app.require_subcommand(1);
  std::string dataDir;
  bool yes = false;
  bool verbose = false;
  app.add_option("--data-dir", dataDir,
                 "Data directory (default: $KORVANE_DATA_DIR, else ~/.local/share/Korvane "
                 "for an installed program, else the folder of the executable)");
  app.add_flag("-y,--yes", yes, "Answer Yes to every question");
  app.add_flag("-v,--verbose", verbose, "Print status texts on stderr");

  CommandTable commands;
  RegisterCommands(app, commands);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the message, but its return code is dropped, so every usage error gives the
    // same code.
    app.exit(e, out, err);
    return ExitUsage;
  }

  CliHost host(err);
  host.setAnswerYes(yes);
  host.setVerbose(verbose);
  std::optional<fs::path> given;
  // An empty --data-dir counts as not given, so ResolveDataDir falls back to the environment and
  // the defaults.
  if (!dataDir.empty()) given = fs::path(dataDir);
  try {
    return RunCommand(commands, host, ResolveDataDir(given), out);
  } catch (const std::exception& e) {
    err << "Ошибка: " << e.what() << std::endl;
    return ExitFailed;
  }
}

}  // namespace korvane
