/*
 * Hosts the program's main window: a splitter holds a left tab widget (archive, combinations) and
 * a main tab widget with the other pages, each page also listed in pages_. The constructor fills
 * WindowContext with page pointers and callbacks that the action bindings and helpers call back
 * through. Start-up runs Create before show and Initialise after the event loop starts. Workspace
 * changes arrive as host signals and are fanned out to pages by aspect bits. Closing is deferred
 * while a scenario or download runs, and the shutdown step runs at most once.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/workspace.h"
#include "core/strutil.h"
#include "core/texts.h"
#include "filters/texts.h"
#include "stakes/texts.h"
#include "ui/action_table.h"
#include "ui/actions/bind_actions.h"
#include "ui/archive_page.h"
#include "ui/catalogue_panel.h"
#include "ui/combs_page.h"
#include "ui/download_window.h"
#include "ui/first_run_dialog.h"
#include "ui/menu_layout.h"
#include "ui/qt_host.h"
#include "ui/ratings_page.h"
#include "ui/script_page.h"
#include "ui/stakes_page.h"
#include "ui/stat_page.h"
#include "ui/status_labels.h"
#include "ui/systems_page.h"
#include "ui/tables_page.h"
#include "ui/ui_texts.h"
#include "ui/update_dialog.h"
#include "ui/views_pages.h"
#include "ui/zoom_chart_view.h"

namespace korvane::ui {

// Order matters here. BuildLayout creates mainPages_, which the pageVisible, showPage and
// activatePage callbacks read, and it sets ctx_'s page pointers. BuildMenus reads those pages'
// widgets and applies the layout to the actions table after BindAllActions has filled it.
// Shortcuts are resolved and action states updated last.
MainWindow::MainWindow(Workspace& ws, QtHost& host, CommandLine args)
    : ws_(ws), host_(host), args_(std::move(args)), ctx_{ws, host} {
  setObjectName(QStringLiteral("TFormMain"));
  setWindowTitle(Q(MainCaption(false)));
  host_.setDialogParent(this);
  // The table is given a busy test that reads the workspace.
  actions_ = new ActionTable(this, [this] { return ws_.IsBusy(); });
  ctx_.window = this;
  ctx_.actions = actions_;
  ctx_.chooseFile = [this](bool save, const QString& filter, const QString& suffix) {
    return ChooseFile(save, filter, suffix);
  };
  ctx_.pageVisible = [this](const char* name) {
    return mainPages_->isTabVisible(MainPageIndex(name));
  };
  ctx_.showPage = [this](const char* name, bool visible) {
    mainPages_->setTabVisible(MainPageIndex(name), visible);
  };
  ctx_.afterRun = [this] { AfterRun(); };
  ctx_.restart = [this] { Restart(); };
  ctx_.activatePage = [this](const char* name) {
    mainPages_->setCurrentIndex(MainPageIndex(name));
  };
  BuildLayout();
  BuildStatusBar();
  BindAllActions(*actions_, ctx_);
  BuildMenus();
  actions_->ResolveSharedShortcuts();
  actions_->UpdateAll();
  // Ctrl+Tab and Ctrl+Shift+Tab go through the shown main pages wherever the focus is (the
  // tables would keep the keys otherwise).
  const std::pair<QKeySequence, int> steps[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}};
  for (const auto& [key, step] : steps) {
    auto* shortcut = new QShortcut(key, this);
    // step is copied explicitly because a structured binding cannot be captured directly in C++17.
    // An empty main tab widget makes StepPage a no-op.
    connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepPage(step); });
  }

  connect(&host_, &QtHost::stateChanged, this, &MainWindow::OnStateChanged);
  // A change in the busy state re-evaluates every action's enabled state.
  connect(&host_, &QtHost::busyStateChanged, actions_, &ActionTable::UpdateAll);
  connect(actions_, &ActionTable::hintShown, this,
          [this](const QString& hint) { ws_.ShowHint(S(hint)); });
  connect(actions_, &ActionTable::actionFailed, this,
          [this](const QString& text) { host_.showMessage(MessageKind::Error, S(text)); });
}

MainWindow::~MainWindow() = default;

// The tab caption comes from the page's Title(). Every page also goes into pages_, which drives
// refresh, restore and store.
template <class P>
P* MainWindow::AddPage(Side side, P* page) {
  (side == Side::Left ? leftPages_ : mainPages_)->addTab(page, page->Title());
  pages_.push_back(page);
  return page;
}

void MainWindow::BuildLayout() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  leftPages_ = new QTabWidget(splitter_);
  leftPages_->setObjectName(QStringLiteral("pcLeft"));
  mainPages_ = new QTabWidget(splitter_);
  mainPages_->setObjectName(QStringLiteral("pcMain"));

  ctx_.archive = AddPage(Side::Left, new ArchivePage(ws_));
  ctx_.combs = AddPage(Side::Left, new CombsPage(ws_));
  ctx_.stat = AddPage(Side::Main, new StatPage(ws_));
  ctx_.graphs = AddPage(Side::Main, new GraphsPage(ws_));
  ctx_.card = AddPage(Side::Main, new CardPage(ws_));
  ctx_.layout = AddPage(Side::Main, new LayoutPage(ws_));
  ctx_.week = AddPage(Side::Main, new WeekPage(ws_));
  ctx_.stakes = AddPage(Side::Main, new StakesPage(ws_));
  ctx_.ratings = AddPage(Side::Main, new RatingsPage(ws_));
  ctx_.tables = AddPage(Side::Main, new TablesPage(ws_));
  ctx_.systems = AddPage(Side::Main, new SystemsPage(ws_));
  ctx_.script = AddPage(Side::Main, new ScriptPage(ws_));
  mainPages_->setTabVisible(MainPageIndex("tsSystems"), false);  // the systems tab starts hidden

  splitter_->addWidget(leftPages_);
  splitter_->addWidget(mainPages_);
  // Only the main pages stretch, so extra window width goes to them and the left pages keep their
  // width.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  setCentralWidget(splitter_);
  resize(1280, 800);
}

// Looks the page up by object name among the main tabs only; the result is -1 when no tab matches.
int MainWindow::MainPageIndex(const char* name) const {
  for (int i = 0; i < mainPages_->count(); ++i)
    if (mainPages_->widget(i)->objectName() == QLatin1String(name)) return i;
  return -1;
}

void MainWindow::BuildStatusBar() {
  // The number panels keep their width; only the status text elides.
  const QString widest[] = {Q(Format(texts::PanelArchive, 99999)),
                            Q(Format(texts::PanelNextDraw, 99999)),
                            QStringLiteral("9 9 9"),
                            Q(Format(texts::PanelCombs, 1000)),
                            Q(Format(texts::PanelStakes, 99999)),
                            Q(Format("Рейтинг: %d", 9999))};
  // Each number panel before the last gets a NumberLabel sized to widest[i], its text at the
  // largest count expected. The last panel is an ElidedLabel that takes the spare width.
  for (size_t i = 0; i + 1 < panels_.size(); ++i) {
    auto* label = new NumberLabel(widest[i], this);
    panels_[i] = label;
    statusBar()->addWidget(label);
  }
  panels_.back() = new ElidedLabel(this);
  statusBar()->addWidget(panels_.back(), 1);
  for (size_t i = 0; i < panels_.size(); ++i)
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
  progress_ = new QProgressBar(this);
  progress_->setMaximumWidth(200);
  progress_->setTextVisible(true);
  progress_->hide();
  statusBar()->addPermanentWidget(progress_);
  // A total of zero or less hides the bar. Otherwise done 3 with total 10 shows 3 of 10.
  connect(&host_, &QtHost::progressChanged, this, [this](int done, int total, const QString&) {
    if (total <= 0) {
      progress_->hide();
      return;
    }
    progress_->setRange(0, total);
    progress_->setValue(done);
    progress_->show();
  });
  statusBar()->setSizeGripEnabled(true);
  // The cast relies on every panel below the last being a NumberLabel. Indices outside
  // 0..StatusPanelCount-1 are ignored.
  auto setPanel = [this](int panel, const QString& text) {
    if (panel < 0 || panel >= StatusPanelCount) return;
    if (panel + 1 < StatusPanelCount)
      static_cast<NumberLabel*>(panels_[static_cast<size_t>(panel)])->setText(text);
    else
      panels_.back()->setText(text);
  };
  for (int i = 0; i < StatusPanelCount; ++i) setPanel(i, Q(ws_.Panel(static_cast<StatusPanel>(i))));
  connect(&host_, &QtHost::panelTextChanged, this, [setPanel](int panel, const QString& text) {
    // Updates for the Text panel are skipped here; the status text reaches the last panel through
    // statusChanged instead.
    if (panel != static_cast<int>(StatusPanel::Text)) setPanel(panel, text);
  });
  connect(&host_, &QtHost::statusChanged, this, [this](const QString& text) {
    panels_.back()->setText(text);
    // repaint draws at once instead of waiting for the next event-loop pass.
    panels_.back()->repaint();
  });
}

// Finds a top-level menu by its exact caption and returns nullptr when no menu matches.
QMenu* MainWindow::Menu(const char* caption) const {
  for (QAction* a : menuBar()->actions())
    if (a->menu() != nullptr && a->text() == QString::fromUtf8(caption)) return a->menu();
  return nullptr;
}

void MainWindow::StepPage(int step) {
  const int count = mainPages_->count();
  int at = mainPages_->currentIndex();
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the index non-negative for a backward step. With 12 tabs, stepping -1
    // from 0 gives (0-1+12)%12 = 11, and stepping 1 from 11 gives 0. Hidden tabs are skipped;
    // after count tries with all tabs hidden, the selection stays where it was.
    at = (at + step + count) % count;
    if (mainPages_->isTabVisible(at)) {
      mainPages_->setCurrentIndex(at);
      return;
    }
  }
}

void MainWindow::BuildMenus() {
  MenuTargets targets;
  targets.menuBar = menuBar();
  QWidget* lists[] = {ctx_.archive->List(), ctx_.combs->List(),
                      ctx_.stat->Table(),   ctx_.stakes->Grid(),
                      ctx_.script->View(),  ctx_.ratings->List(),
                      ctx_.tables->List(),  ctx_.graphs->Chart(),
                      ctx_.card->Grid(),    ctx_.layout->Grid(),
                      ctx_.week->Grid(),    ctx_.week->Chart(),
                      ctx_.systems->List(), ctx_.script->Catalogue()->List()};
  // Lists and toolbars are keyed by object name, so the menu layout can refer to them by that
  // name.
  for (QWidget* list : lists) targets.lists[S(list->objectName())] = list;
  for (QToolBar* bar :
       {ctx_.combs->Tools(), ctx_.stakes->Tools(), ctx_.script->Tools(), ctx_.ratings->Tools(),
        ctx_.ratings->ChartTools(), ctx_.tables->Tools(), ctx_.card->Tools(), ctx_.layout->Tools(),
        ctx_.layout->CompareTools(), ctx_.week->Tools(), ctx_.systems->Tools(),
        ctx_.script->Catalogue()->Tools()})
    targets.toolBars[S(bar->objectName())] = bar;
  // The submenus are kept so that ApplyLanguage can find the "Language" menu later.
  submenus_ = ApplyMenuLayout(DefaultMenuLayout(), *actions_, targets);
}

// Start-up ----------------------------------------------------------------------------------

bool MainWindow::Create() {
  return RunWindowCreation(ws_, args_, *this) == StartupResult::Continue;
}

bool MainWindow::Initialise() {
  const bool go_on = RunInitialisation(ws_, args_, *this) == StartupResult::Continue;
  // running_ is set only when start-up continued and the data files are open. It gates both the
  // close in Restart and the shutdown in closeEvent.
  running_ = go_on && ws_.DataFilesOpen();
  actions_->UpdateAll();
  return go_on;
}

// The Language menu is rebuilt with a single, checked Russian entry, whatever value is passed in.
void MainWindow::ApplyLanguage(int /*language*/) {
  // The interface is built in Russian; it is the one language offered.
  QMenu* menu = submenus_.at("Language");
  menu->clear();
  QAction* russian = menu->addAction(QStringLiteral("Русский"));
  russian->setCheckable(true);
  russian->setChecked(true);
}

