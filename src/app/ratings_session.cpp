#include "app/ratings_session.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "app/dialogue.h"
#include "core/error.h"
#include "core/strutil.h"
#include "stakes/texts.h"

namespace korvane {

namespace {

// A copy of a file beside it under a free name.
fs::path KeepCopy(const fs::path& path) {
  const fs::path copy = BackupPath(path);
  WriteFileAtomic(copy, ReadFile(path));
  return copy;
}

}  // namespace

// The thread that applies the checks' adds and sorts to the rows in the order given.
class RatingsSession::Feeder {
 public:
  struct Item {
    bool sort = false;
    std::string comment;  // an add: a checked stake's comment, matches and profit
    int matches = 0;
    Money profit;
    int column = 0;  // a sort
    bool descending = false;
  };
  explicit Feeder(Ratings& ratings)
      : ratings_(ratings), count_(ratings.Count()), thread_([this] { Loop(); }) {}
  ~Feeder() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Push(Item item) {
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(std::move(item));
      wake = waiting_ && queue_.size() >= Batch;
    }
    if (wake) wake_.notify_one();
  }
  // Waits until every item given is applied; a failure of one is thrown here.
  void Wait() {
    std::unique_lock lock(mutex_);
    if (queue_.empty() && !working_) {
      if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
      return;
    }
    flush_ = true;
    wake_.notify_one();
    idle_.wait(lock, [&] { return queue_.empty() && !working_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }
  // The row count after the items applied so far; it only grows while fed.
  int Count() {
    const std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  // The items are taken in batches: waking the thread for each costs more than applying it.
  static constexpr size_t Batch = 256;

  void Loop() {
    std::deque<Item> batch;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        wake_.wait(lock, [&] { return stop_ || flush_ || queue_.size() >= Batch; });
        waiting_ = false;
        if (queue_.empty()) {
          flush_ = false;
          idle_.notify_all();
          if (stop_) return;
          continue;
        }
        batch.swap(queue_);
        working_ = true;
      }
      std::exception_ptr failure;
      for (Item& item : batch) {
        try {
          if (!item.sort)
            ratings_.Add(item.comment, item.matches, item.profit);
          else if (item.column >= 0 && ratings_.Count() >= 2)
            ratings_.Sort(item.column, item.descending);
        } catch (...) {
          if (!failure) failure = std::current_exception();
        }
      }
      batch.clear();
      {
        const std::lock_guard lock(mutex_);
        working_ = false;
        count_ = ratings_.Count();
        if (failure && !failure_) failure_ = failure;
        if (queue_.empty()) flush_ = false;
      }
      idle_.notify_all();
    }
  }

  Ratings& ratings_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Item> queue_;
  bool working_ = false;
  bool waiting_ = false;  // the thread sleeps until a batch is full or a flush is asked
  bool flush_ = false;
  bool stop_ = false;
  int count_ = 0;
  std::exception_ptr failure_;
  std::thread thread_;
};

RatingsSession::RatingsSession(const SessionContext& ctx, const SettingsStore& settings)
    : ctx_(ctx), settings_(settings) {}

RatingsSession::~RatingsSession() = default;

void RatingsSession::Sync() const {
  if (feeder_) feeder_->Wait();
}

bool RatingsSession::HasTwoRows() const {
  // Rows are only added while fed: once two are there, there is no need to wait.
  if (feeder_ && feeder_->Count() >= 2) return true;
  Sync();
  return ratings_.Count() >= 2;
}

void RatingsSession::Add(const TStakeData& stake) {
  if (!feeder_) {
    ratings_.Add(stake);
    return;
  }
  if (stake.matched.count < 0) return;  // no result: left out, as Ratings::Add does
  Feeder::Item item;
  item.comment = stake.comment;
  item.matches = stake.matched.count;
  item.profit = stake.profit;
  feeder_->Push(std::move(item));
}

void RatingsSession::Feed(bool on) {
  if (on == (feeder_ != nullptr)) return;
  if (on) {
    feeder_ = std::make_unique<Feeder>(ratings_);
    return;
  }
  std::exception_ptr failure;
  try {
    feeder_->Wait();
  } catch (...) {
    failure = std::current_exception();
  }
  feeder_.reset();
  if (showPending_) {
    showPending_ = false;
    Show();
  }
  if (failure) std::rethrow_exception(failure);
}

void RatingsSession::CatchUp() {
  if (!feeder_ || !showPending_) return;
  Sync();
  showPending_ = false;
  Show();
}

EffMode RatingsSession::Mode() const {
  const int mode = settings_.View().ratingsEffMode;
  return mode == 0 ? EffMode::Expected : mode == 2 ? EffMode::Relative : EffMode::Absolute;
}

void RatingsSession::Load() {
  Sync();
  const ListState st = settings_.List("lvRatings", 0);
  if (st.sort) {
    sortColumn_ = st.sort->first;
    descending_ = st.sort->second != 0;
  }
  std::error_code ec;
  if (fs::exists(ctx_.files.Ratings(), ec)) {
    BusyScope busy(ctx_.busy, texts::LoadingRatings);
    keepCopy_ =
        !Guarded(ctx_.host, texts::RatingsReadError, [&] { ratings_.Load(ctx_.files.Ratings()); });
  }
  if (keepCopy_) {
    // A file that failed to load is left as it is until the rows change; then a copy of it is
    // kept first.
    if (sortColumn_ >= 0 && ratings_.Count() >= 2) ratings_.Sort(sortColumn_, descending_);
    Show();
    return;
  }
  Sort(sortColumn_, descending_);
}

void RatingsSession::AfterCheck() { Sort(sortColumn_, descending_); }

void RatingsSession::DeferSave(bool on) {
  deferSave_ = on;
  if (!on && unsaved_) Save();
}

void RatingsSession::Sort(int column, bool descending) {
  sortColumn_ = column;
  descending_ = descending;
  if (feeder_) {
    if (column >= 0 && HasTwoRows()) {
      BusyScope busy(ctx_.busy, texts::SortingRatings);
      Feeder::Item item;
      item.sort = true;
      item.column = column;
      item.descending = descending;
      feeder_->Push(std::move(item));
    }
    Save();
    return;
  }
  if (column >= 0 && ratings_.Count() >= 2) {
    BusyScope busy(ctx_.busy, texts::SortingRatings);
    ratings_.Sort(column, descending);
  }
  // Every sort rewrites the file (it keeps the rows in the list's order).
  Save();
}

void RatingsSession::ClickColumn(int column) {
  Sort(column, column == sortColumn_ ? !descending_ : false);
}

bool RatingsSession::Refresh(const StakeStore& stakes, bool ask) {
  Sync();
  if (ask && ratings_.Count() > 0 && !ctx_.host.ask(texts::AskRatingsRefresh, false)) return false;
  {
    BusyScope busy(ctx_.busy, texts::RefreshingRatings);
    if (!Guarded(ctx_.host, texts::RatingsRefreshError, [&] { ratings_.Rebuild(stakes); }))
      return false;
  }
  Sort(sortColumn_, descending_);
  return true;
}

bool RatingsSession::Save() {
  bool ok = true;
  if (!deferSave_ || readOnly_) Sync();
  if (readOnly_) {
    // Nothing is written beside another program's folder.
  } else if (deferSave_) {
    unsaved_ = true;
  } else {
    BusyScope busy(ctx_.busy, texts::SavingRatings);
    ok = Guarded(ctx_.host, texts::RatingsWriteError, [&] {
      if (keepCopy_) {
        const fs::path copy = KeepCopy(ctx_.files.Ratings());
        keepCopy_ = false;
        ctx_.host.showMessage(MessageKind::Warning,
                              Format(texts::RatingsCopyKept, copy.string().c_str()));
      }
      ratings_.Save(ctx_.files.Ratings());
    });
    unsaved_ = !ok;
  }
  Show();
  return ok;
}

void RatingsSession::Show() {
  if (feeder_) {
    // Shown before the face's next events, when the thread has caught up.
    showPending_ = true;
    return;
  }
  ctx_.panels.Set(StatusPanel::Ratings, Format(texts::PanelRatings, ratings_.Count()));
  ctx_.host.changed(ChangeRatings);
}

bool RatingsSession::ExportCsv(const fs::path& path) const {
  Sync();
  BusyScope busy(ctx_.busy, texts::ExportingCsv);
  return Guarded(ctx_.host, nullptr, [&] { WriteFileAtomic(path, RatingsCsv(ratings_.Rows())); });
}

}  // namespace korvane
