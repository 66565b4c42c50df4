/*
 * StakesSession runs the user-facing work on the stake file, the stake log and the ratings. Most
 * changes first test the archive refusal, then run the store call inside Guarded so that a thrown
 * failure becomes a shown message. After a change, CheckAndRefresh checks stakes against the
 * archive draws, and each checked stake is fed to the ratings and optionally to the log.
 * GridUpdate then pushes the count panel and a change notice to the face. DeferFlush and
 * EndDeferral bracket a run's appends, and TakeScroll consumes the scroll request that GridUpdate
 * records.
 */
#include "app/stakes_session.h"

#include "app/dialogue.h"
#include "core/error.h"
#include "core/strutil.h"
#include "core/texts.h"
#include "stakes/texts.h"

namespace korvane {

StakesSession::StakesSession(const SessionContext& ctx, const DrawArchive& archive,
                             const SettingsStore& settings, RatingsSession& ratings)
    : ctx_(ctx), archive_(archive), settings_(settings), ratings_(ratings), log_(ctx.files.Dir()) {}

// The store is closed here as well as by Close, so an open file is released when the session ends.
StakesSession::~StakesSession() { stakes_.Close(); }

void StakesSession::Open() {
  // The repair report can carry several facts at once, so each of the three warnings below is
  // tested and shown on its own.
  const StakeFileRepair repair = stakes_.Open(ctx_.files.Stakes());
  if (repair.kind == StakeFileRepair::OldVersion)
    ctx_.host.showMessage(MessageKind::Warning,
                          std::string(texts::OldStakeFile) + "\n\n" +
                              Format(texts::StakeFileBackup, repair.backup.string().c_str()));
  if (repair.unfinishedRecords > 0)
    ctx_.host.showMessage(
        MessageKind::Warning,
        Format(texts::UnfinishedBatch, static_cast<long long>(repair.unfinishedRecords)));
  if (repair.kind == StakeFileRepair::TornTail)
    ctx_.host.showMessage(MessageKind::Warning,
                          Format(texts::TornStakeFile, static_cast<long long>(repair.tailBytes),
                                 repair.backup.string().c_str()));
  // The grid is refreshed without asking the face to jump to the newest record.
  GridUpdate(true, false);
}

void StakesSession::OpenForReading() {
  stakes_.OpenForReading(ctx_.files.Stakes());
  GridUpdate(true, false);
}

bool StakesSession::Refused() const {
  if (refusal_.empty()) return false;
  ReportError(ctx_.host, texts::DrawsReadError, refusal_);
  return true;
}

TStakeData StakesSession::NewStake(uint8_t kind, const std::optional<TComb>& comb,
                                   const std::string& comment, int sample) const {
  TStakeData s;
  s.version = StakeVersion;
  s.kind = kind;
  // A draw number below 1 becomes 1, so every new stake names draw 1 or later.
  s.draw = archive_.NextDrawNumber(archive_.DrawsOffset());
  if (s.draw < 1) s.draw = 1;
  s.checked = 0;
  s.sample = sample;
  if (comb) s.numbers = CombToCounted(*comb);
  // A match count of -1 marks the stake as unchecked, and the profit is priced with the same -1
  // for the stake's number count.
  s.matched.count = -1;
  s.profit = StakeProfit(settings_.Config(), s.numbers.count, -1);
  s.comment = comment;
  return s;
}

bool StakesSession::AddInBatch(const TStakeData& stake, int draws, bool batch) {
  if (Refused()) return false;
  BusyScope busy(ctx_.busy, batch ? texts::MakingStakes : texts::MakingStake);
  if (!Guarded(ctx_.host, texts::StakeAppendError, [&] { stakes_.Append(stake, draws); }))
    return false;
  // No check runs here, so the grid only updates. It follows the newest record for a single add,
  // or in a batch when scrolling is enabled in the view settings.
  GridUpdate(false, !batch || settings_.View().stakesScrollEnabled);
  return true;
}

bool StakesSession::Add(const TStakeData& stake, int draws) {
  if (Refused()) return false;
  {
    // The busy scope ends at the brace, before CheckAndRefresh opens its own busy status.
    BusyScope busy(ctx_.busy, texts::MakingStake);
    if (!Guarded(ctx_.host, texts::StakeAppendError, [&] { stakes_.Append(stake, draws); }))
      return false;
  }
  CheckAndRefresh();
  GridUpdate(true, true);
  return true;
}

int StakesSession::AddMany(const std::vector<TStakeData>& stakes, int draws) {
  if (Refused()) return 0;
  {
    // One unit: all of the batch is in the file, or none of it.
    BusyScope busy(ctx_.busy, texts::MakingStakes);
    if (!Guarded(ctx_.host, texts::StakeAppendError, [&] { stakes_.AppendBatch(stakes, draws); }))
      return 0;
  }
  // The first update shows the new count and may scroll. The second runs after the check, which
  // may have changed results.
  GridUpdate(false, settings_.View().stakesScrollEnabled);
  CheckAndRefresh();
  GridUpdate(true, false);
  return static_cast<int>(stakes.size());
}

void StakesSession::DeferFlush(bool feedRatings) {
  stakes_.DeferFlush(true);
  ratings_.DeferSave(true);
  if (feedRatings) ratings_.Feed(true);
}

bool StakesSession::EndDeferral() {
  // A failed flush is reported, but the ratings feed is still stopped and deferred saving
  // released, so the ratings never stay deferred.
  const bool ok = Guarded(ctx_.host, texts::StakesWriteError, [&] { stakes_.DeferFlush(false); });
  try {
    ratings_.Feed(false);
  } catch (const std::exception& e) {
    ctx_.host.showMessage(MessageKind::Error, e.what());
  }
  ratings_.DeferSave(false);
  return ok;
}

bool StakesSession::AddSeparator() {
  return Guarded(ctx_.host, texts::StakeAppendError, [&] { stakes_.AppendSeparator(); });
}

StakeCheckResult StakesSession::CheckAndRefresh() {
  StakeCheckResult result;
  if (!stakes_.IsOpen() || stakes_.Count() == 0 || Refused()) return result;
  // The callback counts each stake, so stakes checked before a later failure are still counted.
  int seen = 0;  // the stakes whose results are in the file, also when a later span failed
  {
    BusyScope busy(ctx_.busy, texts::CheckingStakes);
    try {
      result = stakes_.Check(
          archive_.Draws(), settings_.Config(),
          [this, &seen](const TStakeData& s) {
            ++seen;
            ratings_.Add(s);
            if (settings_.View().stakesLogEnabled)
              log_.Write(s, [this](const std::string& message) {
                ctx_.host.showMessage(MessageKind::Error, message);
              });
          },
          [this](int done, int total) {
            // The percentage is done over total; for example, 3 of 12 shows 25.0.
            ctx_.busy.SetStatus(Format(texts::CheckingStakesProgress, 100.0 * done / total));
            ctx_.host.poll();
          });
    } catch (const Error& e) {
      ReportError(ctx_.host, texts::StakesCheckError, e.what());
    }
  }
  // The reopen and the ratings save happen whenever any stake was processed, even if Check later
  // threw.
  if (seen > 0) {
    stakes_.Reopen();
    ratings_.AfterCheck();
    GridUpdate(true, false);
  }
  return result;
}

bool StakesSession::DeleteRows(int first, int last) {
  // Rows are 1-based and the range is inclusive, so 3..5 asks about 3 rows.
  if (!stakes_.IsOpen() || stakes_.Count() == 0 || first < 1 || last < first) return false;
  if (!ConfirmDelete(ctx_.host, last - first + 1)) return false;
  const bool ok =
      Guarded(ctx_.host, texts::StakeDeleteError, [&] { stakes_.DeleteRows(first, last); });
  // Checking and refreshing run even when the delete failed, so the grid matches what the file now
  // holds.
  CheckAndRefresh();
  GridUpdate(true, false);
  return ok;
}

bool StakesSession::DeleteByCondition(StakeRelation op, int value) {
  const bool ok =
      Guarded(ctx_.host, texts::StakeDeleteError, [&] { stakes_.DeleteByCondition(op, value); });
  CheckAndRefresh();
  GridUpdate(true, false);
  return ok;
}

bool StakesSession::Clear() {
  if (!stakes_.IsOpen() || stakes_.Count() == 0) return false;
  if (!ConfirmDelete(ctx_.host, stakes_.Count())) return false;
  if (!Guarded(ctx_.host, texts::StakeDeleteError, [&] { stakes_.Truncate(); })) return false;
  // The panel count follows without a change notice, and the ratings are then rebuilt from the now
  // empty store.
  GridUpdate(false, false);
  ratings_.Refresh(stakes_);
  return true;
}

void StakesSession::Recheck(const std::vector<int32_t>& drawNumbers) {
  if (!stakes_.IsOpen() || drawNumbers.empty()) return;
  std::vector<TStakeData> old;
  if (!Guarded(ctx_.host, texts::StakesCheckError,
               [&] { old = stakes_.Uncheck(drawNumbers, settings_.Config()); }))
    return;
  if (old.empty()) return;
  // The old results leave the ratings before the recheck adds the new ones, so no stake is counted
  // twice.
  for (const TStakeData& s : old) ratings_.Remove(s);
  GridUpdate(true, false);
  // Checking puts them back with their new results (and saves the ratings); when none of
  // the numbers has a draw now, the ratings are saved without them.
  if (CheckAndRefresh().checked == 0) ratings_.AfterCheck();
}

bool StakesSession::Truncate() {
  const bool ok = Guarded(ctx_.host, texts::StakeDeleteError, [&] { stakes_.Truncate(); });
  GridUpdate(true, false);
  return ok;
}

void StakesSession::DeleteLogs() {
  DeleteLogFiles(ctx_.host, ctx_.busy, log_.Files(), texts::NoLogFiles);
}

void StakesSession::GridUpdate(bool refresh, bool selectLast) {
  // The request stays set until TakeScroll reads it, even across later updates.
  if (selectLast) scroll_ = true;
  ctx_.panels.Set(StatusPanel::Stakes, Format(texts::PanelStakes, Count()));
  // The panel always gets the count, and StatusPanels ignores an unchanged text. The face gets a
  // change notice only when a refresh or scroll was asked for.
  if (refresh || selectLast) ctx_.host.changed(ChangeStakes);
}

bool StakesSession::TakeScroll() {
  const bool s = scroll_;
  scroll_ = false;
  return s;
}

}  // namespace korvane
