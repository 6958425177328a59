#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace window_testing {

// A program the test runs beside itself, its output kept in a file of the run's folder; stopped
// by SIGTERM when it goes out of scope.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment,
               const std::filesystem::path& output);
  ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  pid_t pid() const { return pid_; }
  bool running();
  // Sends the signal and waits for the end; the exit status, or -1 when nothing ran.
  int Stop(int signal = 15);

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end: what it printed on standard output, and whether it exited with 0.
struct Finished {
  bool ok = false;
  std::string output;
};
Finished RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// Whether something takes connections on the loopback port.
bool Listening(int port);

}  // namespace window_testing
