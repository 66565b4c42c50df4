/*
 * Implements the combination list. The entries live in a vector whose size is the capacity, with a
 * separate count of the entries in use, and the undo copy is kept the same way. UndoSave copies
 * the used entries aside, and UndoRestore, RestoreFromUndo, KeepFromUndo and RemoveRowsFromUndo
 * rebuild the list from that copy. The log of applied filters records the count after each step.
 * CopyFrom moves dropped log rows into spare_, and NewFilterRow takes from spare_ before
 * allocating.
 */
#include "filters/comb_list.h"

#include <algorithm>

#include "core/strutil.h"
#include "filters/texts.h"

namespace korvane {

CombList::CombList() {
  // Both vectors start with room for CombsCount entries while both counts stay zero.
  entries_.resize(CombsCount);
  undo_.resize(CombsCount);
}

void CombList::SetCount(int capacity, int count) {
  // Storage only grows; slots past the new count keep whatever values they held.
  if (Capacity() < capacity) entries_.resize(static_cast<size_t>(capacity));
  if (Capacity() < count) entries_.resize(static_cast<size_t>(count));
  count_ = count;
}

void CombList::Append(const TComb& c) {
  // Storage doubles when full, with CombsCount as the smallest size.
  if (count_ >= Capacity()) entries_.resize(std::max<size_t>(entries_.size() * 2, CombsCount));
  entries_[static_cast<size_t>(count_++)] = c;
}

void CombList::Assign(const TCombsArray& combs) {
  SetCount(static_cast<int>(combs.size()), static_cast<int>(combs.size()));
  std::copy(combs.begin(), combs.end(), entries_.begin());
}

std::vector<bool> ParseMyNumbers(std::string_view text) {
  std::vector<bool> set(256, false);
  for (std::string_view w : SplitAny(text, ",;")) {
    w = Trim(w);
    if (w.empty()) continue;
    // A word that is not a number reads as 0, so "abc" marks 0. Values outside 0..255 are dropped.
    const int v = ParseInt32(w).value_or(0);
    if (v >= 0 && v <= 255) set[static_cast<size_t>(v)] = true;
  }
  return set;
}

void CombList::Generate(const TCombsGenParams& params) {
  count_ = 0;
  const std::vector<bool> s =
      ParseMyNumbers(params.mode >= 1 && params.mode <= 3 ? params.text : "");
  for (int a = MinNum; a <= MaxNum; ++a)
    for (int b = MinNum; b <= MaxNum; ++b)
      for (int c = MinNum; c <= MaxNum; ++c) {
        const bool ia = s[static_cast<size_t>(a)];
        const bool ib = s[static_cast<size_t>(b)];
        const bool ic = s[static_cast<size_t>(c)];
        bool pass = true;
        // A triple with at least one of my numbers passes mode 1 and fails mode 3. Mode 2 needs
        // all three numbers to be mine.
        if (params.mode == 1) pass = ia || ib || ic;
        if (params.mode == 2) pass = ia && ib && ic;
        if (params.mode == 3) pass = !ia && !ib && !ic;
        if (pass)
          Append({static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c)});
      }
}

bool CombList::Contains(const TComb& c) const {
  // A linear scan over the used entries only.
  for (int i = 0; i < count_; ++i)
    if (entries_[static_cast<size_t>(i)] == c) return true;
  return false;
}

void CombList::UndoSave() {
  // undo_ grows to at least the size of entries_, which lets UndoRestore size the list from it.
  if (undo_.size() < entries_.size()) undo_.resize(entries_.size());
  std::copy(entries_.begin(), entries_.begin() + count_, undo_.begin());
  // Saving an empty list sets undoCount_ to 0, so CanUndo is false afterwards.
  undoCount_ = count_;
}

void CombList::UndoRestore() {
  // The capacity is undo_'s size, which is never below undoCount_, so the copy fits.
  SetCount(static_cast<int>(undo_.size()), undoCount_);
  std::copy(undo_.begin(), undo_.begin() + undoCount_, entries_.begin());
  UndoDiscard();
}

