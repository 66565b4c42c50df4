#include "app/script_runner.h"

#include <algorithm>
#include <optional>
#include <random>

#include "core/error.h"
#include "core/strutil.h"
#include "filters/filtering.h"
#include "filters/texts.h"
#include "scenario/texts.h"
#include "stakes/texts.h"

namespace korvane {

ScriptRunner::ScriptRunner(Workspace& ws)
    : ws_(ws), run_(ws.scenario_), st_(ws.scenario_.State()) {}

ScriptRunner::~ScriptRunner() {
  // The workers end before what they read goes.
  StopAhead();
  pool_.reset();
}

void ScriptRunner::LogOffset() {
  Log(texts::LogEquals);
  LogF(texts::LogOffset, ws_.DrawsOffset());
  Log(texts::LogEquals);
}

void ScriptRunner::Begin() {
  run_.BeginRun();
  jobs_ = ws_.ScriptJobs();
  // Short lines all stay on this thread, and so do the ratings.
  if (jobs_ > 1) {
    TScriptOptions options;
    std::vector<TFilterItem> items;
    const std::vector<std::string>& lines = ws_.ScriptLines();
    if (std::none_of(lines.begin(), lines.end(), [&](const std::string& line) {
          return AheadPlan(line, options, items).has_value();
        }))
      jobs_ = 1;
  }
  // With workers the ratings follow the checks on a thread of their own; the face sees them
  // before its events.
  ws_.stakes_.DeferFlush(jobs_ > 1);
  if (jobs_ > 1) run_.SetBeforeEvents([this] { ws_.ratings_.CatchUp(); });
  savedSortColumn_ = ws_.Stats().SortColumn();
  savedDescending_ = ws_.Stats().Descending();
  // The views follow the offset once, after the run.
  savedSuspend_ = ws_.suspendViews_;
  ws_.SuspendViews(true);

  // The texts a step reads, and the columns the scenario sorts by.
  uint32_t columns = StepColumns();
  for (const std::string& line : ws_.ScriptLines())
    for (int f = 1; f <= FilterSlots; ++f) {
      const std::string field = LineFilter(line, f);
      if (field.empty()) continue;
      try {
        const TFilterItem item = TextToFilterItem(field, ws_.Registry());
        if (item.sortColumn >= 0 && item.sortColumn < StatColumnCount)
          columns |= 1u << item.sortColumn;
      } catch (const std::exception&) {
        // The line reports it when it runs.
      }
    }
  StepTableInputs inputs;
  inputs.registry = &ws_.Registry();
  inputs.sortFlag = ws_.View().sortedDraws;
  inputs.showTotalLine = ws_.View().showTotalLine;
  inputs.columns = columns;
  prefetch_.assign(static_cast<size_t>(ws_.Registry().Count()), std::nullopt);
  inputs.prefetch = &prefetch_;
  tables_ = std::make_unique<StepTables>(inputs);

  context_.registry = &ws_.Registry();
  context_.methods = &ws_.stats_.MethodList();
  context_.sortFlag = ws_.View().sortedDraws;
  context_.logOn = run_.LogEnabled();
  context_.userCoefs = ws_.Registry().WeightCoefs();
  context_.tables = tables_.get();
  serial_ = std::make_unique<VariantWorker>(context_, [this] { return Poll(); });
  offsetStarted_ = false;
  history_ = TableHistory{};
  // Before the first step the shown table is the user's.
  const int entry = ws_.StatEntry();
  if (entry >= 0) {
    history_.present = true;
    history_.key = {entry, ws_.StatDepth(), context_.userCoefs};
    history_.column = savedSortColumn_;
    history_.descending = savedDescending_;
  }
}

void ScriptRunner::End() {
  StopAhead();
  pool_.reset();
  run_.SetBeforeEvents({});
  // The run's stakes are on the disk before it is reported done.
  if (!ws_.stakes_.EndDeferral()) run_.SetFailed(true);
  // The statistics table shows the last step's method and depth, as the user would have left it.
  if (lastStep_) {
    ws_.SelectStatMethodByCode(lastStep_->methodCode, false);
    ws_.SetStatDepth(lastStep_->depth);
  }
  ws_.SuspendViews(savedSuspend_);
  ws_.RecomputeViews();
  ws_.stats_.SetSort(savedSortColumn_, savedDescending_);
  run_.EndRun();
  ws_.host().changed(ChangeScript | ChangeStats | ChangeCombs);
}

void ScriptRunner::Forecast() {
  if (ws_.stakes_.Refused()) return;
  BusyScope busy(ws_.busy_, texts::RunningScript);
  Begin();
  run_.SetCycle(1);
  run_.Status(0, 0, texts::RunningScript, 0);
  try {
    LogOffset();
    RunLines();
  } catch (const std::exception& e) {
    run_.Fail(e.what());
  }
  if (!st_.stopped) run_.Status(0, 0, texts::ScriptDone, 0);
  End();
}

void ScriptRunner::Test(int k) {
  if (k <= 0 || ws_.stakes_.Refused()) return;
  BusyScope busy(ws_.busy_, texts::RunningScript);
  Begin();
  const int savedOffset = ws_.DrawsOffset();
  try {
    for (int i = 1; i <= k; ++i) {
      run_.SetCycle(i);
      run_.Status(0, 0, texts::RunningScript, 0);
      if (Poll()) break;
      ws_.SetDrawsOffset(k - i + 1);
      nextOffset_ = i < k ? k - i : -1;
      if (Poll()) break;
      LogOffset();
      if (Poll()) break;
      RunLines();
    }
  } catch (const std::exception& e) {
    run_.Fail(e.what());
  }
  if (!st_.stopped) ws_.SetDrawsOffset(savedOffset);
  run_.SetCycle(0);
  run_.Status(0, 0, texts::ScriptDone, 0);
  End();
}

void ScriptRunner::CheckStakes() {
  ws_.stakes_.CheckAndRefresh();
  ws_.stakes_.GridUpdate(true, false);
}

void ScriptRunner::StartOffset() {
  const int offset = ws_.DrawsOffset();
  if (offsetStarted_ && tables_->Offset() == offset) return;
  if (offsetStarted_) {
    // The shown table was built anew for the offset with the last step's method and depth.
    history_ = TableHistory{};
    if (lastStep_) {
      const int listed = ListedEntry(lastStep_->methodCode);
      if (listed >= 0) {
        history_.present = true;
        history_.key = {listed, lastStep_->depth, context_.userCoefs};
        history_.column = lastStep_->sortColumn;
        history_.descending = true;
      }
    }
  }
  offsetStarted_ = true;
  tables_->Reset(offset);
  shownErrors_.clear();
  context_.last = LastAnalysedIndex(ws_.Archive().Draws(), offset);
  // Each worker forgets the last offset on its own thread, when it next runs.
  serial_->ResetLater();
  for (auto& w : workers_) w->ResetLater();
}

void ScriptRunner::RunLines() {
  if (!ws_.stakes_.AddSeparator()) {
    // The stake file takes nothing (the message is shown): the run ends here.
    run_.Halt();
    run_.SetFailed(true);
    return;
  }
  StartOffset();
  ws_.stats_.SaveWeights();
  const std::vector<std::string> lines = ws_.ScriptLines();
  PrepareAhead(lines);
  try {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (Poll()) break;
      if (IsSeparatorLine(lines[i])) continue;
      Log(texts::LogDashes);
      LogF(texts::LogScriptLine, static_cast<int>(i + 1), lines[i].c_str());
      Log(texts::LogDashes);
      RunLine(static_cast<int>(i), lines[i]);
      if (st_.stopped) break;
    }
  } catch (...) {
    StopAhead();
    throw;
  }
  StopAhead();
  if (!ws_.View().stakesCheckOnLine) CheckStakes();
  ws_.stats_.RestoreWeights();
}