void MainWindow::RestoreWindowState() {
  const struct {
    const char* page;
    ViewFlag flag;
  } tabs[] = {{"tsGraphs", ViewFlag::TabGraphs},
              {"tsCard", ViewFlag::TabCard},
              {"tsLayout", ViewFlag::TabLayout},
              {"tsWeek", ViewFlag::TabWeek},
              {"tsTables", ViewFlag::TabTables}};
  for (const auto& t : tabs)
    mainPages_->setTabVisible(MainPageIndex(t.page), ws_.Settings().Flag(t.flag));

  // Without a primary screen, a 1280x1024 screen is assumed for scaling the saved placement.
  const QRect screen = QApplication::primaryScreen() != nullptr
                           ? QApplication::primaryScreen()->geometry()
                           : QRect(0, 0, 1280, 1024);
  if (auto p = ws_.Settings().Placement(screen.width(), screen.height())) {
    // The saved geometry is applied only when the DPI matches the current one, and only if it has
    // positive size. For example, left 10 and right 810 give a width of 800. A showCmd of 3 is the
    // maximized state, matching what StoreWindowState writes.
    if (p->pixelsPerInch == logicalDpiY()) {
      const Rect& r = p->normPos;
      if (r.right > r.left && r.bottom > r.top)
        setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
      if (p->showCmd == 3) setWindowState(windowState() | Qt::WindowMaximized);
    }
  }
  // The left pages keep their width when the window grows; by default wide enough for the
  // captions of the applied-filters list.
  const int left = ws_.View().leftPanelWidth > 0 ? ws_.View().leftPanelWidth : 370;
  // The total width is at least left+200. Before the splitter is laid out its width may be small,
  // and with the default left width of 370 that gives sizes 370 and 200.
  const int total = std::max(splitter_->width(), left + 200);
  splitter_->setSizes({left, total - left});
  for (Page* page : pages_) page->RestoreState(ws_);
}

