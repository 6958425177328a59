#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/cloud/load_phase.h"

namespace cloud_bench {

// A private PostgreSQL cluster in a temporary folder, for the same work as the cloud's: one
// jsonb board per row, fsync and synchronous commit on, reached over loopback TCP. Runs as an
// unprivileged account (nobody, when the benchmark runs as root). Stopped and removed with it.
class PostgresSide {
 public:
  // nullptr with *why when no cluster could be started.
  static std::unique_ptr<PostgresSide> Start(int maxClients, std::string* why);
  ~PostgresSide();
  PostgresSide(const PostgresSide&) = delete;
  PostgresSide& operator=(const PostgresSide&) = delete;

  // Sets the boards (board i in boards[i], as JSON text); false with *why.
  bool LoadBoards(const std::vector<std::string>& boards, std::string* why);
  // The same client loops as the cloud's: a read of a random board; the leaderboard transaction
  // (the board read under lock, the game's own update, written back, committed).
  OpenSession Reader(int boards) const;
  OpenSession Transactor(int boards) const;

 private:
  PostgresSide(std::filesystem::path folder, std::string binDir, std::string asUser, int port);
  std::string Run(const std::string& tool, const std::string& arguments) const;

  std::filesystem::path folder_;
  std::string binDir_;
  std::string asUser_;  // the command prefix that drops root, or empty
  int port_;
  bool started_ = false;
};

}  // namespace cloud_bench
