/*
 * Counts failed sign-ins per account and per client address and turns the counts into waiting
 * times. A caller asks WaitBefore ahead of an attempt and reports the outcome with Failed or
 * Succeeded; nothing here blocks or sleeps. One mutex guards both tables.
 */
#include "cloud/sign_in_throttle.h"

#include <algorithm>

namespace cloud {
namespace {

constexpr size_t kPruneAbove = 10000;  // entries of a table before the quiet ones are let go

}  // namespace

SignInThrottle::SignInThrottle(SignInLimits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {}

int64_t SignInThrottle::WaitOf(const Failures& failures, int free, int64_t nowMs) const {
  if (failures.count < free) return 0;
  int64_t wait = limits_.firstWaitMs;
  // With 5 free failures and a first wait of 1000 ms, the 5th failure gives 1000, the 6th 2000 and
  // the 8th 8000. Doubling stops at the longest wait, so a large count cannot overflow.
  for (int i = free; i < failures.count && wait < limits_.longestWaitMs; ++i) wait *= 2;
  wait = std::min(wait, limits_.longestWaitMs);
  return std::max<int64_t>(0, failures.lastMs + wait - nowMs);
}

int64_t SignInThrottle::WaitBefore(const std::string& account, const std::string& address) {
  const int64_t now = clock_();
  std::lock_guard lock(mutex_);
  int64_t wait = 0;
  if (const auto found = accounts_.find(account); found != accounts_.end()) {
    wait = WaitOf(found->second, limits_.accountFreeFailures, now);
  }
  if (const auto found = addresses_.find(address); found != addresses_.end()) {
    wait = std::max(wait, WaitOf(found->second, limits_.addressFreeFailures, now));
  }
  return wait;
}

void SignInThrottle::Count(std::map<std::string, Failures>& table, const std::string& key, int64_t nowMs) {
  // Only quiet entries go, so a table may stay above the threshold.
  if (table.size() > kPruneAbove) ForgetQuiet(table, nowMs);
  Failures& failures = table[key];
  if (nowMs - failures.lastMs > limits_.longestWaitMs) failures.count = 0;  // quiet long enough
  ++failures.count;
  failures.lastMs = nowMs;
}

void SignInThrottle::ForgetQuiet(std::map<std::string, Failures>& table, int64_t nowMs) {
  std::erase_if(table, [&](const auto& entry) { return nowMs - entry.second.lastMs > limits_.longestWaitMs; });
}

void SignInThrottle::Failed(const std::string& account, const std::string& address) {
  const int64_t now = clock_();
  std::lock_guard lock(mutex_);
  Count(accounts_, account, now);
  Count(addresses_, address, now);
}

void SignInThrottle::Succeeded(const std::string& account) {
  std::lock_guard lock(mutex_);
  // The address keeps its count, so signing in to one account does not clear failures made against
  // others.
  accounts_.erase(account);
}

}  // namespace cloud
