#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace cloud {

// How hard a password may be guessed: every account and every client address has a few failed
// sign-ins free, then waits after each failure, twice as long each time, before its next try.
struct SignInLimits {
  int accountFreeFailures = 5;
  int addressFreeFailures = 20;
  int64_t firstWaitMs = 1000;
  int64_t longestWaitMs = 15 * 60 * 1000;  // also how long a quiet account or address is remembered
  int hashesInFlight = 4;                  // password hashes computed at once
  int64_t hashWaitMs = 2000;               // how long a sign-in waits for its turn to hash
};

// The failed sign-ins of accounts and client addresses, on the service's clock.
class SignInThrottle {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds

  SignInThrottle(SignInLimits limits, Clock clock);

  // Milliseconds until a sign-in to the account from the address may be tried; 0: now.
  int64_t WaitBefore(const std::string& account, const std::string& address);
  void Failed(const std::string& account, const std::string& address);
  void Succeeded(const std::string& account);

 private:
  struct Failures {
    int count = 0;
    int64_t lastMs = 0;
  };
  int64_t WaitOf(const Failures& failures, int free, int64_t nowMs) const;
  void Count(std::map<std::string, Failures>& table, const std::string& key, int64_t nowMs);
  void ForgetQuiet(std::map<std::string, Failures>& table, int64_t nowMs);

  SignInLimits limits_;
  Clock clock_;
  std::mutex mutex_;
  std::map<std::string, Failures> accounts_;
  std::map<std::string, Failures> addresses_;
};

}  // namespace cloud