int ScriptRunner::ListedEntry(const std::string& code) const {
  for (int e : ws_.stats_.MethodList())
    if (SameText(ws_.Registry().Items(e).MethodCode(), code)) return e;
  return -1;
}

void ScriptRunner::LoadPrefetch(const std::vector<TFilterItem>& items) {
  if (!ws_.View().prefetchsEnabled) return;
  for (const TFilterItem& item : items) {
    const std::string code =
        item.methodCode.empty()
            ? std::string(Trim(item.methodText.substr(0, item.methodText.find(':'))))
            : item.methodCode;
    // Loaded once a run; a failure is shown once and the tables go without the norm.
    // No worker builds a table of a method whose norm is not tried yet.
    const int e = ListedEntry(code);
    if (e >= 0 && prefetchTried_.insert(e).second)
      if (auto data = ws_.stats_.LoadPrefetch(e))
        prefetch_[static_cast<size_t>(e)] = std::move(data);
  }
}

void ScriptRunner::RunLine(int i, const std::string& text) {
  ws_.combs_.DiscardUndo();
  const TScriptOptions options = TextToOptions(LineOptions(text));
  bool insideVariant = false;
  try {
    if (Poll()) return;
    std::vector<TFilterItem> items;
    for (int f = 1; f <= FilterSlots; ++f) {
      const std::string field = LineFilter(text, f);
      if (!field.empty()) items.push_back(TextToFilterItem(field, ws_.Registry()));
    }
    Log(texts::MakingVariants);
    run_.Status(i + 1, 0, texts::MakingVariants, 0);
    std::optional<VariantPlan> plan;
    if (!items.empty()) {
      plan.emplace(items);
      LogF(texts::LogVariantsMade, static_cast<int>(plan->Count()));
      if (Poll()) return;
    }
    const std::string comment = LineComment(text);
    if (plan && plan->Count() > 0) {
      LoadPrefetch(items);
      const Line line{i, options, comment, static_cast<int>(plan->Count())};
      RunVariants(line, *plan, insideVariant);
    } else {
      Log(texts::LogNoFilters);
      Log("");
      run_.Status(i + 1, 0, OptionsToShortText(options), 0);
      Log(texts::LogStartList);
      MakeStartList(options);
      if (!Poll()) ClearStakesIfAsked(options);
      LogF(texts::LogCount, ws_.Combs().Count());
      if (!Poll()) {
        MakeStakes(options, i + 1, 0, OptionsToShortText(options), comment);
        if (ws_.View().stakesCheckOnLine) CheckStakes();
      }
    }
  } catch (const std::exception& e) {
    run_.Fail(e.what());
  }
  if (insideVariant && ws_.View().stakesCheckOnLine) CheckStakes();
  ws_.combs_.DiscardUndo();
}

