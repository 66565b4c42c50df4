#pragma once

// Forecast and test runs of the current scenario over the workspace: for each line every
// variant of its filters starts from the line's start list, filters by selecting statistics
// rows as a user would, and stakes from what is left.
//
// The variants of a line that starts from a fresh list do not depend on each other, nor on the
// lines before, until they stake, so workers filter them side by side, running on into the next
// such lines of the offset, while this thread takes their results in order: the log, the
// stakes, the checks and every counter come out as from one variant after another.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/workspace.h"
#include "core/strutil.h"
#include "core/worker_pool.h"
#include "filters/filter_item.h"
#include "scenario/script_model.h"
#include "scenario/step_tables.h"
#include "scenario/variant_worker.h"
#include "scenario/variants.h"

namespace korvane {

class ScriptRunner {
 public:
  explicit ScriptRunner(Workspace& ws);
  ~ScriptRunner();
  void Forecast();
  void Test(int k);

 private:
  void Begin();
  void End();
  bool Poll() { return ws_.scenario_.Poll(); }
  void Log(const std::string& text) { ws_.scenario_.Log(text); }
  template <typename... Args>
  void LogF(const char* format, Args... args) {
    if (run_.LogEnabled()) Log(Format(format, args...));
  }
  void LogOffset();
  void StartOffset();
  void RunLines();
  void RunLine(int i, const std::string& text);
  // The start list of a line in the workspace's list: made anew, without the last draws.
  void MakeStartList(const TScriptOptions& o);
  void ClearStakesIfAsked(const TScriptOptions& o);
  void LoadPrefetch(const std::vector<TFilterItem>& items);
  // The listed method of a code, as a step finds it; -1 when none.
  int ListedEntry(const std::string& code) const;
  struct Line {
    int index;
    TScriptOptions options;
    std::string comment;
    int total;
  };
  void RunVariants(const Line& line, const VariantPlan& plan, bool& insideVariant);

  // A line whose variants the workers filter, ahead of its turn when its start list and its
  // methods' norms are known at the start of the offset, else from its turn on.
  struct AheadLine {
    int line = -1;
    const VariantPlan* plan = nullptr;  // in planned_
    CombList start;
    bool published = false;  // the workers may filter it (under mutex_)
    uint64_t first = 0;      // the number of its first variant among the offset's
    // The settings `start` was generated from with no draw excluded: such a list is the same at
    // every offset.
    std::optional<TCombsGenParams> madeFrom;
  };
  // The plan of a line for the workers, or nothing when it is short, keeps the current list
  // or cannot be read (it reports that at its turn).
  std::optional<VariantPlan> AheadPlan(const std::string& line, TScriptOptions& options,
                                       std::vector<TFilterItem>& items) const;
  // A line as AheadPlan read it.
  struct PlannedLine {
    bool read = false;
    std::string text;
    TScriptOptions options;
    std::vector<TFilterItem> items;
    std::optional<VariantPlan> plan;
  };
  std::vector<PlannedLine> planned_;
  // Finds the offset's lines for the workers and starts them.
  void PrepareAhead(const std::vector<std::string>& lines);
  // Ends the workers' task of the offset.
  void StopAhead();
  // A worker with no variant left builds the next offset's tables.
  void BuildTablesAhead();
  // The line's turn: its results in order, filtered again here where the workers could not.
  void RunAhead(AheadLine& a, const Line& line, bool& insideVariant);
  // Discards the results of variants before `upTo` that no line took (a line that ended early).
  void DrainAhead(uint64_t upTo);
  // Waits for the result of variant g, filtering others meanwhile; false when stopped.
  bool WaitAhead(uint64_t g);
  // The variants [begin, end) a claim would take now (under mutex_): a worker of the pool waits
  // for room for a whole run from the front, this thread (`helper`) takes a short one, from the
  // back while the variant it must take next is with a worker.
  bool NextClaim(uint64_t& begin, uint64_t& end, bool helper) const;
  static constexpr uint64_t HelperRun = 4;
  // The most results held at once, whatever the offset's variants.
  static constexpr size_t MaxWindow = 2048;
  // Claims the variants [g, end) to filter (under mutex_).
  bool ClaimAhead(uint64_t& g, uint64_t& end, bool helper);
  // The variants below `upTo` are taken: their slots are free (the last one was upTo - 1).
  void Taken(uint64_t upTo);
  void FilterAhead(VariantWorker& worker, uint64_t g);
  void FilterBlock(VariantWorker& worker, uint64_t g, uint64_t end);
  const AheadLine& LineOfVariant(uint64_t g) const;
  // The start list of a fresh line made without the workspace, when it can be, into a.start.
  bool FreshStartList(const TScriptOptions& o, AheadLine& a) const;
  bool NormsLoaded(const std::vector<TFilterItem>& items) const;

