// The online operations of the workspace: the draw download and the self-update.

#include "app/dialogue.h"
#include "app/version.h"
#include "app/workspace.h"
#include "core/dates.h"
#include "core/strutil.h"
#include "core/texts.h"
#include "online/texts.h"
#include "scenario/script_model.h"

namespace korvane {

namespace {

// The download's side of the workspace: progress to the Host, ranges into the archive.
class WorkspaceDownload final : public DownloadEvents {
 public:
  WorkspaceDownload(Host& host, const DownloadOptions& options,
                    std::function<void(const TDrawsArray&)> commit,
                    std::function<void(const ProxySettings&)> saveProxy)
      : host_(host),
        options_(options),
        commit_(std::move(commit)),
        saveProxy_(std::move(saveProxy)) {}

  void Progress(const DownloadProgress& p) override {
    // An empty status from the download falls back to the generic downloading text, so the status
    // line is never left blank.
    host_.setStatus(p.status.empty() ? texts::Downloading : p.status);
    host_.progress(p.DaysDone(), p.DaysTotal(), p.waitText);
  }
  // Inverts the Host's poll: a true poll means the user asked to stop, so the download should not
  // keep going.
  bool KeepGoing() override { return !host_.poll(); }
  void CommitRange(const TDrawsArray& draws) override { commit_(draws); }
  bool AskRetry(const std::string& failure) override {
    const std::string question = Format(texts::DownloadRetry, failure.c_str());
    // Without a retries option the user decides through an error question; with one, no question
    // is shown at all.
    if (!options_.retries) return host_.askError(question, true);
    // The command line answers from its option and says what failed.
    host_.showMessage(MessageKind::Warning, failure);
    // Counts failures against the option's limit: with retries set to 2, the first two failures
    // return true (0<2, 1<2) and the third returns false.
    return retried_++ < *options_.retries;
  }
  void Notice(const std::string& text) override { host_.showMessage(MessageKind::Error, text); }
  void SaveProxy(const ProxySettings& settings) override { saveProxy_(settings); }
  void RangeDone(const DownloadedRange& range) override {
    if (options_.onRange) options_.onRange(range);
  }

 private:
  Host& host_;
  // Held by reference, so the options passed to DownloadDraws must outlive this object, which they
  // do because the object is local to that call.
  const DownloadOptions& options_;
  std::function<void(const TDrawsArray&)> commit_;
  std::function<void(const ProxySettings&)> saveProxy_;
  // Failures answered so far in this download; it only grows, so the limit covers the whole run.
  int retried_ = 0;
};

// The update check's side of the workspace: the Host shows it.
class WorkspaceUpdate final : public UpdateEvents {
 public:
  WorkspaceUpdate(Host& host, const UpdateConfirm& confirm, std::function<void(bool)> busy)
      : host_(host), confirm_(confirm), busy_(std::move(busy)) {}
  void Progress(const std::string& text, int64_t done, int64_t total) override {
    host_.setStatus(text);
    // In kilobytes, so a large package fits the counters.
    host_.progress(static_cast<int>(done >> 10), static_cast<int>(total >> 10), text);
  }
  bool Confirm(const UpdateOffer& offer) override {
    // The dialog is shown outside the busy state, as any question.
    host_.progress(0, 0, "");
    // Releasing the busy state through the callback lets the dialog run; it is restored before
    // returning whatever the user chose.
    busy_(false);
    // A missing confirm callback counts as a refusal.
    const bool yes = confirm_ && confirm_(offer);
    busy_(true);
    return yes;
  }
  void Information(const std::string& text) override {
    host_.showMessage(MessageKind::Information, text);
  }
  void Success(const std::string& text) override { host_.showMessage(MessageKind::Warning, text); }
  void Failure(const std::string& text) override { host_.showMessage(MessageKind::Error, text); }

