/*
 * Builds and caches the statistics tables that filter steps read at one offset, keyed by method,
 * depth and weight coefficients. Get finds or adds a slot under the mutex and builds outside it,
 * so callers asking for the same key wait on the slot's Once and share one build. Tables for the
 * next offset can be planned and then built ahead from any thread, and Reset adopts them when the
 * new offset is the planned one. Each table lazily caches its sorted orders, one per column and
 * direction.
 */
#include "scenario/step_tables.h"

namespace korvane {

namespace {

// The pointers point into rows, so they last only while that vector is not changed.
std::vector<const std::string*> ColumnTexts(const std::vector<StatRow>& rows, StatColumn c) {
  std::vector<const std::string*> texts(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) texts[i] = &rows[i].Text(c);
  return texts;
}

}  // namespace

uint32_t StepColumns() {
  uint32_t bits = 0;
  for (StatColumn c :
       {StatColumn::Value, StatColumn::Count, StatColumn::CountShare, StatColumn::Deviation,
        StatColumn::DeviationShare, StatColumn::Depth, StatColumn::DepthShare, StatColumn::Weight,
        StatColumn::PeriodMin, StatColumn::Period, StatColumn::PeriodMax})
    bits |= StatColumnBit(c);
  return bits;
}

const StepTable::Order& StepTable::Sorted(int column, bool descending) const {
  // Two slots per column, one per direction: column 3 descending uses slot 7. The column must be
  // below StatColumnCount.
  const size_t slot = static_cast<size_t>(column) * 2 + (descending ? 1 : 0);
  once_[slot].Call([&] {
    std::vector<int> start(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) start[i] = static_cast<int>(i);
    Order& o = sorted_[slot];
    // The sort starts from the identity order, which is the order of the values, and the value
    // column's texts are passed along with the sorted column's.
    o.rows = SortedRowOrder(ColumnTexts(rows, static_cast<StatColumn>(column)),
                            ColumnTexts(rows, StatColumn::Value), descending, std::move(start),
                            &o.unique);
  });
  return sorted_[slot];
}

std::vector<int> StepTable::Resorted(const std::vector<int>& from, int column) const {
  return SortedRowOrder(ColumnTexts(rows, static_cast<StatColumn>(column)),
                        ColumnTexts(rows, StatColumn::Value), true, from);
}

void StepTables::Reset(int offset) {
  const std::lock_guard lock(mutex_);
  slots_.clear();
  // Slots move as unique_ptrs, so a BuildAhead still building one writes into the same Slot, and a
  // Get for its key waits on that build instead of starting another.
  if (offset == aheadOffset_) slots_ = std::move(ahead_);
  ahead_.clear();
  aheadKeys_.clear();
  aheadNext_ = 0;
  // With the plan cleared, BuildAhead returns false until the next PlanAhead.
  aheadOffset_ = -1;
  offset_ = offset;
}

std::vector<StepTableKey> StepTables::Keys() {
  const std::lock_guard lock(mutex_);
  std::vector<StepTableKey> keys;
  for (const auto& s : slots_) keys.push_back(s->key);
  return keys;
}

void StepTables::PlanAhead(int offset, std::vector<StepTableKey> keys) {
  const std::lock_guard lock(mutex_);
  ahead_.clear();
  aheadKeys_ = std::move(keys);
  aheadNext_ = 0;
  aheadOffset_ = offset;
}

bool StepTables::BuildAhead() {
  Slot* slot = nullptr;
  int offset = 0;
  {
    const std::lock_guard lock(mutex_);
    // Each call claims the next key under the lock and builds outside it, so several threads can
    // build different planned tables at once.
    if (aheadOffset_ < 0 || aheadNext_ >= aheadKeys_.size()) return false;
    ahead_.push_back(std::make_unique<Slot>());
    slot = ahead_.back().get();
    slot->key = aheadKeys_[aheadNext_++];
    offset = aheadOffset_;
  }
  slot->once.Call([&] { slot->table = Build(slot->key, offset); });
  // True means a key was claimed here, not that more keys remain.
  return true;
}

std::shared_ptr<const StepTable> StepTables::Get(const StepTableKey& key) {
  Slot* slot = nullptr;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& s : slots_)
      if (s->key == key) {
        slot = s.get();
        break;
      }
    if (slot == nullptr) {
      slots_.push_back(std::make_unique<Slot>());
      slot = slots_.back().get();
      slot->key = key;
    }
  }
  // Another worker may be building it: this one waits for that build.
  slot->once.Call([&] { slot->table = Build(key, offset_); });
  return slot->table;
}

std::shared_ptr<StepTable> StepTables::Build(const StepTableKey& key, int offset) const {
  auto table = std::make_shared<StepTable>();
  table->caption = inputs_.registry->ListText(key.entry, true);
  StatBuildInput in;
  in.registry = inputs_.registry;
  in.entry = key.entry;
  in.offset = offset;
  in.depth = key.depth;
  in.sortFlag = inputs_.sortFlag;
  in.showTotalLine = inputs_.showTotalLine;
  in.coefs = &key.coefs;
  in.columns = inputs_.columns;
  in.chart = false;
  // Rows keep the order of the values; per-column sorting is left to StepTable::Sorted.
  in.sortRows = false;
  // A prefetched norm is used only when the entry lies inside the vector and its element is set.
  if (inputs_.prefetch != nullptr && key.entry >= 0 &&
      static_cast<size_t>(key.entry) < inputs_.prefetch->size())
    if (const auto& norm = (*inputs_.prefetch)[static_cast<size_t>(key.entry)])
      in.prefetch = &*norm;
  StatTable built;
  try {
    built.Build(in);
  } catch (const std::exception& e) {
    // A failed build still yields a table, holding the message and no rows, so the failure is
    // cached like a success and every caller sees it.
    table->error = e.what();
    return table;
  }
  table->rows = built.Rows();
  table->values.reserve(table->rows.size());
  for (int r = 0; r < built.RowCount(); ++r) table->values.push_back(built.RowToStatValues(r));
  return table;
}

}  // namespace korvane