void ScriptRunner::MakeStartList(const TScriptOptions& o) {
  if (o.startList == StartFull || o.startList == StartExcl)
    ws_.combs_.Generate(true, ws_.combs_.DefaultGenParams());
  if (Poll()) return;
  if (o.startList == StartExcl && o.excludeDraws > 0) ws_.CombsDelExists(o.excludeDraws);
}

void ScriptRunner::ClearStakesIfAsked(const TScriptOptions& o) {
  if (o.clearStakes) {
    // The stakes of earlier variants are checked first, so that the ratings keep them.
    CheckStakes();
    ws_.stakes_.Truncate();
  }
}

void ScriptRunner::RunVariants(const Line& line, const VariantPlan& plan, bool& insideVariant) {
  const bool current = line.options.startList == StartCurr;
  if (!current) {
    // Every variant starts from the same fresh list.
    MakeStartList(line.options);
    if (Poll()) return;
    lineStart_ = ws_.combs_.List();
    if (const auto it = aheadOf_.find(line.index); it != aheadOf_.end()) {
      RunAhead(ahead_[it->second], line, insideVariant);
      return;
    }
  }
  // One after another: a variant on the current list starts from the one before it.
  for (uint64_t k = 0; k < plan.Count(); ++k) {
    if (Poll()) break;
    const TFilterVar var = plan.At(k);
    serial_->Run(var, current ? ws_.combs_.List() : lineStart_, history_, serialResult_);
    if (!Commit(line, k, var, serialResult_, insideVariant)) break;
  }
}

namespace {

// The same list for a filter: the combinations, the undo copy and the applied filters.
bool SameList(const CombList& a, const CombList& b) {
  auto same = [](const AppliedFilter& x, const AppliedFilter& y) {
    return x.caption == y.caption && x.values == y.values && x.count == y.count &&
           x.image == y.image;
  };
  if (a.Count() != b.Count() || a.UndoCount() != b.UndoCount() ||
      !std::equal(a.Filters().begin(), a.Filters().end(), b.Filters().begin(), b.Filters().end(),
                  same))
    return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a.At(i) != b.At(i)) return false;
  for (int i = 0; i < a.UndoCount(); ++i)
    if (a.UndoAt(i) != b.UndoAt(i)) return false;
  return true;
}

}  // namespace