 private:
  Host& host_;
  const UpdateConfirm& confirm_;
  std::function<void(bool)> busy_;
};

}  // namespace

UpdateResult Workspace::CheckForUpdate(const UpdateCheckOptions& options,
                                       const UpdateConfirm& confirm) {
  // The package manager updates an installed program; the check asks no service.
  if (online_.Installed()) {
    // A silent check on an installed program says nothing and reports Nothing; an interactive one
    // explains and reports Failed.
    if (options.silent) return UpdateResult::Nothing;
    host_.showMessage(MessageKind::Information, texts::UpdateByPackageManager);
    return UpdateResult::Failed;
  }
  UpdateRequest request;
  // An empty configured update host falls back to the default host.
  const std::string host = Online().updateHost.empty() ? DefaultUpdateHost() : Online().updateHost;
  request.address = options.address.value_or(UpdateDescriptionAddress(host));
  request.silent = options.silent;
  request.languageAbbr = "RUS";
  request.languageId = 1049;
  request.programDir = online_.ProgramDir();
  request.exeName = online_.ExeName();
  request.currentVersion = ProgramVersion;
  // Keys are chosen from the final address, so an address overridden in options gets the keys for
  // that address.
  request.keys = UpdateKeysFor(request.address);
  // Kept in an optional so the Confirm callback can end and restart the busy state mid-check; it
  // is declared before events so it outlives the lambda that refers to it.
  std::optional<BusyScope> busy;
  busy.emplace(busy_, texts::UpdateSearching);
  WorkspaceUpdate events(host_, confirm, [&](bool on) {
    if (on)
      busy.emplace(busy_, texts::UpdateSearching);
    else
      busy.reset();
  });
  const UpdateResult result = korvane::CheckForUpdate(
      request, MakeUpdateFetcher(online_.Options(), [this] { return !host_.poll(); }), events);
  // Clears the progress counters the events left behind, whatever the result.
  host_.progress(0, 0, "");
  return result;
}

DownloadResult Workspace::DownloadDraws(const DownloadOptions& options) {
  DownloadResult result;
  {
    // The busy scope lives only in this block, so it ends before the stakes are rechecked below.
    BusyScope busy(busy_, texts::Downloading);
    // An archive that failed to load is not downloaded into, so nothing can be appended to it.
    if (archive_.LoadFailed()) {
      ReportError(texts::DrawsWriteError,
                  Format(texts::ArchiveNotLoaded, archive_.Path().string().c_str()));
      result.failed = true;
      return result;
    }
    DownloadRequest request;
    request.resultsUrl = options.resultsUrl.value_or(Online().resultsUrl);
    // The day to download up to defaults to today as an integer date.
    request.today = options.today.value_or(DateToInt(Now()));
    const TDrawsArray& draws = archive_.Draws();
    // Passes at most the last three draws: with two draws in the archive, min gives 2 and both are
    // sent; with none, the range is empty.
    request.recent.assign(
        draws.end() - static_cast<std::ptrdiff_t>(std::min<size_t>(3, draws.size())), draws.end());
    ProxyChooser proxy(options.proxy.value_or(settings_.Proxy()), Online().proxyListUrl);
    const PageFetcher listFetch = [this](const std::string& url) {
      return online_.NewClient()->Get(url, [this] { return !host_.poll(); });
    };
    auto commit = [&](const TDrawsArray& added) {
      // A copy of the draws before appending, so CommitArchiveChange can compare the old and new
      // contents.
      const TDrawsArray before = archive_.Draws();
      archive_.AppendAll(added);
      CommitArchiveChange(before);
      RecomputeViews();
    };
    auto saveProxy = [&](const ProxySettings& p) {
      // A proxy given in the options is used only for this run; only a proxy chosen without one is
      // stored in the settings.
      if (!options.proxy) settings_.SetProxy(p);
    };
    WorkspaceDownload events(host_, options, commit, saveProxy);
    HttpClient* client = nullptr;
    // If getting the download client fails, Guarded reports it under DownloadFailed and the run
    // ends as failed without contacting any server.
    if (!Guarded(host_, texts::DownloadFailed, [&] { client = &online_.DownloadClient(); })) {
      result.failed = true;
      return result;
    }
    result = korvane::DownloadDraws(*client, proxy, listFetch, request, events);
    host_.progress(0, 0, "");
  }
  // Stakes are checked against what the archive now holds, also after a failure.
  stakes_.CheckAndRefresh();
  return result;
}

namespace {

// One request of the scenario catalogue on a new client; the Host's poll stops it.
template <class Request>
auto OnCatalogue(OnlineSession& online, Host& host, const LibraryContext& identity,
                 Request&& request) {
  // The client is declared first so it outlives the library built on it for the whole request.
  const auto client = online.NewClient();
  ScenarioLibrary library(*client, identity, [&host] { return !host.poll(); });
  return request(library);
}

}  // namespace

LibraryContext Workspace::LibraryIdentity() const { return korvane::LibraryIdentity(Online()); }

std::optional<std::vector<TScriptInfo>> Workspace::ScenarioCatalogue(int filter) {
  std::optional<std::vector<TScriptInfo>> list;
  BusyScope busy(busy_, texts::ScenarioListLoading);
  Guarded(host_, texts::ScenarioListError, [&] {
    list = OnCatalogue(online_, host_, LibraryIdentity(),
                       [&](ScenarioLibrary& l) { return l.List(filter); });
  });
  return list;
}

std::optional<std::vector<std::string>> Workspace::ScenarioFromCatalogue(int32_t id) {
  std::optional<std::vector<std::string>> lines;
  BusyScope busy(busy_, texts::ScenarioDownloading);
  Guarded(host_, texts::ScenarioDownloadError, [&] {
    const std::string text = OnCatalogue(online_, host_, LibraryIdentity(),
                                         [&](ScenarioLibrary& l) { return l.Script(id); });
    lines = ParseForeignScenarioText(text);
  });
  return lines;
}

namespace {

// Rejects negative rows and rows at or past the end before any indexing, e.g. row 3 of three
// entries.
bool RowIn(const std::vector<TScriptInfo>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size());
}

}  // namespace