void MainWindow::StoreWindowState() {
  const QRect screen = QApplication::primaryScreen() != nullptr
                           ? QApplication::primaryScreen()->geometry()
                           : QRect(0, 0, 1280, 1024);
  WindowPlacement p;
  p.showCmd = isMaximized() ? 3 : 1;
  p.pixelsPerInch = logicalDpiY();
  // For a maximized window the normal geometry is stored, so a later restore gets the unmaximized
  // size.
  const QRect g = isMaximized() ? normalGeometry() : geometry();
  p.normPos = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  p.minMaxPos = {-1, -1, -1, -1};
  ws_.StorePlacement(p, screen.width(), screen.height());
  LayoutSizes sizes;
  sizes.leftPanelWidth = splitter_->sizes().value(0);
  for (Page* page : pages_) page->StoreState(ws_, sizes);
  ws_.SetLayoutSizes(sizes);
}

void MainWindow::SetCaption(const std::string& caption) {
  setWindowTitle(Q(caption));
  // Clearing the display name keeps Qt from appending an application name to the title on
  // platforms that do so.
  QApplication::setApplicationDisplayName(QString());
}

void MainWindow::ShowFirstRunDialog() {
  FirstRunDialog dlg(this, ws_.Online().links);
  dlg.exec();
  // The first-run box is marked done only when its "don't show again" choice was made.
  if (dlg.DontShowAgain()) ws_.FirstRunDone();
}

