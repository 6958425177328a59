#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/cloud/load_phase.h"
#include "tests/support/private_postgres.h"

namespace cloud_bench {

// A private PostgreSQL cluster for the same work as the cloud's: one jsonb board per row.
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
  explicit PostgresSide(std::unique_ptr<testing_support::PrivatePostgres> cluster);

  std::unique_ptr<testing_support::PrivatePostgres> cluster_;
  int port_;
};

}  // namespace cloud_bench