bool ScriptRunner::FreshStartList(const TScriptOptions& o, AheadLine& a) const {
  // As MakeStartList leaves the workspace's list; a list read from a file waits for its turn.
  const TCombsGenParams params = ws_.combs_.DefaultGenParams();
  const bool excluding = o.startList == StartExcl && o.excludeDraws > 0;
  if (params.mode == 4) return false;
  if (!excluding && a.madeFrom == params) return true;
  a.madeFrom.reset();
  CombList& out = a.start;
  out.Generate(params);
  out.FiltersListClear();
  out.UndoDiscard();
  if (!excluding) {
    a.madeFrom = params;
    return true;
  }
  const int last = ws_.Archive().Count() - 1 - ws_.DrawsOffset();
  out.UndoSave();
  ExcludeDrawsFromUndo(out, ws_.Archive().Draws(), std::max(0, last - o.excludeDraws + 1), last,
                       {});
  out.FiltersListAdd(true, texts::LastDraws, std::to_string(o.excludeDraws));
  return true;
}

bool ScriptRunner::NormsLoaded(const std::vector<TFilterItem>& items) const {
  if (!ws_.View().prefetchsEnabled) return true;
  for (const TFilterItem& item : items) {
    const int e = ListedEntry(MethodCodeOf(item));
    if (e >= 0 && !prefetchTried_.contains(e)) return false;
  }
  return true;
}

std::optional<VariantPlan> ScriptRunner::AheadPlan(const std::string& line, TScriptOptions& options,
                                                   std::vector<TFilterItem>& items) const {
  // A short line gains nothing from the workers: their learning its tables and filters costs
  // more than its few variants.
  constexpr uint64_t ParallelVariants = 8;
  if (IsSeparatorLine(line)) return std::nullopt;
  try {
    options = TextToOptions(LineOptions(line));
    if (options.startList == StartCurr) return std::nullopt;
    items.clear();
    for (int f = 1; f <= FilterSlots; ++f) {
      const std::string field = LineFilter(line, f);
      if (!field.empty()) items.push_back(TextToFilterItem(field, ws_.Registry()));
    }
    if (items.empty()) return std::nullopt;
    std::optional<VariantPlan> plan(std::in_place, items);
    if (plan->Count() < ParallelVariants) return std::nullopt;
    return plan;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void ScriptRunner::PrepareAhead(const std::vector<std::string>& lines) {
  StopAhead();
  aheadOf_.clear();
  size_t count = 0;  // the elements of ahead_ used (their lists are kept for the next offset)
  next_ = back_ = taken_ = total_ = skipBelow_ = 0;
  if (jobs_ <= 1) return;
  // The lines are read once per run, not at every offset.
  planned_.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    PlannedLine& p = planned_[i];
    if (!p.read || p.text != lines[i]) {
      p.read = true;
      p.text = lines[i];
      p.plan = AheadPlan(lines[i], p.options, p.items);
    }
    if (!p.plan) continue;
    if (count == ahead_.size()) ahead_.emplace_back();
    AheadLine& a = ahead_[count];
    a.plan = &*p.plan;
    a.line = static_cast<int>(i);
    a.first = total_;
    a.published = NormsLoaded(p.items) && FreshStartList(p.options, a);
    total_ += a.plan->Count();
    aheadOf_[a.line] = count++;
  }
  ahead_.resize(count);
  if (ahead_.empty()) return;
  back_ = total_;
  // The norms tried so far stay as they are for the rest of the run.
  tablesPlanned_ = false;
  settledNorms_ = prefetchTried_;
  normsOn_ = ws_.View().prefetchsEnabled;
  const size_t window =
      std::max(128 * static_cast<size_t>(jobs_), std::min(static_cast<size_t>(total_), MaxWindow));
  if (!pool_) {
    pool_ = std::make_unique<WorkerPool>(jobs_ - 1);
    for (int w = 0; w < jobs_ - 1; ++w)
      workers_.push_back(
          std::make_unique<VariantWorker>(context_, [this] { return cancel_.load(); }));
  }
  // The slots are free between offsets (a line that ended early may have left results).
  if (slots_.size() < window) slots_.resize(window);
  for (Slot& slot : slots_) slot.ready = false;
  cancel_ = false;
  poolRunning_ = true;
  pool_->Start([this](int w) {
    for (;;) {
      uint64_t g = 0, end = 0;
      bool got = false;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
          return cancel_.load() || next_ >= back_ || (got = ClaimAhead(g, end, false));
        });
      }
      if (!got) {
        BuildTablesAhead();
        return;
      }
      FilterBlock(*workers_[static_cast<size_t>(w)], g, end);
    }
  });
}

