#pragma once

// A stable top-down merge sort of the positions 0..n-1 that keeps the result of every merge.
// Sorted again after a few rows changed, it merges again only the ranges that hold a changed
// row, and gives exactly what the whole sort gives: the comparison need not be transitive, as
// every merge is the same merge of the same inputs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane {

class MergeMemo {
 public:
  // `ids` names the row at each position (the same row keeps its id when it moves), `touched`
  // marks the rows whose data changed since the last sort. `compare(a, b)` compares the rows
  // at positions a and b (negative, zero, positive); a left row goes first unless it compares
  // above. Returns the positions in sorted order.
  template <typename Compare>
  std::vector<int> Sort(const std::vector<uint64_t>& ids, const std::vector<uint8_t>& touched,
                        int column, bool descending, const Compare& compare) {
    const size_t n = ids.size();
    const bool valid = n == ids_.size() && column == column_ && descending == descending_;
    if (!valid) {
      out_.clear();
      at_.clear();
    }
    dirty_.assign(n + 1, 0);
    for (size_t p = 0; p < n; ++p)
      dirty_[p + 1] =
          dirty_[p] + (!valid || ids[p] != ids_[p] || (p < touched.size() && touched[p]));
    if (n > 0) Merge(0, n - 1, 0, compare);
    ids_ = ids;
    column_ = column;
    descending_ = descending;
    if (n == 0) return {};
    return out_[0];
  }
  void Clear() {
    ids_.clear();
    out_.clear();
    at_.clear();
  }

 private:
  // The positions of a merge's output that may differ from last time or hold a changed row:
  // [begin, end), empty when begin > end; the rest is as it was.
  struct Changed {
    size_t begin = SIZE_MAX;
    size_t end = 0;
  };

  // Merges the range again where its inputs changed: the merge of last time is followed up to
  // the first comparison that reads a changed input, and left again where both inputs are past
  // their changes and the merge stands where last time's stood, as the rest is then the same.
  template <typename Compare>
  Changed Merge(size_t lo, size_t hi, size_t level, const Compare& compare) {
    if (out_.size() <= level) {
      out_.resize(level + 1);
      at_.resize(level + 1);
    }
    std::vector<int>& out = out_[level];
    if (out.size() < dirty_.size() - 1) {
      out.resize(dirty_.size() - 1);
      at_[level].resize(dirty_.size() - 1);
    }
    const bool dirty = dirty_[hi + 1] != dirty_[lo];
    if (lo == hi) {
      out[lo] = static_cast<int>(lo);
      return dirty ? Changed{lo, lo + 1} : Changed{};
    }
    if (!dirty) return {};  // the merge of last time still holds
    const size_t mid = lo + (hi - lo) / 2;
    const Changed left = Merge(lo, mid, level + 1, compare);
    const Changed right = Merge(mid + 1, hi, level + 1, compare);
    const std::vector<int>& in = out_[level + 1];
    std::vector<int>& dst = out_[level];
    std::vector<int>& at = at_[level];
    // Up to the first changed input of either side the merge is last time's: it starts again
    // where last time's took the input before that one (the inputs before a change are as they
    // were, and so is where they went).
    auto after = [&](size_t first, size_t start) {
      if (first == SIZE_MAX) return SIZE_MAX;
      return first == start ? lo : static_cast<size_t>(at[static_cast<size_t>(in[first - 1])]) + 1;
    };
    const size_t fromLeft = after(left.begin, lo), fromRight = after(right.begin, mid + 1);
    size_t i = 0, j = 0, k = 0;
    if (fromLeft <= fromRight) {
      k = fromLeft;
      i = left.begin;
      j = mid + 1 + (k - lo) - (i - lo);
    } else {
      k = fromRight;
      j = right.begin;
      i = lo + (k - lo) - (j - mid - 1);
    }
    size_t oldI = i;  // the left inputs last time's merge had taken before position k
    Changed changed;
    for (; k <= hi; ++k) {
      if (i >= left.end && j >= right.end && oldI == i) break;
      const auto old = static_cast<size_t>(dst[k]);
      if (old <= mid) ++oldI;
      bool from = false;  // the input taken was a changed one
      if (i <= mid && (j > hi || compare(in[i], in[j]) <= 0)) {
        from = i >= left.begin && i < left.end;
        dst[k] = in[i++];
      } else {
        from = j >= right.begin && j < right.end;
        dst[k] = in[j++];
      }
      at[static_cast<size_t>(dst[k])] = static_cast<int>(k);
      // The output changed only where it takes a changed input or another position.
      if (from || static_cast<size_t>(dst[k]) != old) {
        changed.begin = std::min(changed.begin, k);
        changed.end = k + 1;
      }
    }
    return changed;
  }

  std::vector<uint64_t> ids_;  // the rows by position at the last sort
  int column_ = -1;
  bool descending_ = false;
  std::vector<std::vector<int>> out_;  // the merged positions of each level's ranges
  std::vector<std::vector<int>> at_;   // where each position went in its level's output
  std::vector<uint32_t> dirty_;        // changed positions before each position
};

}  // namespace korvane
