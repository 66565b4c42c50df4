// A task asked for by many threads at once runs once and every caller sees what it made; a task
// that throws is run again by the next caller.

#include "core/once.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvane {
namespace {

TEST(Once, ManyThreadsRunTheTaskOnceAndAllSeeItsResult) {
  for (int round = 0; round < 50; ++round) {
    Once once;
    std::atomic<int> runs{0};
    int made = 0;  // written by the task only, read by every caller after Call
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        once.Call([&] {
          ++runs;
          std::this_thread::yield();
          made = 42;
        });
        if (made != 42) ++wrong;
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(wrong.load(), 0);
  }
}

TEST(Once, ATaskThatThrowsIsRunAgain) {
  Once once;
  int runs = 0;
  EXPECT_THROW(once.Call([&] {
    ++runs;
    throw std::runtime_error("no table");
  }),
               std::runtime_error);
  once.Call([&] { ++runs; });
  once.Call([&] { ++runs; });
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace korvane
