#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace cloud_bench {

using Clock = std::chrono::steady_clock;

// What the clients of one phase did.
struct Tally {
  long done = 0;                    // reads answered, or transactions committed
  long aborts = 0;                  // results that did not qualify for the board
  long retries = 0;
  long givenUp = 0;   // still conflicting after every attempt, as the protocol lets a client fail
  long failures = 0;  // no answer, or a wrong one
  double slowestRequestMs = 0;  // the longest a client waited for one answer
  void Add(const Tally& other);
  // Times one request from `started`; returns now.
  Clock::time_point Answered(Clock::time_point started);
};

// One client's connection: opened on the client's own thread before the clock starts, then
// asked for one operation after another until the phase ends.
class Session {
 public:
  virtual ~Session() = default;
  virtual void Step(Tally& tally) = 0;
};
using OpenSession = std::function<std::unique_ptr<Session>(int client)>;

struct PhaseResult {
  Tally tally;
  double seconds = 0;
  double perSecond() const { return seconds > 0 ? static_cast<double>(tally.done) / seconds : 0; }
};

// Runs `clients` sessions at once for `length`; the clock starts once every one is connected.
PhaseResult RunPhase(int clients, std::chrono::milliseconds length, const OpenSession& open);

double Percentile(std::vector<double> values, double fraction);
double Median(std::vector<double> values);

}  // namespace cloud_bench
