/*
 * Checks CombList: how many three-digit combinations each mode and text produces, undo that saves
 * and restores the rows, the list of applied filters, capacity growth, and CopyFrom against plain
 * copies, then FindCombInDraws on demo draws.
 */
#include "filters/comb_list.h"

#include <gtest/gtest.h>

#include "core/demo.h"

namespace korvane {
namespace {

TEST(CombGenerate, ModesAndCounts) {
  struct Case {
    int mode;
    const char* text;
    int count;
  } cases[] = {
      {0, "", 1000},   {1, "0", 271},        {2, "1;2", 8},   {3, "0,1,2,3,4,5,6,7,8,9", 0},
      {2, "", 0},      {3, "", 1000},        {1, "x;5", 488},  // a word that is not a number is 0
      {1, "12;-1", 0}, {1, " 3 ;; 3 ", 271}, {7, "", 1000},
  };
  // The counts follow from three digits: 1000 − 9³ = 271, 1000 − 8³ = 488 and 2³ = 8, and the
  // duplicate 3 with spaces counts the same as a single 3.
  for (const Case& c : cases) {
    CombList list;
    list.Generate({c.mode, c.text});
    EXPECT_EQ(list.Count(), c.count) << c.mode << " " << c.text;
  }
  CombList all;
  all.Generate({0, ""});
  // Mode 0 keeps counting order, so index 10 holds the digits 0,1,0 and index 999 holds 9,9,9.
  EXPECT_EQ(all.At(0), (TComb{0, 0, 0}));
  EXPECT_EQ(all.At(1), (TComb{0, 0, 1}));
  EXPECT_EQ(all.At(10), (TComb{0, 1, 0}));
  EXPECT_EQ(all.At(999), (TComb{9, 9, 9}));
  EXPECT_TRUE(all.Contains({5, 0, 5}));
}

TEST(CombList, UndoAndRowDeletion) {
  CombList list;
  list.Generate({2, "1;2"});
  EXPECT_FALSE(list.CanUndo());
  list.UndoSave();
  // Of the indices 0, 3, 7 and 42, only the first three lie among the 8 rows, so 5 rows remain and
  // row 0, which was {1,1,1}, becomes {1,1,2}.
  list.RemoveRowsFromUndo({0, 3, 7, 42});
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.At(0), (TComb{1, 1, 2}));
  EXPECT_TRUE(list.CanUndo());
  // The saved copy is used up by one restore, so undo is no longer offered afterwards.
  list.UndoRestore();
  EXPECT_EQ(list.Count(), 8);
  EXPECT_FALSE(list.CanUndo());
  EXPECT_EQ(list.At(0), (TComb{1, 1, 1}));

  list.FiltersListAdd(true, "Выделенные комбинации", "4");
  list.FiltersListAddUndo();
  ASSERT_EQ(list.Filters().size(), 2u);
  EXPECT_EQ(list.Filters()[0].image, FilterImage::Remove);
  // The filter row keeps the list's count at the moment it was added, which is the 8 rows.
  EXPECT_EQ(list.Filters()[0].count, 8);
  EXPECT_EQ(list.Filters()[1].caption, "Отмена последней операции");
  list.FiltersListDeleteLast();
  list.FiltersListDeleteLast();
  list.FiltersListDeleteLast();  // no-op when empty
  EXPECT_TRUE(list.Filters().empty());
}

TEST(CombList, CapacityGrows) {
  CombList list;
  EXPECT_EQ(list.Capacity(), 1000);
  // Growing from 1000 to 2500 rows must keep every row, and UndoSave then copies all 2500 of them.
  for (int i = 0; i < 2500; ++i) list.Append({1, 2, 3});
  EXPECT_EQ(list.Count(), 2500);
  EXPECT_GE(list.Capacity(), 2500);
  list.UndoSave();
  EXPECT_EQ(list.UndoCount(), 2500);
}

// A list refilled by CopyFrom must equal a plain copy whatever rows it held before: fewer,
// more, or rows whose texts are reused for the next ones.
TEST(CombList, CopyFromEqualsAssignment) {
  // Every third filter row is an undo row, and the other rows have value texts 7 characters longer
  // at each step, so a copy has to cope with texts that grow and shrink.
  auto make = [](int mode, const char* text, int rows) {
    CombList list;
    list.Generate({mode, text});
    if (rows > 0) list.UndoSave();
    for (int r = 0; r < rows; ++r) {
      if (r % 3 == 2)
        list.FiltersListAddUndo(r);
      else
        list.FiltersListAddCopy(r % 2 == 0, "Сумма цифр комбинации за " + std::to_string(r),
                                std::string(static_cast<size_t>(r) * 7, 'x'), 100 + r);
    }
    return list;
  };
  auto same = [](const CombList& a, const CombList& b) {
    ASSERT_EQ(a.Count(), b.Count());
    ASSERT_EQ(a.Capacity(), b.Capacity());
    ASSERT_EQ(a.UndoCount(), b.UndoCount());
    for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(a.At(i), b.At(i));
    for (int i = 0; i < a.UndoCount(); ++i) EXPECT_EQ(a.UndoAt(i), b.UndoAt(i));
    ASSERT_EQ(a.Filters().size(), b.Filters().size());
    for (size_t i = 0; i < a.Filters().size(); ++i) {
      EXPECT_EQ(a.Filters()[i].caption, b.Filters()[i].caption);
      EXPECT_EQ(a.Filters()[i].values, b.Filters()[i].values);
      EXPECT_EQ(a.Filters()[i].count, b.Filters()[i].count);
      EXPECT_EQ(a.Filters()[i].image, b.Filters()[i].image);
    }
  };
  const CombList sources[] = {make(0, "", 0), make(1, "3", 9), make(2, "1;2", 2),
                              make(0, "", 5), make(3, "7", 0), make(1, "4;5", 12)};
  CombList target;
  for (int pass = 0; pass < 2; ++pass)
    for (const CombList& source : sources) {
      target.CopyFrom(source);
      same(target, source);
      // Rows added after a copy take the storage of those dropped.
      target.FiltersListAddCopy(true, "Выделенные комбинации", "1; 2; 3", 7);
      CombList copy = source;
      copy.FiltersListAdd(true, "Выделенные комбинации", "1; 2; 3", 7);
      same(target, copy);
    }
  // Copying a list onto itself must leave it unchanged.
  target.CopyFrom(target);
  same(target, target);
}

TEST(CombList, FindInDrawsListsAtMost26NewestFirst) {
  TDrawsArray draws = MakeDemoDraws(100, 1);
  // Indices 0, 3, …, 87 receive the combination, thirty draws in all, which is more than the 26
  // lines returned, and the newest of them, draw 88, comes first.
  for (int i = 0; i < 30; ++i) draws[static_cast<size_t>(i * 3)].nums = {4, 0, 9};
  const auto lines = FindCombInDraws(draws, {4, 0, 9});
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0].rfind("Тираж № 88 от", 0), 0u);
  EXPECT_TRUE(FindCombInDraws(draws, {4, 0, 8}).size() < 26u);
}

}  // namespace
}  // namespace korvane