void CombList::RestoreFromUndo() {
  // Unlike UndoRestore, the undo copy stays and can be restored again.
  SetCount(undoCount_, undoCount_);
  std::copy(undo_.begin(), undo_.begin() + undoCount_, entries_.begin());
}

void CombList::RemoveRowsFromUndo(const std::vector<int>& rows) {
  // Row indexes out of range are ignored, and a duplicate index counts once.
  std::vector<bool> drop(static_cast<size_t>(undoCount_), false);
  for (int r : rows)
    if (r >= 0 && r < undoCount_) drop[static_cast<size_t>(r)] = true;
  count_ = 0;
  // Survivors keep their undo order, and the count ends at undoCount_ minus the distinct dropped
  // rows.
  for (int k = 0; k < undoCount_; ++k)
    if (!drop[static_cast<size_t>(k)])
      entries_[static_cast<size_t>(count_++)] = undo_[static_cast<size_t>(k)];
}

void CombList::FiltersListAdd(bool remove, std::string caption, std::string values) {
  // The log row records the list count at this moment.
  FiltersListAdd(remove, std::move(caption), std::move(values), count_);
}

void CombList::FiltersListAdd(bool remove, std::string caption, std::string values, int count) {
  filters_.push_back({std::move(caption), std::move(values), count,
                      remove ? FilterImage::Remove : FilterImage::Keep});
}

void CombList::FiltersListAddUndo(int count) {
  AppliedFilter& f = NewFilterRow();
  f.caption = texts::UndoRow;
  // Cleared explicitly because a row reused from spare_ may still carry old values.
  f.values.clear();
  f.count = count;
  f.image = FilterImage::Undo;
}

void CombList::FiltersListAddCopy(bool remove, std::string_view caption, std::string_view values,
                                  int count) {
  AppliedFilter& f = NewFilterRow();
  f.caption = caption;
  f.values = values;
  f.count = count;
  f.image = remove ? FilterImage::Remove : FilterImage::Keep;
}

AppliedFilter& CombList::NewFilterRow() {
  // With no spare rows, a default row is added. Otherwise the last spare row, with its string
  // storage, is moved in, and the caller overwrites all of its fields.
  if (spare_.rows.empty()) return filters_.emplace_back();
  filters_.push_back(std::move(spare_.rows.back()));
  spare_.rows.pop_back();
  return filters_.back();
}

void CombList::CopyFrom(const CombList& other) {
  if (this == &other) return;
  entries_ = other.entries_;
  count_ = other.count_;
  undo_ = other.undo_;
  undoCount_ = other.undoCount_;
  // A few dozen rows are kept at most: enough for any variant's filters.
  constexpr size_t MaxSpare = 64;
  // Rows beyond the source's row count go into spare_ until it holds MaxSpare rows; any further
  // rows are destroyed.
  while (filters_.size() > other.filters_.size()) {
    if (spare_.rows.size() < MaxSpare) spare_.rows.push_back(std::move(filters_.back()));
    filters_.pop_back();
  }
  // Rows that both lists have are assigned in place, which reuses their strings' storage. The
  // source's remaining rows come through NewFilterRow.
  std::copy(other.filters_.begin(),
            other.filters_.begin() + static_cast<ptrdiff_t>(filters_.size()), filters_.begin());
  for (size_t i = filters_.size(); i < other.filters_.size(); ++i)
    NewFilterRow() = other.filters_[i];
}

void CombList::FiltersListAddUndo() { FiltersListAddUndo(count_); }

void CombList::FiltersListDeleteLast() {
  // Does nothing when the log is empty.
  if (!filters_.empty()) filters_.pop_back();
}

std::vector<std::string> FindCombInDraws(const TDrawsArray& draws, const TComb& c, int limit) {
  std::vector<std::string> lines;
  // Walks from the end of the array backwards. A draw is listed only when PositionMatches reports
  // all NumsCount positions equal.
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
    if (PositionMatches(*it, c) != NumsCount) continue;
    lines.push_back(DrawToText(*it));
    // The limit is checked after adding, so a limit of zero or less still lists one match.
    if (static_cast<int>(lines.size()) >= limit) break;
  }
  return lines;
}

}  // namespace korvane