  // Takes a variant's result: its log, list, stakes and checks. False ends the line.
  bool Commit(const Line& line, uint64_t k, const TFilterVar& var, VariantResult& r,
              bool& insideVariant);
  void CheckStakes();
  void MakeStakes(const TScriptOptions& o, int line, int variant, const std::string& text,
                  const std::string& comment);
  // Added, not new (skipped), or the append failed.
  enum class StakeResult { Added, Skipped, Failed };
  StakeResult AddScenarioStake(const TComb& comb, bool batch);
  void SystemStakes(bool combsOnly);

  Workspace& ws_;
  ScenarioSession& run_;
  const ScriptState& st_;
  int savedSortColumn_ = 1;
  bool savedDescending_ = false;
  bool savedSuspend_ = false;
  // What the stakes of the current step carry.
  std::string stakeComment_;
  bool newOnly_ = false;
  std::chrono::steady_clock::time_point lastPanel_{};

  // The steps' tables of the current offset and what they are built from.
  std::vector<std::optional<PrefetchData>> prefetch_;  // by registry index
  std::set<int> prefetchTried_;
  std::unique_ptr<StepTables> tables_;
  VariantContext context_;
  bool offsetStarted_ = false;
  // The table state after the last variant taken, and its last step.
  TableHistory history_;
  std::optional<AppliedStep> lastStep_;
  std::set<const StepTable*> shownErrors_;
  // The start list of the current line (a fresh one).
  CombList lineStart_;
  // This thread's worker, and the pool's.
  std::unique_ptr<VariantWorker> serial_;
  VariantResult serialResult_;
  int jobs_ = 1;
  std::unique_ptr<WorkerPool> pool_;
  std::vector<std::unique_ptr<VariantWorker>> workers_;
  struct Slot {
    TFilterVar var;
    VariantResult result;
    bool ready = false;
  };
  // The results filtered ahead, by variant number modulo their count; nobody filters a variant
  // that far ahead of the variant being taken. The window holds an offset's variants when they
  // are not too many, so that this thread can help from the back.
  std::vector<Slot> slots_;
  std::vector<AheadLine> ahead_;
  std::map<int, size_t> aheadOf_;  // line -> its element of ahead_
  std::mutex mutex_;
  std::condition_variable changed_;  // the workers wait on it
  std::condition_variable ready_;    // this thread waits on it for a result
  // Under mutex_: the variants not claimed yet are [next_, back_); the workers claim from the
  // front, this thread from the back. taken_ counts the variants taken, total_ all of them, and
  // those below skipBelow_ belong to lines that ended (their results are not needed).
  uint64_t next_ = 0, back_ = 0, taken_ = 0, total_ = 0, skipBelow_ = 0;
  bool poolRunning_ = false;
  // The offset after this one (-1: none), whether its tables are planned (under mutex_), and the
  // norms that no longer change, as they were when the offset's workers started.
  int nextOffset_ = -1;
  bool tablesPlanned_ = false;
  std::set<int> settledNorms_;
  bool normsOn_ = false;
  std::atomic<bool> cancel_{false};
};

}  // namespace korvane