void MainWindow::ShowScenario() { ctx_.activatePage("tsScript"); }

void MainWindow::DownloadDraws() { RunDrawDownload(ctx_); }

UpdateResult MainWindow::CheckForUpdate(bool silent) { return RunUpdateCheck(ctx_, silent); }

// Starts a new instance with the "restart" switch and this run's data folder. The program path and
// working directory come from the online session's program directory.
void MainWindow::Restart() {
  // The program file as it was at start (an update has replaced the folder since), with the
  // data folder of this run.
  const OnlineSession& online = ws_.OnlineServices();
  const QString dir = Q(online.ProgramDir().string());
  const QString program = Q((online.ProgramDir() / online.ExeName()).string());
  const QStringList arguments = {QStringLiteral("restart"), QStringLiteral("--data-dir"),
                                 Q(ws_.Files().Dir().string())};
  // When set, restarter_ takes the place of launching a real process.
  if (restarter_)
    restarter_(program, arguments, dir);
  else
    QProcess::startDetached(program, arguments, dir);
  // The new instance waits until this one has ended.
  if (running_) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running scenario is stopped first; the window closes once the run has unwound.
  if (ws_.Script().running) {
    // Closing waits for the run to unwind: the event is ignored and closeAfterRun_ makes AfterRun
    // close the window.
    ws_.ScriptStop();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  // So is a download on its way: it stops after the range it is fetching.
  if (ctx_.downloading) {
    // The download is asked to stop, and the close is deferred through the same flag.
    host_.requestStop();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  // shutDown_ keeps RunShutdown from running twice when close is requested again. A window that
  // never reached running_ skips it.
  if (running_ && !shutDown_) {
    shutDown_ = true;
    RunShutdown(ws_, *this);
  }
  event->accept();
}

void MainWindow::OnStateChanged(unsigned aspects) {
  // aspects is a bit mask: only pages whose Aspects() share a bit with it are refreshed.
  for (Page* page : pages_)
    if (page->Aspects() & aspects) page->Refresh(aspects);
  // The lock changes only when the script's running state differs from locked_.
  if ((aspects & ChangeScript) && ws_.Script().running != locked_) ScriptLock(ws_.Script().running);
  actions_->UpdateAll();
}

void MainWindow::ScriptLock(bool running) {
  locked_ = running;
  // While a script runs, the left pages and the statistics page are disabled, and the actions are
  // re-evaluated.
  leftPages_->setEnabled(!running);
  ctx_.stat->setEnabled(!running);
  actions_->UpdateAll();
}

void MainWindow::AfterRun() {
  const fs::path log = ws_.TakeLastScriptLog();
  // The last script log, if there is one, is opened with the desktop's handler for local files.
  if (!log.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(Q(log.string())));
  if (closeAfterRun_) QTimer::singleShot(0, this, &QWidget::close);
}

QString MainWindow::ChooseFile(bool save, const QString& filter, const QString& suffix) {
  // When set, fileChooser_ replaces the dialog and is given no filter or suffix.
  if (fileChooser_) return fileChooser_(save, QString());
  // The dialogs open in the data folder.
  QFileDialog dlg(this, QString(), Q(ws_.Files().Dir().string()), filter);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A save dialog accepts any name and adds suffix when the name has no extension. An open dialog
  // accepts only existing files.
  dlg.setDefaultSuffix(suffix);
  // The result is empty when the dialog is cancelled.
  return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
}

}  // namespace korvane::ui