void ScriptRunner::BuildTablesAhead() {
  if (nextOffset_ < 0) return;
  bool plan = false;
  {
    const std::lock_guard lock(mutex_);
    if (cancel_) return;
    plan = !std::exchange(tablesPlanned_, true);
  }
  if (plan) {
    // The next offset asks for the tables of this one; a method whose norm may still be loaded
    // waits for its turn.
    std::vector<StepTableKey> keys = tables_->Keys();
    if (normsOn_)
      std::erase_if(keys, [&](const StepTableKey& k) { return !settledNorms_.contains(k.entry); });
    tables_->PlanAhead(nextOffset_, std::move(keys));
  }
  while (!cancel_ && tables_->BuildAhead()) {
  }
}

void ScriptRunner::StopAhead() {
  {
    const std::lock_guard lock(mutex_);
    cancel_ = true;
  }
  changed_.notify_all();
  if (poolRunning_) pool_->Wait();
  poolRunning_ = false;
}

bool ScriptRunner::NextClaim(uint64_t& begin, uint64_t& end, bool helper) const {
  if (cancel_ || next_ >= back_) return false;
  const uint64_t window = taken_ + slots_.size();
  if (helper && next_ > taken_ && back_ <= window) {
    // The variant this thread must take next is with a worker: it helps from the offset's last
    // variants backwards, so that the workers keep their lines to themselves and a filter is
    // learnt on two threads only on the line where they meet.
    const AheadLine& a = LineOfVariant(back_ - 1);
    if (back_ <= skipBelow_ || a.published) {
      begin = std::max({next_, a.first, back_ - std::min(back_, HelperRun)});
      end = back_;
      return true;
    }
  }
  const AheadLine& a = LineOfVariant(next_);
  if (next_ >= skipBelow_ && !a.published) return false;
  // A run of variants of one line: its thread asks each filter's answers once for all of them,
  // where variants dealt out one by one would have every thread learn every filter. The runs
  // shrink as the offset's variants run out, so no thread is left waiting for another to end a
  // long one; this thread takes short runs, to be back soon to the results it must take.
  const uint64_t block =
      helper ? HelperRun
             : std::clamp<uint64_t>((back_ - next_) / (2 * static_cast<uint64_t>(jobs_)), HelperRun,
                                    64);
  const uint64_t wanted = std::min({a.first + a.plan->Count(), next_ + block, back_});
  begin = next_;
  end = std::min(wanted, window);
  return helper ? end > next_ : end == wanted;
}

bool ScriptRunner::ClaimAhead(uint64_t& g, uint64_t& end, bool helper) {
  uint64_t begin = 0;
  if (!NextClaim(begin, end, helper)) return false;
  g = begin;
  if (begin == next_)
    next_ = end;
  else
    back_ = begin;
  return true;
}

void ScriptRunner::Taken(uint64_t upTo) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    slots_[(upTo - 1) % slots_.size()].ready = false;
    taken_ = upTo;
    // The workers wait for room for a whole run: they are not woken for every slot freed.
    uint64_t begin = 0, end = 0;
    wake = NextClaim(begin, end, false);
  }
  if (wake) changed_.notify_all();
}

void ScriptRunner::FilterBlock(VariantWorker& worker, uint64_t g, uint64_t end) {
  for (; g < end; ++g) FilterAhead(worker, g);
}

const ScriptRunner::AheadLine& ScriptRunner::LineOfVariant(uint64_t g) const {
  const auto it = std::upper_bound(ahead_.begin(), ahead_.end(), g,
                                   [](uint64_t v, const AheadLine& a) { return v < a.first; });
  return *std::prev(it);
}

void ScriptRunner::FilterAhead(VariantWorker& worker, uint64_t g) {
  Slot& slot = slots_[g % slots_.size()];
  const AheadLine& a = LineOfVariant(g);
  bool skip = false;
  {
    const std::lock_guard lock(mutex_);
    skip = g < skipBelow_;
  }
  if (!skip) {
    // A worker does not know the variants before this one.
    try {
      slot.var = a.plan->At(g - a.first);
      TableHistory unknown;
      unknown.known = false;
      worker.Run(slot.var, a.start, unknown, slot.result);
    } catch (const std::exception& e) {
      slot.result.error = e.what();
    }
  }
  {
    const std::lock_guard lock(mutex_);
    slot.ready = true;
  }
  ready_.notify_all();
}

