// Time from starting the game to the first frame of its home screen: the real program, headless,
// as a child process, on a fresh data folder and again on a folder it has used before.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/short_run.h"

extern char** environ;

namespace {

const int kRuns = bench_support::Repeats(10, 1);

struct Run {
  double startedToHome = 0;  // ms from spawning the process to its report, as seen from here
  double ownFigure = 0;      // ms the game itself reports since its main() began
};

// Starts the game on `dataFolder` and waits for its "home <ms>" line; none when it failed.
std::optional<Run> StartGame(const std::filesystem::path& dataFolder) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  const std::string folder = dataFolder.string();
  std::vector<std::string> args = {LUMEVARD_BINARY, "--headless", "--size", "720x1280", "--data-dir", folder, "--until-home"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, LUMEVARD_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string line;
  char ch = 0;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
  const auto reported = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (line.rfind("home ", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Run{std::chrono::duration<double, std::milli>(reported - start).count(), std::atof(line.c_str() + 5)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char* what, const std::vector<Run>& runs) {
  std::vector<double> total, own;
  for (const Run& r : runs) {
    total.push_back(r.startedToHome);
    own.push_back(r.ownFigure);
  }
  std::printf("%-22s median %6.1f ms  (min %6.1f, max %6.1f; the game's own figure from main(): median %6.1f ms)\n",
              what, Median(total), *std::min_element(total.begin(), total.end()),
              *std::max_element(total.begin(), total.end()), Median(own));
}

}  // namespace

int main() {
  char pattern[] = "/tmp/lumevard-startup-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("bench_startup: mkdtemp");
    return 1;
  }
  const std::filesystem::path root = pattern;
  std::vector<Run> fresh, again;
  bool failed = false;
  for (int i = 0; i < kRuns && !failed; ++i) {
    const std::optional<Run> run = StartGame(root / ("fresh-" + std::to_string(i)));
    failed = !run;
    if (run) fresh.push_back(*run);
  }
  const std::filesystem::path used = root / "used";
  failed = failed || !StartGame(used);  // the first run makes the data
  for (int i = 0; i < kRuns && !failed; ++i) {
    const std::optional<Run> run = StartGame(used);
    failed = !run;
    if (run) again.push_back(*run);
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  if (failed) {
    std::fprintf(stderr, "bench_startup: the game did not reach its home screen\n");
    return 1;
  }
  std::printf("Start to the first frame of the home screen, headless 720x1280, %d runs each:\n", kRuns);
  Report("fresh data folder", fresh);
  Report("data folder in use", again);
  return 0;
}
