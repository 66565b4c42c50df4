/*
 * Tests the stake record file and the log of checked stakes, each in a fresh temporary folder. The
 * fixture opens Korvane.lsk, and the tests append stakes built by Stake, then read them back
 * through Draws, Read and Find. Separators read back with draw -1 and kind 0. Checking compares
 * stakes with demo draws and prices them from a config of stake cost and prizes by match count, in
 * money units. Other tests cover deletion, a failed rename, torn or foreign files,
 * consecutive-draw limits and saturating totals. The last test formats a log line and restarts a
 * log file once it passes its size limit.
 */
#include "stakes/stake_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/demo.h"
#include "core/error.h"
#include "stakes/stake_log.h"
#include "support/test_support.h"

namespace korvane {
namespace {

// Builds an unchecked stake of kind 1 on one draw. A matched count of -1 is how an unchecked stake
// reads, as the deletion test's expected lists show.
TStakeData Stake(int32_t draw, TComb nums, const char* comment = "c") {
  TStakeData s;
  s.kind = 1;
  s.draw = draw;
  s.numbers = CombToCounted(nums);
  s.matched.count = -1;
  s.comment = comment;
  return s;
}

// Collects the draw number of every record in file order, so a separator shows up as -1 in the
// result.
std::vector<int32_t> Draws(const StakeStore& st) {
  std::vector<int32_t> d;
  for (int i = 0; i < st.Count(); ++i) d.push_back(st.Read(i).draw);
  return d;
}

class StakeStoreTest : public ::testing::Test {
 protected:
  // Every fixture test starts on an empty stake file in its own temporary folder.
  void SetUp() override { store.Open(dir / "Korvane.lsk"); }
  test::TempDir dir;
  StakeStore store;
};

TEST_F(StakeStoreTest, AppendAndSeparators) {
  store.Append(Stake(10, {1, 2, 3}), 1);
  // Three consecutive draws from 20. A separator goes before the first, because the file does not
  // end with one, and another goes between each pair; the single-draw Append before it added none.
  store.Append(Stake(20, {4, 5, 6}), 3);
  EXPECT_EQ(Draws(store), (std::vector<int32_t>{10, -1, 20, -1, 21, -1, 22}));
  store.AppendSeparator();
  store.AppendSeparator();  // the file already ends with one
  // The seven records plus one trailing separator. The second AppendSeparator added nothing.
  EXPECT_EQ(store.Count(), 8);
  store.Append(Stake(30, {7, 8, 9}), 2);  // no separator after a separator
  EXPECT_EQ(Draws(store), (std::vector<int32_t>{10, -1, 20, -1, 21, -1, 22, -1, 30, -1, 31}));
  // The file size is the record count times 304 bytes: 11 records here.
  EXPECT_EQ(fs::file_size(dir / "Korvane.lsk"), 11u * 304u);

  TStakeData checked = Stake(40, {1, 1, 1});
  checked.checked = 1;
  // Append refuses a stake that is already marked checked, with this message. It writes nothing,
  // so the count stays at 11.
  try {
    store.Append(checked, 1);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Добавление в конец файла уже проверенной ставки!");
  }
  EXPECT_EQ(store.Count(), 11);

  // Find matches both the draw and the numbers in their order.
  EXPECT_TRUE(store.Find(21, CombToCounted({4, 5, 6})));
  EXPECT_FALSE(store.Find(21, CombToCounted({6, 5, 4})));  // another order
  EXPECT_FALSE(store.Find(23, CombToCounted({4, 5, 6})));
  // Index 11 is one past the end and throws. Index -1 reads the last record.
  EXPECT_THROW(store.Read(11), Error);
  EXPECT_EQ(store.Read(-1).draw, 31);
}

TEST_F(StakeStoreTest, CheckingAndPricing) {
  TDrawsArray draws = MakeDemoDraws(10, 1);
  // The archive is indexed from 0, so draws[4] is draw 5.
  draws[4].nums = {1, 2, 3};  // draw 5
  draws[5].nums = {3, 2, 1};  // draw 6
  TConfigData config;
  config.cost = Money{10000};
  // Prizes are looked up by match count: 3 matches win 5000000 units and 1 match wins 20000. Each
  // stake costs 10000.
  config.profits = {{3, Money{5000000}}, {1, Money{20000}}};
  store.Append(Stake(5, {1, 2, 3}), 1);
  store.Append(Stake(6, {1, 2, 3}), 1);
  store.AppendSeparator();
  store.Append(Stake(99, {1, 2, 3}), 1);  // not in the archive yet
  std::vector<int> matches;
  // The callback sees each stake after its match count is set, in file order.
  const StakeCheckResult r = store.Check(
      draws, config, [&](const TStakeData& s) { matches.push_back(s.matched.count); }, {});
  EXPECT_EQ(r.checked, 2);
  // Matches count position by position: stake {1,2,3} against draw 6's {3,2,1} agrees only in the
  // middle, so 1.
  EXPECT_EQ(matches, (std::vector<int>{3, 1}));
  // Each stake's profit is its prize minus its cost: (5000000 - 10000) + (20000 - 10000).
  EXPECT_EQ(r.profit.units, 4990000 + 10000);
  EXPECT_TRUE(store.Read(0).IsChecked());
  // Record 1 is draw 6's stake, because two single-draw Appends put no separator between them.
  EXPECT_EQ(store.Read(1).matched.count, 1);
  // Record 3 is the stake on draw 99, after the separator at index 2.
  EXPECT_FALSE(store.Read(3).IsChecked());
  // Checked stakes are left alone; the unchecked one waits for its draw.
  EXPECT_EQ(store.Check(draws, config, {}, {}).checked, 0);
  // The store survives closing and opening; the waiting stake is found again.
  store.Close();
  store.Open(dir / "Korvane.lsk");
  EXPECT_EQ(store.Read(1).matched.count, 1);
  // An archive that reaches draw 99 lets the waiting stake be checked, and only once.
  TDrawsArray more = MakeDemoDraws(99, 1);
  EXPECT_EQ(store.Check(more, config, {}, {}).checked, 1);
  EXPECT_EQ(store.Check(more, config, {}, {}).checked, 0);
}

// The store keeps the records it has just written, to check them and to look at the last one
// without reading them back. Whatever changes the file in between, it sees what the file holds.
TEST_F(StakeStoreTest, ReadsWhatTheFileHoldsAfterEveryChange) {
  const TDrawsArray draws = MakeDemoDraws(30, 3);
  TConfigData config;
  config.cost = Money{10000};
  config.profits = {{3, Money{5000000}}, {1, Money{20000}}};
  int checked = 0;
  auto check = [&] { checked += store.Check(draws, config, {}, {}).checked; };
  // Opens the same file with a second, read-only store and requires its records to equal what the
  // writing store reports.
  auto expectFileSeen = [&](const char* step) {
    SCOPED_TRACE(step);
    StakeStore reader;
    reader.OpenForReading(dir / "Korvane.lsk");
    ASSERT_EQ(reader.Count(), store.Count());
    for (int i = 0; i < store.Count(); ++i) EXPECT_EQ(store.Read(i), reader.Read(i)) << i;
  };
  // With flushing deferred, the store works from the records it keeps. Each expectFileSeen shows
  // that the file agrees anyway.
  store.DeferFlush(true);
  for (int d = 1; d <= 6; ++d) {
    store.Append(Stake(d, {1, 2, 3}), 1);
    // Draws 41 and later lie beyond this 30-draw archive, so these stakes stay unchecked.
    store.Append(Stake(d + 40, {4, 5, 6}), 1);  // waits: no such draw yet
    check();
  }
  expectFileSeen("appended and checked");
  // Write places a record at the given index, 1 here, rather than at the end.
  store.Write(Stake(7, {7, 8, 9}, "written"), 1);
  store.Append(Stake(8, {1, 1, 1}), 2);
  check();
  expectFileSeen("written in place");
  store.Uncheck({2, 3}, config);
  store.AppendSeparator();
  check();
  expectFileSeen("unchecked");
  // DeleteRows counts rows from 1 and includes both ends, as the deletion test below shows.
  store.DeleteRows(1, 3);
  store.Append(Stake(9, {2, 2, 2}), 1);
  check();
  expectFileSeen("rows deleted");
  store.Truncate();
  store.AppendBatch({Stake(10, {3, 3, 3}), Stake(11, {4, 4, 4}, "batch")}, 1);
  check();
  store.DeferFlush(false);
  expectFileSeen("emptied");
  // The total sums what each step's Check found due. Stakes on draws past 30 never count with this
  // archive.
  EXPECT_EQ(checked, 6 + 1 + 2 + 2 + 1 + 2);
  // Thousands of stakes that wait for their draws are read back from the file.
  for (int k = 0; k < 5000; ++k) store.Append(Stake(100 + k, {1, 2, 3}), 1);
  TDrawsArray later = MakeDemoDraws(5200, 3);
  // An archive up to draw 5200 covers draws 100 to 5099, so one pass checks all 5000 waiting
  // stakes.
  EXPECT_EQ(store.Check(later, config, {}, {}).checked, 5000);
  expectFileSeen("long wait");
}

TEST_F(StakeStoreTest, DeleteByEveryRelationKeepsSeparators) {
  // Rebuilds the same six records each time: stakes with 3, 2, 1 and 0 matches against draw 1's
  // {1,2,3}, a separator after the first, and an unchecked stake on draw 50.
  auto fill = [&] {
    store.Truncate();
    TDrawsArray draws = MakeDemoDraws(10, 1);
    draws[0].nums = {1, 2, 3};
    TConfigData config;
    store.Append(Stake(1, {1, 2, 3}), 1);  // 3 matches
    store.AppendSeparator();
    store.Append(Stake(1, {1, 2, 9}), 1);   // 2
    store.Append(Stake(1, {1, 9, 9}), 1);   // 1
    store.Append(Stake(1, {9, 9, 9}), 1);   // 0
    store.Append(Stake(50, {1, 2, 3}), 1);  // unchecked: -1
    store.Check(draws, config, {}, {});
  };
  struct Case {
    StakeRelation op;
    int value;
    std::vector<int> kept;  // matched counts of what remains (separator: 100)
  } cases[] = {
      {StakeRelation::Equal, 2, {3, 100, 1, 0, -1}},
      {StakeRelation::Greater, 1, {100, 1, 0, -1}},
      {StakeRelation::NotLess, 1, {100, 0, -1}},
      {StakeRelation::Less, 1, {3, 100, 2, 1}},  // unchecked stakes go too
      {StakeRelation::NotGreater, 0, {3, 100, 2, 1}},
  };
  // Each relation deletes the stakes whose match count compares true with the value. Unchecked
  // stakes count as -1, so Less 1 and NotGreater 0 remove them too, and the separator always
  // stays.
  for (const Case& c : cases) {
    fill();
    store.DeleteByCondition(c.op, c.value);
    std::vector<int> kept;
    for (int i = 0; i < store.Count(); ++i) {
      const TStakeData s = store.Read(i);
      // Separators are recognised by kind 0 and recorded as 100 so they stand out in the expected
      // list.
      kept.push_back(s.kind == 0 ? 100 : s.matched.count);
    }
    EXPECT_EQ(kept, c.kept) << static_cast<int>(c.op) << " " << c.value;
  }
  fill();
  // The arguments are the first and last rows counted from 1, so (2, 3) removes the records at
  // indices 1 and 2.
  store.DeleteRows(2, 3);  // the separator and the 2-match stake
  EXPECT_EQ(store.Count(), 4);
  EXPECT_EQ(store.Read(1).matched.count, 1);
  // Deletion leaves no temporary copy behind.
  EXPECT_FALSE(fs::exists(dir / "Korvane.~tmp"));
}

TEST_F(StakeStoreTest, FailedRenameKeepsTheOldFile) {
  store.Append(Stake(1, {1, 2, 3}), 1);
  store.Append(Stake(2, {4, 5, 6}), 1);
  const std::string before = test::ReadBytes(dir / "Korvane.lsk");
  {
    // While the hook lives, every rename fails with EIO, so the rewritten copy cannot take the
    // file's place.
    ScopedFaultHook hook([](FileOp op, const fs::path&) { return op == FileOp::Rename ? EIO : 0; });
    EXPECT_THROW(store.DeleteRows(1, 1), Error);
  }
  // The failed deletion leaves the file byte for byte as it was, and the store's view unchanged.
  EXPECT_EQ(test::ReadBytes(dir / "Korvane.lsk"), before);
  EXPECT_EQ(store.Count(), 2);
  EXPECT_EQ(store.Read(0).draw, 1);
  // With the hook gone, the same deletion goes through.
  store.DeleteRows(1, 1);
  EXPECT_EQ(store.Count(), 1);
  // The hold on the file did not lapse: a second store cannot take it.
  StakeStore other;
  EXPECT_THROW(other.Open(dir / "Korvane.lsk"), Error);
}

TEST_F(StakeStoreTest, RepairsTornTailAndOtherVersions) {
  store.Append(Stake(1, {1, 2, 3}), 1);
  store.Append(Stake(2, {4, 5, 6}), 1);
  store.Close();
  std::string bytes = test::ReadBytes(dir / "Korvane.lsk");
  // Four stray bytes past the last whole record.
  test::WriteBytes(dir / "Korvane.lsk", bytes + "torn");
  // Open cuts the partial tail, reports its length, and keeps a backup of the file as it was.
  StakeFileRepair r = store.Open(dir / "Korvane.lsk");
  EXPECT_EQ(r.kind, StakeFileRepair::TornTail);
  EXPECT_EQ(r.tailBytes, 4);
  EXPECT_EQ(store.Count(), 2);
  EXPECT_EQ(test::ReadBytes(r.backup), bytes + "torn");
  store.Close();

  // The first byte marks the file's version. With a changed one, Open sets the file aside in a
  // backup and starts with no records.
  bytes[0] = 1;  // another version
  test::WriteBytes(dir / "Korvane.lsk", bytes);
  r = store.Open(dir / "Korvane.lsk");
  EXPECT_EQ(r.kind, StakeFileRepair::OldVersion);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(test::ReadBytes(r.backup), bytes);  // a second backup beside the first
  EXPECT_NE(r.backup.filename(), "Korvane.lsk.bak");
}

TEST_F(StakeStoreTest, CountDrawsReturnsWhereToReadFrom) {
  TDrawsArray draws = MakeDemoDraws(10, 1);
  TConfigData config;
  // Stakes on draws 3, 3, 4, 5, 5, 5, 6 at indices 0 to 6, with no separators between them.
  for (int d : {3, 3, 4, 5, 5, 5, 6}) store.Append(Stake(d, {1, 2, 3}), 1);
  store.Append(Stake(50, {1, 2, 3}), 1);  // unchecked
  store.Check(draws, config, {}, {});
  // Two newest checked draws, 5 and 6: count 2, starting at index 3. The unchecked stake on draw
  // 50 is not counted.
  auto r = store.CountDraws(2);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.start, 3);  // the stakes of draws 5 and 6 (and the unchecked tail)
  // Asking for more draws than there are gives all four distinct checked draws, from index 0.
  r = store.CountDraws(100);
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.start, 0);
}