bool Workspace::CatalogueRefresh(int filter) {
  // On a failed load the current catalogue is kept unchanged.
  const auto list = ScenarioCatalogue(filter);
  if (!list) return false;
  catalogue_ = *list;
  CatalogueChanged();
  return true;
}

void Workspace::CatalogueChanged() {
  // Bumping the revision lets views tell that the catalogue changed even when its size did not.
  ++catalogueRevision_;
  host_.changed(ChangeScript);
}

void Workspace::CatalogueClear() {
  catalogue_.clear();
  CatalogueChanged();
}

TScriptData Workspace::CatalogueNewRecord() const {
  TScriptData d;
  d.id = -1;
  d.author = Online().userName;
  d.language = 1049;  // the interface is Russian
  d.universal = false;
  d.isPublic = true;
  return d;
}

bool Workspace::CatalogueDownload(int row) {
  // Rows marked unusable are refused before anything is asked or fetched.
  if (!RowIn(catalogue_, row) || !catalogue_[static_cast<size_t>(row)].usable) return false;
  const TScriptInfo info = catalogue_[static_cast<size_t>(row)];
  // Only a non-empty current scenario needs the replace question; declining leaves it untouched.
  if (!scenario_.Lines().empty() &&
      !host_.ask(Format(texts::ScenarioReplaceQuestion, info.title.c_str()), false))
    return false;
  const auto lines = ScenarioFromCatalogue(info.id);
  // A failed or empty download never replaces the current scenario.
  if (!lines || lines->empty()) return false;
  scenario_.Replace(*lines);
  return true;
}

bool Workspace::CatalogueRate(int row, int value, const std::string& notes, int filter) {
  if (!RowIn(catalogue_, row)) return false;
  const int32_t id = catalogue_[static_cast<size_t>(row)].id;
  bool ok = false;
  {
    BusyScope busy(busy_, texts::ScenarioRating);
    ok = Guarded(host_, texts::ScenarioRateError, [&] {
      OnCatalogue(online_, host_, LibraryIdentity(),
                  [&](ScenarioLibrary& l) { return l.Rate(id, value, notes); });
    });
  }
  // The catalogue is reloaded only after a successful rating, and a failed reload makes the whole
  // call return false.
  return ok && CatalogueRefresh(filter);
}

// Runs without a busy scope; an empty result means the check itself failed, not that the title is
// taken.
std::optional<bool> Workspace::CatalogueTitleFree(int32_t id, const std::string& title) {
  std::optional<bool> free;
  Guarded(host_, texts::ScenarioTitleCheckError, [&] {
    free = OnCatalogue(online_, host_, LibraryIdentity(),
                       [&](ScenarioLibrary& l) { return l.TitleFree(id, title); });
  });
  return free;
}