bool ScriptRunner::WaitAhead(uint64_t g) {
  Slot& slot = slots_[g % slots_.size()];
  // This thread is one of the workers: it filters a variant whenever the one it must take next
  // is not ready, so `jobs_` threads share the cores.
  for (;;) {
    uint64_t j = 0, end = 0;
    bool help = false;
    {
      std::unique_lock lock(mutex_);
      if (slot.ready) return true;
      help = ClaimAhead(j, end, true);
      if (!help && ready_.wait_for(lock, std::chrono::milliseconds(20), [&] { return slot.ready; }))
        return true;
    }
    if (help) FilterBlock(*serial_, j, end);
    if (!help && Poll()) return false;
  }
}

void ScriptRunner::DrainAhead(uint64_t upTo) {
  {
    const std::lock_guard lock(mutex_);
    skipBelow_ = std::max(skipBelow_, upTo);
  }
  changed_.notify_all();
  while (taken_ < upTo) {
    if (!WaitAhead(taken_)) return;
    Taken(taken_ + 1);
  }
}

void ScriptRunner::RunAhead(AheadLine& a, const Line& line, bool& insideVariant) {
  // The start list made ahead must be the one made now; the variants are filtered again here
  // when it is not.
  bool same = true;
  {
    const std::lock_guard lock(mutex_);
    if (a.published) {
      same = SameList(a.start, lineStart_);
    } else {
      a.start = lineStart_;
      a.madeFrom.reset();
      a.published = true;
    }
  }
  changed_.notify_all();
  DrainAhead(a.first);
  const uint64_t total = a.plan->Count();
  struct EndOfLine {
    ScriptRunner& r;
    uint64_t end;
    ~EndOfLine() {
      {
        const std::lock_guard lock(r.mutex_);
        r.skipBelow_ = std::max(r.skipBelow_, end);
      }
      r.changed_.notify_all();
    }
  } endOfLine{*this, a.first + total};
  for (uint64_t k = 0; k < total; ++k) {
    const uint64_t g = a.first + k;
    if (!WaitAhead(g) || Poll()) break;
    Slot& done = slots_[g % slots_.size()];
    // A table whose order follows the steps before it is filtered again here, in turn.
    if (!same || done.result.needsHistory)
      serial_->Run(done.var, lineStart_, history_, done.result);
    const bool go = Commit(line, k, done.var, done.result, insideVariant);
    Taken(g + 1);
    if (!go) break;
  }
}

bool ScriptRunner::Commit(const Line& line, uint64_t k, const TFilterVar& var, VariantResult& r,
                          bool& insideVariant) {
  const int v = static_cast<int>(k + 1);
  const std::string varText = FilterVarToText(var);
  insideVariant = true;
  Log("");
  Log(texts::LogDashes);
  LogF(texts::LogVariant, v, varText.c_str());
  Log(texts::LogDashes);
  run_.Status(line.index + 1, v, varText, line.total);
  Log(texts::LogStartList);
  ClearStakesIfAsked(line.options);
  LogF(texts::LogCount, r.startCount);
  if (Poll()) return false;
  for (const std::string& text : r.log) Log(text);
  for (const auto& table : r.tables)
    if (shownErrors_.insert(table.get()).second)
      ws_.host().showMessage(MessageKind::Error, table->error);
  for (const std::string& message : r.messages) ws_.host().showMessage(MessageKind::Error, message);
  ws_.combs_.Take(r.list);  // the result is made anew for the next variant
  if (r.last) lastStep_ = r.last;
  history_ = std::move(r.history);
  if (!r.error.empty()) throw Error(r.error);
  if (r.stopped || Poll()) return false;
  MakeStakes(line.options, line.index + 1, v, OptionsToShortText(line.options) + " + " + varText,
             line.comment);
  if (Poll()) return false;
  Log(texts::LogDashes);
  if (ws_.View().stakesCheckOnLine) CheckStakes();
  insideVariant = false;
  return true;
}

