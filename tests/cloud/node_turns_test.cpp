/*
 * Checks that writers of one node take turns while other nodes go ahead, using real threads. Take
 * hands out a Turn that holds its node until destroyed, and reports through a bool whether the
 * caller had to wait. The first test walks a single handover; the second has eight threads compete
 * for one node.
 */
#include "cloud/node_turns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace cloud {
namespace {

TEST(NodeTurns, AWriteOfATakenNodeWaitsForItsTurnAndKnowsItWaited) {
  NodeTurns turns;
  // Starts out true, so that a false afterwards shows Take itself wrote it.
  bool waited = true;
  // The optional lets reset() give the turn back before the scope ends.
  std::optional<NodeTurns::Turn> first(turns.Take("Leaderboards/L1/t", &waited));
  EXPECT_FALSE(waited);
  // Another node goes at once.
  { NodeTurns::Turn other = turns.Take("Leaderboards/L2/t", &waited); }
  EXPECT_FALSE(waited);

  std::atomic<bool> secondHasIt{false};
  // A plain bool is enough, as it is read only after join().
  bool secondWaited = false;
  std::thread second([&] {
    NodeTurns::Turn turn = turns.Take("Leaderboards/L1/t", &secondWaited);
    secondHasIt = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(secondHasIt) << "two writes of one node on their way at once";
  first.reset();
  second.join();
  EXPECT_TRUE(secondWaited);
  // Given back by both: the node is free again.
  NodeTurns::Turn again = turns.Take("Leaderboards/L1/t", &waited);
  EXPECT_FALSE(waited);
}

TEST(NodeTurns, ManyWritersOfOneNodeEachGetTheirTurnAlone) {
  NodeTurns turns;
  std::atomic<int> holding{0};
  std::atomic<int> most{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w) {
    writers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        bool waited = false;
        NodeTurns::Turn turn = turns.Take("Weekly/Leaderboards/w1", &waited);
        const int now = ++holding;
        most = std::max(most.load(), now);
        --holding;
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(most.load(), 1);
}

}  // namespace
}  // namespace cloud
