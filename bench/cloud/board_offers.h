#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "profile/leaderboard_board.h"

namespace cloud_bench {

inline constexpr int kMaxAttempts = 25;  // tries of one transaction before a client gives up

// One player's ever better results on random boards, the same sequence on either side.
class BoardOffers {
 public:
  BoardOffers(std::string uid, int boards, int seed) : uid_(std::move(uid)), boards_(boards), random_(static_cast<unsigned>(seed)) {
    best_.resize(static_cast<size_t>(boards));
    for (auto& best : best_) best = 200000 + static_cast<int64_t>(random_() % 100000);
  }

  // The next board to race for and the improved result offered to it.
  int NextBoard() { return static_cast<int>(random_() % static_cast<unsigned>(boards_)); }
  lumevard::BoardOffer OfferFor(int board) {
    int64_t& best = best_[static_cast<size_t>(board)];
    best -= 1 + static_cast<int64_t>(random_() % 500);
    return {"t", uid_, "Player", best};
  }

 private:
  std::string uid_;
  int boards_;
  std::mt19937 random_;
  std::vector<int64_t> best_;
};

}  // namespace cloud_bench
