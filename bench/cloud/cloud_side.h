#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bench/cloud/load_phase.h"

namespace cloud_bench {

// Our cloud service in a temporary data folder, with signed-in players, reached over loopback
// HTTP by clients as lean as the PostgreSQL side's. The service runs in a process and session of its own, as the
// PostgreSQL server does, so that the scheduler shares the machine out between the two servers
// and their clients alike.
class CloudSide {
 public:
  // Starts the service with the boards (Leaderboards/B<i>/t, JSON texts) set by its
  // administrator; nullptr with *why. Call before any thread is started. With a PostgreSQL
  // database, `services` services start over it, each in its own process, and the clients are
  // dealt out among them in turn.
  static std::unique_ptr<CloudSide> Start(int players, const std::vector<std::string>& boards, std::string* why,
                                          const std::string& database = "", int services = 1);
  ~CloudSide();
  CloudSide(const CloudSide&) = delete;
  CloudSide& operator=(const CloudSide&) = delete;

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

  int PortOf(int client) const { return ports_[static_cast<size_t>(client) % ports_.size()]; }

  std::string folder_;
  std::vector<int> serviceProcesses_;
  int keepRunning_ = -1;  // the services stop when this pipe closes
  std::vector<int> ports_;
  std::vector<Player> players_;
};

}  // namespace cloud_bench
