#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bench/cloud/load_phase.h"
#include "cloud/service.h"

namespace cloud_bench {

// Our cloud service in a temporary data folder, with signed-in players, reached over loopback
// HTTP as the game reaches it.
class CloudSide {
 public:
  // nullptr with *why.
  static std::unique_ptr<CloudSide> Start(int players, std::string* why);
  ~CloudSide();
  CloudSide(const CloudSide&) = delete;
  CloudSide& operator=(const CloudSide&) = delete;

  // Sets the boards Leaderboards/B<i>/t as the administrator; false with *why.
  bool LoadBoards(const std::vector<std::string>& boards, std::string* why);
  // A player's read of a random board; the leaderboard transaction (the board read with its
  // ETag, the game's own update, written back with If-Match, again on a 412).
  OpenSession Reader(int boards) const;
  OpenSession Transactor(int boards) const;
  // The latency of each of `times` updates of `paths` paths by one player; failures counted.
  std::vector<double> TimeUpdates(int paths, int times, long* failures) const;
  // The boards as the service answers them (JSON texts).
  std::vector<std::string> Boards(int boards) const;

 private:
  struct Player {
    std::string uid;
    std::string idToken;
  };
  CloudSide() = default;

  std::string folder_;
  cloud::Service service_;
  int port_ = 0;
  std::vector<Player> players_;
};

}  // namespace cloud_bench
