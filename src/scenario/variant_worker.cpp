/*
 * Runs one variant of a scenario line. Each used filter part picks a shared step table, orders its
 * rows and walks them, and the rows that pass keep or remove combinations. While the list is in
 * combination order, it is held as a bitset over all combinations, which turns a filter into word
 * operations; otherwise the CombList itself is filtered. A method's answers for a selection are
 * memoized per combination in Matches entries found through a hash index, so later variants at the
 * same offset ask only about combinations not yet seen.
 */
#include "scenario/variant_worker.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/error.h"
#include "core/strutil.h"
#include "scenario/row_tests.h"
#include "scenario/texts.h"

namespace korvane {

namespace {

std::string RowLog(const TStatValues& v) {
  return Format(texts::LogRow, v.value.c_str(), v.count.c_str(), v.countPercent.c_str(),
                v.deviation.c_str(), v.deviationPercent.c_str(), v.depth.c_str(),
                v.depthPercent.c_str(), v.weight.c_str());
}

std::string StepLog(int step, const TStatValues& v) {
  return Format(texts::LogStep, step, v.value.c_str(), v.count.c_str(), v.countPercent.c_str(),
                v.deviation.c_str(), v.deviationPercent.c_str(), v.depth.c_str(),
                v.depthPercent.c_str(), v.weight.c_str());
}

// The position of a combination among all of them, or -1 outside the game's numbers.
int CombIndex(const TComb& c) {
  // Mixed radix with the first number most significant: for numbers a, b the index is (a - MinNum)
  // * ValuesCount + (b - MinNum), so indexes rise in lexicographic order.
  int index = 0;
  for (uint8_t n : c) {
    if (n < MinNum || n > MaxNum) return -1;
    index = index * ValuesCount + (n - MinNum);
  }
  return index;
}

TComb CombAt(int index) {
  TComb c{};
  // Inverse of CombIndex: the last position takes the lowest digit, hence the walk from the end.
  for (size_t p = c.size(); p-- > 0;) {
    c[p] = static_cast<uint8_t>(MinNum + index % ValuesCount);
    index /= ValuesCount;
  }
  return c;
}

int PlainPopCount(const CombBits& b) {
  int n = 0;
  for (uint64_t w : b.words) n += std::popcount(w);
  return n;
}

// The processor's own bit count where it has one: the plain build counts through a library call.
#if defined(__x86_64__)
__attribute__((target("popcnt"))) int FastPopCount(const CombBits& b) {
  return PlainPopCount(b);  // inlined here, where the instruction may be used
}

int PopCount(const CombBits& b) {
  // Detected once, on the first call; initialisation of a function-local static is thread-safe.
  static const bool fast = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
  }();
  return fast ? FastPopCount(b) : PlainPopCount(b);
}
#else
int PopCount(const CombBits& b) { return PlainPopCount(b); }
#endif

uint64_t SelectionHash(int entry, bool remove, const TStatDrawArray& selection) {
  // The seed separates method and direction: entry 3 starts at 7 when removing and at 6 when
  // keeping.
  uint64_t h = static_cast<uint64_t>(entry) * 2 + (remove ? 1 : 0);
  for (const TStatDrawRec& r : selection)
    h = (h ^ r.key.Bits() ^ (static_cast<uint64_t>(static_cast<uint32_t>(r.count)) << 17)) *
        0x100000001b3ull;
  return h;
}

// Spreads a selection hash over the index's slots.
size_t IndexSlot(uint64_t h) {
  // The slot is taken from the low bits through a mask, so the high bits are folded down first.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

}  // namespace

VariantWorker::VariantWorker(const VariantContext& ctx, std::function<bool()> stop)
    : ctx_(ctx), stop_(std::move(stop)) {}

void VariantWorker::Reset() {
  matchesUsed_ = 0;
  // Zeroing the index frees every slot; the Matches keep their storage and are overwritten when
  // reused.
  std::fill(matchIndex_.begin(), matchIndex_.end(), 0u);
  tables_.clear();
  stale_ = false;
}

const VariantWorker::KnownTable& VariantWorker::TableFor(const StepTableKey& key,
                                                         TCustomStat& stat) {
  for (const KnownTable& t : tables_)
    if (t.key == key) return t;
  KnownTable& t = tables_.emplace_back();
  t.key = key;
  t.table = ctx_.tables->Get(key);
  t.values.reserve(t.table->values.size());
  // Values are parsed by this worker's method object once per table at an offset, not once per
  // step.
  for (const TStatValues& v : t.table->values) t.values.push_back(stat.ParseValue(v.value));
  return t;
}

void VariantWorker::Run(const TFilterVar& var, const CombList& start, const TableHistory& history,
                        VariantResult& out) {
  if (stale_) Reset();
  out.log.clear();
  out.messages.clear();
  out.tables.clear();
  out.error.clear();
  out.stopped = false;
  out.needsHistory = false;
  out.last.reset();
  out.list.CopyFrom(start);
  out.startCount = start.Count();
  history_ = history;
  bits_ = LoadBits(start);
  try {
    for (const TFilterPart& p : var.parts) {
      if (stop_()) out.stopped = true;
      if (out.stopped) break;
      // A list of one or no combinations is not filtered further, and unused parts are skipped.
      if (Count(out) > 1 && p.used) ApplyPart(p, out);
    }
  } catch (const Abort&) {
    // A part whose order depends on earlier variants ends the run here, and the caller must run it
    // again with the history.
    out.needsHistory = true;
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  // The bits go back into the list even after an error or abort, so out.list holds the state
  // reached.
  if (bits_) StoreBits(out.list);
  out.history = history_;
}

bool VariantWorker::LoadBits(const CombList& list) {
  // The variants of a line start from the same list: its bits are made once.
  const auto n = static_cast<size_t>(list.Count());
  if (loaded_.size() == n &&
      (n == 0 || std::memcmp(loaded_.data(), list.Data(), n * sizeof(TComb)) == 0)) {
    cur_ = loadedBits_;
    return loadedOk_;
  }
  loaded_.assign(list.Data(), list.Data() + n);
  loadedOk_ = ReadBits(list);
  loadedBits_ = cur_;
  return loadedOk_;
}

bool VariantWorker::ReadBits(const CombList& list) {
  cur_ = CombBits{};
  int previous = -1;
  for (int k = 0; k < list.Count(); ++k) {
    const int i = CombIndex(list.At(k));
    // Indexes must rise strictly: a duplicate, an out-of-order combination or one outside the
    // game's numbers (index -1) sends the worker down the list path.
    if (i <= previous) return false;
    cur_.Set(i);
    previous = i;
  }
  cur_.count = list.Count();
  return true;
}

void VariantWorker::StoreBits(CombList& list) const {
  list.SetCount(cur_.count, cur_.count);
  int k = 0;
  // Lowest set bit first, so the list comes out in combination order; bits &= bits - 1 clears that
  // bit.
  for (size_t w = 0; w < cur_.words.size(); ++w)
    for (uint64_t bits = cur_.words[w]; bits != 0; bits &= bits - 1)
      list.Set(k++, CombAt(static_cast<int>(w * 64) + std::countr_zero(bits)));
}

int VariantWorker::EntryOf(const std::string& code) {
  // Misses are cached too, as -1, and the first listed method with a matching code wins.
  if (const auto it = entries_.find(code); it != entries_.end()) return it->second;
  int found = -1;
  for (int entry : *ctx_.methods)
    if (SameText(ctx_.registry->Items(entry).MethodCode(), code)) {
      found = entry;
      break;
    }
  entries_.emplace(code, found);
  return found;
}

TCustomStat& VariantWorker::StatFor(int entry) {
  std::unique_ptr<TCustomStat>& stat = stats_[entry];
  // Created on first use and kept across offsets, since Reset does not clear them.
  if (!stat) stat = ctx_.registry->CreateStat(entry);
  return *stat;
}

void VariantWorker::ApplyPart(const TFilterPart& p, VariantResult& out) {
  const int entry = EntryOf(p.methodCode);
  if (entry < 0) {
    // The code may exist in the registry without being listed, and then its display name goes into
    // the error.
    const int known = ctx_.registry->IndexOfCode(p.methodCode);
    const std::string name = known >= 0 ? ctx_.registry->Items(known).DisplayName() : std::string();
    throw Error(Format(texts::MethodNotFound, p.methodCode.c_str(), name.c_str()));
  }
  // A depth below 1 becomes 1, and the part's coefficients replace the user's only when it
  // overrides them.
  const StepTableKey key{entry, std::max(1, p.drawsLen),
                         p.coefsOverride ? p.coefs : ctx_.userCoefs};
  const int column = std::clamp(p.sortColumn, 0, StatColumnCount - 1);
  TCustomStat& stat = StatFor(entry);
  const KnownTable& known = TableFor(key, stat);
  const StepTable* table = known.table.get();
  // A failed table is still walked, with no rows, and is passed on so its error can be shown.
  if (!table->error.empty()) out.tables.push_back(known.table);

  // The same table as the step before is sorted again from that step's order; the order can
  // differ from a fresh sort only when the column's comparison is not a strict order.
  const StepTable::Order& sorted = table->Sorted(column, true);
  const std::vector<int>* order = &sorted.rows;
  std::vector<int> resorted;
  if (!sorted.unique) {
    if (!history_.known) throw Abort{};
    // Only a step with the same key re-sorts the earlier order; with a different key the fresh
    // sort is used.
    if (history_.present && history_.key == key) {
      resorted = table->Resorted(
          history_.fresh ? table->Sorted(history_.column, history_.descending).rows : history_.rows,
          column);
      order = &resorted;
    }
  }
  history_.known = history_.present = true;
  history_.key = key;
  history_.column = column;
  history_.descending = true;
  history_.fresh = order == &sorted.rows;
  // rows stays empty after a fresh sort, since fresh tells the next step to rebuild the order from
  // column and direction.
  history_.rows = resorted;
  out.last = AppliedStep{p.methodCode, key.depth, column};

  LogF(out, texts::LogTable, table->caption.c_str(), p.drawsLen);
  if (stop_()) {
    out.stopped = true;
    return;
  }
  if (ctx_.logOn)
    for (int r : *order) out.log.push_back(RowLog(table->values[static_cast<size_t>(r)]));

  int steps = 0;
  std::vector<int>& selected = selected_;
  selected.clear();
  const int rows = static_cast<int>(order->size());
  for (int k = 0; k < rows; ++k) {
    // A row is quick: asking every eighth is often enough, and a clock read costs as much.
    if ((k & 7) == 7 && stop_()) {
      out.stopped = true;
      return;
    }
    // r stays a position in the order, whichever end the walk starts from; Filter maps it back to
    // a table row.
    const int r = p.bottomUp ? rows - 1 - k : k;
    const auto row = static_cast<size_t>((*order)[static_cast<size_t>(r)]);
    const TStatValues& vals = table->values[row];
    const int32_t value = known.values[row];
    // steps counts every examined row in multi-select but only the filters that left combinations
    // in single select, and StopBeforeRow sees that count.
    if (StopBeforeRow(p, vals, Count(out), steps)) break;
    if (p.multiSelect) {
      if (RowQualifies(p, vals, value)) {
        // Only positions are collected here; the one Filter call after the loop applies them as a
        // single selection.
        selected.push_back(r);
        if (ctx_.logOn) out.log.push_back(StepLog(steps + 1, vals));
      }
      ++steps;
      continue;
    }
    if (!RowQualifies(p, vals, value)) continue;
    if (ctx_.logOn) out.log.push_back(StepLog(steps + 1, vals));
    Filter(stat, entry, *table, *order, std::span<const int>(&r, 1), p.keep, out);
    // A filter that empties the list is undone. With the SZ stop mode the walk ends there;
    // otherwise it moves on to the next row.
    if (Count(out) == 0) {
      RollBack(out);
      if (p.stopMode == SZ) break;
    } else {
      ++steps;
    }
  }
  if (p.multiSelect) {
    Filter(stat, entry, *table, *order, selected, p.keep, out);
    if (Count(out) == 0) RollBack(out);
  }
}

VariantWorker::Matches& VariantWorker::MatchesFor(int entry, const TStatDrawArray& selection,
                                                  bool remove) {
  const uint64_t hash = SelectionHash(entry, remove, selection);
  // The index is kept at most half full; the first call grows it from empty to 1024 slots, and
  // doubling keeps the size a power of two for the mask.
  if (2 * (matchesUsed_ + 1) > matchIndex_.size()) GrowMatchIndex();
  const size_t mask = matchIndex_.size() - 1;
  for (size_t i = IndexSlot(hash) & mask;; i = (i + 1) & mask) {
    const uint32_t at = matchIndex_[i];
    if (at == 0) {
      // Entries left from an earlier offset are reused before any is appended, and appending may
      // move the vector.
      if (matchesUsed_ == matches_.size()) matches_.emplace_back();
      Matches& m = matches_[matchesUsed_++];
      m.entry = entry;
      m.remove = remove;
      m.hash = hash;
      m.selection.assign(selection.begin(), selection.end());
      m.known = {};
      m.kept = {};
      matchIndex_[i] = static_cast<uint32_t>(matchesUsed_);
      return m;
    }
    // Equal hashes are not enough: entry, direction and the whole selection must match too.
    Matches& m = matches_[at - 1];
    if (m.hash == hash && m.entry == entry && m.remove == remove && m.selection == selection)
      return m;
  }
}

void VariantWorker::GrowMatchIndex() {
  matchIndex_.assign(std::max<size_t>(1024, 2 * matchIndex_.size()), 0u);
  const size_t mask = matchIndex_.size() - 1;
  for (size_t k = 0; k < matchesUsed_; ++k) {
    size_t i = IndexSlot(matches_[k].hash) & mask;
    while (matchIndex_[i] != 0) i = (i + 1) & mask;
    matchIndex_[i] = static_cast<uint32_t>(k + 1);
  }
}

void VariantWorker::Filter(TCustomStat& stat, int entry, const StepTable& table,
                           const std::vector<int>& order, std::span<const int> selected, bool keep,
                           VariantResult& out) {
  Log(out, keep ? texts::LogKeep : texts::LogRemove);
  CombList& list = out.list;
  if (bits_)
    undo_ = cur_;
  else
    list.UndoSave();
  // The selected rows go in the order of the table, as the user's selection does.
  std::vector<int>& rows = rows_;
  rows.assign(selected.begin(), selected.end());
  // Sorting puts the selection in table order whichever direction the walk took.
  std::sort(rows.begin(), rows.end());
  selection_.clear();
  for (int r : rows)
    selection_.push_back(table.rows[static_cast<size_t>(order[static_cast<size_t>(r)])].rec);
  const bool remove = !keep;
  // An empty selection changes nothing, and since undo was already saved, a rollback after it
  // restores the same list.
  if (!selection_.empty()) {
    try {
      const int saved = bits_ ? undo_.count : list.UndoCount();
      // An empty list stays empty: the branches below clear it without asking the method.
      if (saved > 0) {
        // A combination's answer depends only on the method, the selection and the offset:
        // every variant of the offset asks the method once per combination.
        Matches& m = MatchesFor(entry, selection_, remove);
        stat.LoadDraws(-1, ctx_.last, ctx_.sortFlag);
        // The answer is compared with the direction: when removing, a matching combination is not
        // kept; when keeping, a matching one is kept.
        auto ask = [&](int i, const TComb& c) {
          const bool kept =
              stat.CombMatches(selection_, ctx_.last, c, ctx_.sortFlag, remove) != remove;
          if (kept) m.kept.Set(i);
          m.known.Set(i);
          return kept;
        };
        if (bits_) {
          // Only combinations in the list whose answer is still unknown are asked; the new word is
          // the old one masked by the memoized keeps.
          for (size_t w = 0; w < undo_.words.size(); ++w) {
            for (uint64_t unknown = undo_.words[w] & ~m.known.words[w]; unknown != 0;
                 unknown &= unknown - 1) {
              const int i = static_cast<int>(w * 64) + std::countr_zero(unknown);
              ask(i, CombAt(i));
            }
            cur_.words[w] = undo_.words[w] & m.kept.words[w];
          }
          cur_.count = PopCount(cur_);
        } else {
          list.KeepFromUndo([&](const TComb& c) {
            const int i = CombIndex(c);
            // A combination outside the game's numbers has no bit, so it is asked every time and
            // never memoized.
            if (i < 0)
              return stat.CombMatches(selection_, ctx_.last, c, ctx_.sortFlag, remove) != remove;
            if (m.known.words[static_cast<size_t>(i >> 6)] & CombBits::Bit(i))
              return (m.kept.words[static_cast<size_t>(i >> 6)] & CombBits::Bit(i)) != 0;
            return ask(i, c);
          });
        }
        std::string& values = values_;
        values.clear();
        for (size_t k = 0; k < rows.size(); ++k) {
          if (k > 0) values += "; ";
          values += table.rows[static_cast<size_t>(order[static_cast<size_t>(rows[k])])].Text(
              StatColumn::Value);
        }
        // The record names the chosen values joined by "; ", as in "5; 12", together with the
        // count left.
        list.FiltersListAddCopy(remove, table.caption, values, Count(out));
      } else if (bits_) {
        cur_ = CombBits{};
      } else {
        list.SetCount(list.Capacity(), 0);
      }
    } catch (const std::exception& e) {
      // The list goes back to what it was before the filter; the run goes on.
      if (bits_)
        cur_ = undo_;
      else
        list.RestoreFromUndo();
      out.messages.push_back(e.what());
    }
  }
  LogF(out, texts::LogCount, Count(out));
}

void VariantWorker::RollBack(VariantResult& out) {
  Log(out, texts::LogUndo);
  if (bits_) {
    cur_ = undo_;
    // The bit path restores undo_ and passes the count itself, while the list path restores its
    // own saved undo.
    out.list.FiltersListAddUndo(cur_.count);
  } else {
    out.list.UndoRestore();
    out.list.FiltersListAddUndo();
  }
}

}  // namespace korvane