TEST_F(StakeStoreTest, StakesOverConsecutiveDrawsEndAtTheLargestDrawNumber) {
  // Consecutive draws stop at the largest int32 draw number: five draws from kMax - 1 yield only
  // two, and any count from kMax yields one.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t draw;
    int k;
    std::vector<int32_t> draws;
  } cases[] = {
      {10, 3, {10, -1, 11, -1, 12}},
      {kMax - 3, 3, {kMax - 3, -1, kMax - 2, -1, kMax - 1}},
      {kMax - 1, 5, {kMax - 1, -1, kMax}},  // no draw can follow kMax
      {kMax, 3, {kMax}},
      {kMax, 1, {kMax}},
  };
  for (const Case& c : cases) {
    store.Truncate();
    store.Append(Stake(c.draw, {1, 2, 3}), c.k);
    EXPECT_EQ(Draws(store), c.draws) << c.draw << " x" << c.k;
    // The last draw written can be found again, even at kMax.
    EXPECT_TRUE(store.Find(c.draws.back(), CombToCounted({1, 2, 3})));
  }
}

TEST_F(StakeStoreTest, CheckTotalOfAnyStakeFileStaysInRange) {
  // A stake's cost grows with its numbers count, and the sums must saturate instead of wrapping.
  // Each stake's profit stops at -kMax and the total at kMin or kMax. With cost kMax/2 + 2 each
  // stake fits, but the sum -(kMax + 3) clamps to kMin. A negative cost gives kMax/2 + 1 each, and
  // the sum kMax + 1 clamps to kMax.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const TDrawsArray draws = MakeDemoDraws(10, 1);
  struct Case {
    int64_t cost;
    int32_t numbersCount;  // of both stakes; a stake file may hold any count
    int64_t stakeProfit, total;
  } cases[] = {
      {10000, 3, -10000, -20000},
      {10000, 4, -640000, -1280000},
      {10000, 2097152, -kMax, kMin},  // 2^63 tickets each
      {10000, std::numeric_limits<int32_t>::max(), -kMax, kMin},
      {kMax / 2 + 2, 3, -(kMax / 2 + 2), kMin},  // each in range, the sum not
      {-(kMax / 2 + 1), 3, kMax / 2 + 1, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost << " x" << c.numbersCount);
    store.Truncate();
    for (int32_t d : {4, 7}) {
      TStakeData s = Stake(d, {1, 2, 3});
      s.numbers.count = c.numbersCount;
      // Writing at index Count() adds each stake at the end, so records 0 and 1 are the two
      // stakes.
      store.Write(s, store.Count());
    }
    TConfigData config;
    config.cost = Money{c.cost};
    // With no prizes, each stake's profit is its negated cost alone.
    config.profits.clear();
    const StakeCheckResult r = store.Check(draws, config, {}, {});
    EXPECT_EQ(r.checked, 2);
    EXPECT_EQ(store.Read(0).profit.units, c.stakeProfit);
    EXPECT_EQ(store.Read(1).profit.units, c.stakeProfit);
    EXPECT_EQ(r.profit.units, c.total);
  }
}