void ScriptRunner::MakeStakes(const TScriptOptions& o, int line, int variant,
                              const std::string& text, const std::string& comment) {
  LogF(texts::LogStakeMode, StakeModeText(o.stakeMode).c_str());
  const int count = ws_.Combs().Count();
  if (count == 0 || o.stakeMode == ModeNone) return;
  stakeComment_ = StakeComment(line, variant, comment, text);
  newOnly_ = o.newOnly;
  if (count > 1 && o.stakeMode == ModeStop) {
    run_.Halt();
    Log(texts::LogStopped);
    ws_.host().showMessage(MessageKind::Attention,
                           Format(texts::StoppedMoreThanOne, count, stakeComment_.c_str()));
    return;
  }
  if (count > 1 && o.stakeMode == ModeSkip) {
    Log(texts::LogSkipped);
    return;
  }
  if (Poll()) return;
  lastPanel_ = {};
  if (count == 1) {
    AddScenarioStake(ws_.Combs().At(0), false);
  } else {
    switch (o.stakeMode) {
      case ModeRand:
        AddScenarioStake(ws_.Combs().At(ws_.RandomIndex(count)), false);
        break;
      case ModeFirst:
        AddScenarioStake(ws_.Combs().At(0), false);
        break;
      case ModeLast:
        AddScenarioStake(ws_.Combs().At(count - 1), false);
        break;
      case ModeAll:
        for (int k = 0; k < count; ++k) {
          if (Poll()) break;
          // A failed append (the message is shown) ends the batch and the run.
          if (AddScenarioStake(ws_.Combs().At(k), true) == StakeResult::Failed) break;
        }
        break;
      case ModeSysA:
        SystemStakes(false);
        break;
      case ModeSysC:
        SystemStakes(true);
        break;
      default:
        break;
    }
  }
  ws_.stakes_.GridUpdate(true, true);
}

ScriptRunner::StakeResult ScriptRunner::AddScenarioStake(const TComb& comb, bool batch) {
  std::string comment = stakeComment_;
  TStakeData stake = ws_.NewStake(StakeScenario, comb, comment);
  stake.profit = StakeProfit(ws_.Config(), 3, -1);
  if (newOnly_ && ws_.stakes_.Exists(stake.draw, stake.numbers)) {
    if (run_.LogEnabled())
      Log(Format(texts::LogNotNew, stake.draw, CountedToText(stake.numbers, ";").c_str()));
    return StakeResult::Skipped;
  }
  if (!ws_.stakes_.AddInBatch(stake, 1, batch)) {
    run_.Halt();
    run_.SetFailed(true);
    return StakeResult::Failed;
  }
  if (run_.LogEnabled())
    Log(Format(texts::LogAdded, stake.draw, CountedToText(stake.numbers, ";").c_str()));
  run_.CountStake();
  if (ws_.onScenarioStake_) ws_.onScenarioStake_(stake);
  const auto now = std::chrono::steady_clock::now();
  if (!batch || now - lastPanel_ > std::chrono::milliseconds(100)) {
    lastPanel_ = now;
    ws_.host().changed(ChangeScript);
    Poll();
  }
  return StakeResult::Added;
}

void ScriptRunner::SystemStakes(bool combsOnly) {
  // The wheel system for the distinct numbers of the list comes from the local systems; without
  // one (its box is shown) nothing is staked and the run goes on.
  const TByteArray numbers =
      DistinctNumberList(ws_.Combs().ToArray(), static_cast<size_t>(ws_.Combs().Count()));
  const int n = static_cast<int>(numbers.size());
  const LocalSystem system = ws_.systems_.LoadLocal(numbers);
  if (!system.ok) {
    Log(Format(texts::LogSystemError, n, system.text.c_str()));
    return;
  }
  const std::string name = fs::path(system.text).stem().string();
  Log(Format(combsOnly ? texts::LogSystemCombs : texts::LogSystemAll, n, name.c_str()));
  for (TComb c : system.combs) {
    if (Poll()) break;
    SortComb(c);
    if (combsOnly && !ws_.combs_.List().Contains(c)) continue;
    if (AddScenarioStake(c, true) == StakeResult::Failed) break;
  }
}

}  // namespace korvane

namespace korvane {

void Workspace::ScriptRun() { ScriptRunner(*this).Forecast(); }
int Workspace::ScriptJobs() const {
  return WorkerCount(scriptJobs_ > 0 ? scriptJobs_ : settings_.Game().scriptJobs);
}
void Workspace::ScriptTest(int k) { ScriptRunner(*this).Test(k); }

}  // namespace korvane
