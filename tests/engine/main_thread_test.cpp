/*
 * Checks the queue that carries work from other threads to the thread that calls Drain. Tests post
 * closures, drain, and look at what ran and in which order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/main_thread.h"

namespace {

TEST(MainThread, WorkFromManyThreadsRunsOnceEachInArrivalOrderPerThread) {
  constexpr int kThreads = 8, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &seen] {
      // The numbers are copied because the closure runs after the loop has moved on; seen is
      // captured by reference and outlives the drain.
      for (int i = 0; i < kEach; ++i) engine::MainThread::Post([t, i, &seen] { seen[t].push_back(i); });
    });
  // All posts must be finished before the single Drain, or late ones would be missing from the
  // counts.
  for (auto& th : threads) th.join();
  engine::MainThread::Drain();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST(MainThread, WorkPostedDuringDrainWaitsForTheNextFrame) {
  int runs = 0;
  engine::MainThread::Post([&] {
    ++runs;
    engine::MainThread::Post([&] { ++runs; });
  });
  engine::MainThread::Drain();
  // A drain that also took newly added work would give 2 here, and work that keeps posting itself
  // would never let it end.
  EXPECT_EQ(runs, 1);
  engine::MainThread::Drain();
  EXPECT_EQ(runs, 2);
}

}  // namespace
