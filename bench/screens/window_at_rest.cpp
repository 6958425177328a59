// The real game in a real window under Xvfb, as a player runs it, left alone on the home screen,
// the level screen and an untouched board: the process's CPU time over 10 s, its threads and its
// resident size, the median of a few runs on fresh data folders.
#include "bench/screens/window_at_rest.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/local_machine.h"

// POSIX leaves this declaration to the program; Spawn copies the list into the child's
// environment.
extern char** environ;

namespace bench_screens {
namespace {

// The fixed waits alone come to 17, 23 and 26 s a run for the three places, so three runs of each
// take about 198 s.
constexpr int kRuns = 3;
constexpr double kMeasuredSeconds = 10;
// Goes with the tap points below, which are pixels in a window of this size; change them together.
constexpr const char* kSize = "450x800";
// Where a new player taps at 450 × 800: the linear pack, the tutorial's skip, the first level.
constexpr std::pair<int, int> kLinearPack{137, 430}, kSkipTutorial{80, 745}, kFirstLevel{225, 313};

// A screen to measure and the taps that lead to it from the home screen, in order; no taps means
// the home screen itself.
struct Place {
  const char* name;
  std::vector<std::pair<int, int>> taps;
};

struct Figures {
  double cpuPercent = 0;
  double threads = 0;
  double residentMb = 0;
};

// Output goes nowhere, except that `reportFd`, when given, becomes the child's descriptor `as`.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment, int reportFd = -1,
            int as = STDOUT_FILENO) {
  // The actions run in the child in the order they are added, so the dup2 comes last: with `as`
  // left at stdout it replaces the /dev/null opened there.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (reportFd >= 0) posix_spawn_file_actions_adddup2(&actions, reportFd, as);
  // The extra variables go ahead of the inherited ones because getenv in glibc returns the first
  // match, so our DISPLAY wins over one already set.
  std::vector<std::string> environment(extraEnvironment);
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  // Both lists point into the strings' own storage, so `args` and `environment` must not grow or
  // go away before the spawn. Each ends in a null pointer, as exec requires.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : child;
}

// Blocks until the child has ended, and reaps it. `child` must be a real pid: kill would take
// Spawn's -1 to mean every process it may signal.
void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
}

// Reads until end of file or an error and closes `fd`. The end comes only once every write end of
// the pipe is closed, the caller's own included.
std::string AllOf(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

// The first line the command prints; empty when it failed.
std::string Output(std::vector<std::string> args, const std::vector<std::string>& environment) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = Spawn(std::move(args), environment, out[1]);
  // With our copy of the write end open, AllOf would never see the end of the output.
  close(out[1]);
  // Read before waiting: a child that fills the pipe blocks until someone empties it, and would
  // then never exit.
  const std::string text = AllOf(out[0]);
  int status = 0;
  const bool ran = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ran ? FirstLineOf(text) : std::string();
}

// A virtual display of our own; Xvfb writes its number to -displayfd.
struct Display {
  pid_t server = -1;
  std::string name;
};

std::optional<Display> StartDisplay() {
  int report[2];
  if (pipe(report) != 0) return std::nullopt;
  Display display;
  // The 3 after -displayfd and the last argument are the same descriptor: Spawn puts the pipe's
  // write end there.
  display.server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                         report[1], 3);
  close(report[1]);
  // Reading stops at the newline, since the server keeps running with its end of the pipe open. If
  // it exits without reporting, the read returns 0 and the number stays empty.
  std::string number;
  char ch = 0;
  while (display.server > 0 && read(report[0], &ch, 1) == 1 && ch != '\n') number += ch;
  close(report[0]);
  if (number.empty()) {
    if (display.server > 0) Stop(display.server);
    return std::nullopt;
  }
  display.name = ":" + number;
  return display;
}