TEST(StakeLogTest, LineFormatAndSizeRule) {
  test::TempDir dir;
  StakeLog log(dir.path());
  TStakeData s = Stake(77, {4, 0, 9}, "Тест");
  s.sample = 12;
  s.checked = 1;
  s.result = {4, 1, 9};
  s.matched = {2, {4, 9, 0, 0}};
  s.profit = Money{-10000};
  // The profit of -10000 units prints as -1.00, so 10000 units make one money unit. Numbers are
  // joined by ';' and the sample is shown in braces.
  EXPECT_EQ(StakeLog::Line(s, EncodeDateTime(2026, 12, 10, 3, 4, 5)),
            "2026.12.10 03:04:05: Тираж № 77. Ставка: \"Тест\" [4;0;9] {12}. Результаты тиража: "
            "[4;1;9]. Совпадений: 2. Профит: -1.00.");
  // Three lines pass 300 bytes. The fourth Write finds the file over the limit and starts it
  // again, so the file shrinks.
  log.sizeLimit = 300;
  std::vector<std::string> errors;
  auto onError = [&](const std::string& e) { errors.push_back(e); };
  for (int i = 0; i < 3; ++i) log.Write(s, onError);
  const auto size3 = fs::file_size(dir / "Korvane-2.log");
  EXPECT_GT(size3, 300u);
  log.Write(s, onError);  // larger than the limit: started anew
  EXPECT_LT(fs::file_size(dir / "Korvane-2.log"), size3);
  EXPECT_TRUE(errors.empty());
  s.matched.count = 0;
  // A stake with another match count lands in a second log file.
  log.Write(s, onError);
  EXPECT_EQ(log.Files().Count(), 2);
  // DeleteAll reports 2 and 0 here, and the file list is empty afterwards.
  EXPECT_EQ(log.Files().DeleteAll(), (std::pair<int, int>{2, 0}));
  EXPECT_EQ(log.Files().Count(), 0);
}

}  // namespace
}  // namespace korvane
