// Korvane: the desktop program.

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <string_view>

#include "app/command_line.h"
#include "app/version.h"
#include "app/workspace.h"
#include "core/datadir.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace {

// Printed to stdout by the -h/--help check in main, which then exits with status 0.
constexpr const char* kUsage =
    "Usage: Korvane [SWITCH]... [--data-dir DIR] [--seed N] [FILE.lsc]\n"
    "The desktop program of Korvane: statistics, filters, scenarios and stakes for the\n"
    "\"Florida PICK 3\" lottery. It opens its window on the data folder; a scenario file\n"
    "given becomes the current scenario.\n"
    "\n"
    "Switches (bare or with -, --, / or \\, in any case):\n"
    "  restart         wait until the instance that started this one has ended\n"
    "  loadonly        download the new draws, then end\n"
    "  fullrecreate    make every prefetch file anew, then end\n"
    "  fullrefresh     refresh the prefetch files, then end\n"
    "  no-language     use the built-in Russian texts\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR  data folder (default: $KORVANE_DATA_DIR, else ~/.local/share/Korvane\n"
    "                  for an installed program, else the folder of the executable)\n"
    "  --seed N        seed of the random generator, for repeatable runs\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n";

// The program's icon, built in at every size the build rendered.
QIcon ProgramIcon() {
  // Collects every korvane.png under the :/icons resource tree, one per rendered size, so QIcon
  // can choose the nearest size. The icon stays empty when none is built in.
  QIcon icon;
  QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("korvane.png")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version are answered without a display.
  for (int i = 1; i < argc; ++i) {
    // Arguments are scanned before QApplication exists, so --help and --version work without a
    // display. The first matching argument decides.
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("Korvane %s\n", korvane::ProgramVersion);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  // The desktop entry and the icon of an installed program; the icon is built in as well.
  QGuiApplication::setDesktopFileName(QStringLiteral("Korvane"));
  QApplication::setWindowIcon(ProgramIcon());
  // Qt's own dialogs and buttons speak the program's language.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QTranslator qtTexts;
  // Looks for the qtbase translation of that locale in Qt's translation folder; if none loads,
  // Qt's own texts stay untranslated. qtTexts must outlive exec, which it does as a local of main.
  if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  using namespace korvane;
  const CommandLine args = CommandLine::FromArgv(argc, argv);
  ui::QtHost host;
  // The workspace is bound to the folder ResolveDataDir derives from the command line, before any
  // window exists.
  Workspace ws(host, ResolveDataDir(args.DataDir()));
  ui::MainWindow window(ws, host, args);
  // A failed creation ends the program with status 0 before any window is shown.
  if (!window.Create()) return 0;
  window.show();
  // The zero-delay timer runs Initialise once the event loop is running and the window is on
  // screen. A false result quits the loop with status 0.
  QTimer::singleShot(0, &window, [&window] {
    if (!window.Initialise()) QApplication::exit(0);
  });
  return QApplication::exec();
}
