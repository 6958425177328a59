/*
 * Runs each client on a thread of its own for a fixed time, then merges their counts. Two latches
 * order the start: all sessions are opened first, then the end time is set, and only then are the
 * threads released.
 */
#include "bench/cloud/load_phase.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>

namespace cloud_bench {

void Tally::Add(const Tally& other) {
  done += other.done;
  aborts += other.aborts;
  retries += other.retries;
  givenUp += other.givenUp;
  failures += other.failures;
  slowestRequestMs = std::max(slowestRequestMs, other.slowestRequestMs);
}

// The returned time can serve as the start of the next request, which saves reading the clock
// twice.
Clock::time_point Tally::Answered(Clock::time_point started) {
  const auto now = Clock::now();
  slowestRequestMs = std::max(slowestRequestMs, std::chrono::duration<double, std::milli>(now - started).count());
  return now;
}

PhaseResult RunPhase(int clients, std::chrono::milliseconds length, const OpenSession& open) {
  // One tally per thread, sized before any thread starts, so counting needs no lock.
  std::vector<Tally> tallies(static_cast<size_t>(clients));
  std::latch connected(clients);
  std::latch go(1);
  std::atomic<Clock::rep> end{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      std::unique_ptr<Session> session = open(c);
      // Counted down even when open returned null; otherwise connected.wait() would never return.
      connected.count_down();
      go.wait();
      if (!session) {
        ++tallies[static_cast<size_t>(c)].failures;
        return;
      }
      const Clock::time_point until{Clock::duration(end.load())};
      while (Clock::now() < until) session->Step(tallies[static_cast<size_t>(c)]);
    });
  }
  connected.wait();
  const auto started = Clock::now();
  end = (started + length).time_since_epoch().count();
  go.count_down();
  for (auto& thread : threads) thread.join();
  PhaseResult result;
  // Taken after the joins, because a Step begun before the end may finish after it and is still
  // counted.
  result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (const Tally& tally : tallies) result.tally.Add(tally);
  return result;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  // The minimum keeps a fraction of 1 in range. For 4 values the median is index 2, the upper of
  // the middle two.
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace cloud_bench