// User and system time the process has used so far, or 0 when its stat file can't be read. With
// 100 ticks a second, 250 ticks give 2.5 s.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name stands in parentheses and may itself hold spaces or a ')', so fields are counted from
  // the last one.
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  // After the name: state (field 3) ... utime (14), stime (15), in clock ticks.
  std::istringstream fields(text.substr(nameEnd + 2));
  std::string field;
  long long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::atoll(field.c_str());
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Fills in the threads and the memory, leaving cpuPercent to the caller. The offsets 8 and 6 are
// the lengths of the labels, and VmRSS is in kB: 204800 gives 200 MB.
Figures StatusOf(pid_t pid) {
  Figures figures;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) figures.threads = std::atof(line.c_str() + 8);
    if (line.rfind("VmRSS:", 0) == 0) figures.residentMb = std::atof(line.c_str() + 6) / 1024.0;
  }
  return figures;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::optional<Figures> MeasureOnce(const std::string& display, const Place& place, const std::filesystem::path& data) {
  const std::vector<std::string> environment = {"DISPLAY=" + display};
  const pid_t game = Spawn({LUMEVARD_BINARY, "--size", kSize, "--data-dir", data.string()}, environment);
  if (game < 0) return std::nullopt;
  // With --sync the search waits for the game's window to appear. An empty answer means the search
  // failed, and then no tap is sent.
  const std::string window = Output({"xdotool", "search", "--sync", "--pid", std::to_string(game)}, environment);
  Sleep(5);  // the home screen settles
  bool tapped = !window.empty();
  for (const auto& [x, y] : place.taps) {
    // The closing getmouselocation is there for its output: moving and clicking print nothing, and
    // Output's empty string has to mean failure. After one failed tap the rest are skipped.
    tapped = tapped && !Output({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
                                "click", "1", "getmouselocation"},
                               environment)
                            .empty();
    Sleep(3);  // the screen's transition ends
  }
  Sleep(2);
  // Stays empty when a tap failed, so a wrong screen is never reported; the game is stopped either
  // way.
  std::optional<Figures> figures;
  if (tapped) {
    const double before = ProcessCpuSeconds(game);
    Sleep(kMeasuredSeconds);
    figures = StatusOf(game);
    // A share of one core: 0.5 s of CPU time over the 10 s is 5 %, and several busy threads can
    // pass 100 %.
    figures->cpuPercent = (ProcessCpuSeconds(game) - before) / kMeasuredSeconds * 100.0;
  }
  Stop(game);
  return figures;
}

// `values` must not be empty. An even count gives the mean of the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Listed(const std::vector<double>& values) {
  std::string out;
  for (double v : values) {
    char one[32];
    std::snprintf(one, sizeof one, "%s%.2f", out.empty() ? "" : " ", v);
    out += one;
  }
  return out;
}

}  // namespace

bool ReportWindowAtRest(bool shortRun) {
  if (shortRun) {
    std::printf("window at rest: not measured in the short run (it needs Xvfb and half a minute a screen)\n");
    return true;
  }
  if (!testing_support::OnPath("Xvfb") || !testing_support::OnPath("xdotool")) {
    std::printf("window at rest: not measured, Xvfb or xdotool is missing (scripts/install-deps adds them)\n");
    return true;
  }
  const std::optional<Display> display = StartDisplay();
  if (!display) {
    std::printf("window at rest: not measured, Xvfb did not start\n");
    return false;
  }
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/lumevard-rest-XXXXXX";
  if (!mkdtemp(pattern)) {
    Stop(display->server);
    return false;
  }
  const std::filesystem::path root = pattern;
  const Place places[] = {{"home screen", {}},
                          {"level screen", {kLinearPack, kSkipTutorial}},
                          {"untouched board", {kLinearPack, kSkipTutorial, kFirstLevel}}};
  std::printf("window at rest, %s under Xvfb, CPU time over %.0f s, median of %d runs on fresh data folders:\n", kSize,
              kMeasuredSeconds, kRuns);
  // The first failed run clears this, which ends both loops and becomes the result; a median is
  // therefore taken only over a full set of kRuns.
  bool measured = true;
  for (const Place& place : places) {
    std::vector<double> cpu, threads, resident;
    for (int run = 0; run < kRuns && measured; ++run) {
      const std::optional<Figures> figures =
          MeasureOnce(display->name, place, root / (std::string(place.name) + " " + std::to_string(run)));
      measured = figures.has_value();
      if (!figures) break;
      cpu.push_back(figures->cpuPercent);
      threads.push_back(figures->threads);
      resident.push_back(figures->residentMb);
    }
    if (!measured) {
      std::printf("  %-16s the game did not start or take its taps\n", place.name);
      break;
    }
    std::printf("  %-16s CPU %5.2f %% of a core (runs %s), %.0f threads, %5.1f MB resident\n", place.name, Median(cpu),
                Listed(cpu).c_str(), Median(threads), Median(resident));
  }
  Stop(display->server);
  // With an error code remove_all doesn't throw on a file system error, so a leftover folder
  // doesn't spoil the result.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return measured;
}

}  // namespace bench_screens