std::optional<int> Workspace::CataloguePublish(const TScriptData& data) {
  std::optional<int> row;
  BusyScope busy(busy_, texts::ScenarioSaving);
  Guarded(host_, texts::ScenarioSaveError, [&] {
    TScriptData d = data;
    // Id -1 marks the record as new, so Put creates an entry rather than changing one.
    d.id = -1;
    const int32_t id = OnCatalogue(online_, host_, LibraryIdentity(), [&](ScenarioLibrary& l) {
      return l.Put(d, ScenarioToText(scenario_.Lines()), false);
    });
    // An id of zero or less means no entry was created, so the local catalogue is not extended and
    // row stays empty.
    if (id <= 0) return;
    TScriptInfo info;
    info.id = id;
    info.author = d.author;
    info.mail = Online().userMail;
    info.language = d.language;
    info.appName = "Korvane";
    info.appVersion = ProgramVersion;
    info.universal = d.universal;
    info.isPublic = d.isPublic;
    info.created = Now();
    info.title = d.title;
    info.description = d.description;
    info.own = true;
    info.usable = true;
    catalogue_.push_back(info);
    // The new entry is appended, so its row is always the last index.
    row = static_cast<int>(catalogue_.size()) - 1;
  });
  // Signalled even when publishing failed, so views refresh either way.
  CatalogueChanged();
  return row;
}

bool Workspace::CatalogueChange(int row, const TScriptData& data) {
  if (!RowIn(catalogue_, row) || !catalogue_[static_cast<size_t>(row)].Editable()) return false;
  TScriptInfo& info = catalogue_[static_cast<size_t>(row)];
  BusyScope busy(busy_, texts::ScenarioSaving);
  const bool ok = Guarded(host_, texts::ScenarioSaveError, [&] {
    TScriptData d = data;
    // Keeps the row's id so Put changes the existing entry; the id Put returns then replaces it.
    d.id = info.id;
    const int32_t id = OnCatalogue(online_, host_, LibraryIdentity(), [&](ScenarioLibrary& l) {
      return l.Put(d, ScenarioToText(scenario_.Lines()), false);
    });
    if (id <= 0) return;
    info.id = id;
    info.appVersion = ProgramVersion;
    info.created = Now();
    info.author = d.author;
    info.language = d.language;
    info.universal = d.universal;
    info.isPublic = d.isPublic;
    info.title = d.title;
    info.description = d.description;
  });
  CatalogueChanged();
  return ok;
}

bool Workspace::CatalogueDelete(int row) {
  if (!RowIn(catalogue_, row) || !catalogue_[static_cast<size_t>(row)].Editable()) return false;
  const TScriptInfo info = catalogue_[static_cast<size_t>(row)];
  if (!host_.ask(Format(texts::ScenarioDeleteQuestion, info.title.c_str()), false)) return false;
  BusyScope busy(busy_, texts::ScenarioDeleting);
  bool removed = false;
  Guarded(host_, texts::ScenarioDeleteError, [&] {
    TScriptData d;
    d.id = info.id;
    d.title = info.title;
    d.author = info.author;
    // Deletion is a Put with an empty text and the delete flag; any result other than 0 leaves the
    // row in place.
    if (OnCatalogue(online_, host_, LibraryIdentity(),
                    [&](ScenarioLibrary& l) { return l.Put(d, "", true); }) != 0)
      return;
    // The row is erased only after the server confirmed, keeping the local list matching the
    // catalogue.
    catalogue_.erase(catalogue_.begin() + row);
    removed = true;
  });
  CatalogueChanged();
  return removed;
}

std::optional<std::vector<TScriptRate>> Workspace::CatalogueRates(int row) {
  if (!RowIn(catalogue_, row)) return std::nullopt;
  std::optional<std::vector<TScriptRate>> rates;
  BusyScope busy(busy_, texts::ScenarioRatesLoading);
  Guarded(host_, texts::ScenarioRatesError, [&] {
    rates = OnCatalogue(online_, host_, LibraryIdentity(), [&](ScenarioLibrary& l) {
      // The id is read inside the request; the catalogue is not changed between the row check and
      // this read.
      return l.Rates(catalogue_[static_cast<size_t>(row)].id);
    });
  });
  return rates;
}

}  // namespace korvane
