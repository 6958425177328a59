/*
 * Starts programs for the window tests, either as a long-lived child whose output goes to a file,
 * or run to the end with its output collected. Both ways go through Spawn, which takes the file
 * actions its caller prepared. A pid of -1 means there is no child to wait for or signal.
 */
#include "window/child_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

extern char** environ;

namespace window_testing {
namespace {

// The child's environment: the test's own with `extra` before it, so that `extra` wins.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> all(extra);
  for (char** e = environ; *e; ++e) all.emplace_back(*e);
  return all;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra,
            posix_spawn_file_actions_t& actions) {
  // The pointer arrays point into these strings, so both stores must be complete before the
  // pointers are taken and must live until the spawn returns.
  std::vector<std::string> argStore(args), envStore = EnvironmentWith(extra);
  std::vector<char*> argv, envp;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = -1;
  // posix_spawnp returns an error number, not -1, so failure is turned into the -1 that callers
  // test for.
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
  return child;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                           const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Actions run in the order added: stdout must already be the file when stderr is made a copy of
  // it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_ = Spawn(args, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is stopped and reaped before its pid is overwritten.
    Stop();
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // The wait has reaped the child, so its pid may be reused; forgetting it keeps a later Stop
    // from signalling another process.
    pid_ = -1;
    return false;
  }
  return true;
}

int ChildProcess::Stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, 0);
  pid_ = -1;
  if (ended <= 0) return -1;
  // A child ended by a signal gives 128 plus its number, as shells do: SIGTERM, 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Finished RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const pid_t child = Spawn(args, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
  // While this end stays open here, the read loop below would never see the end of the output.
  close(out[1]);
  Finished finished;
  char buffer[4096];
  // Read to the end before waiting, because a child that fills the pipe blocks until someone
  // reads.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) finished.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  finished.ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return finished;
}

bool Listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace window_testing
