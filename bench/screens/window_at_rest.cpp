// The real game in a real window under Xvfb, as a player runs it, left alone on
// the home screen, the level screen and an untouched board: the process's CPU
// time over 10 s, its threads and its resident size, the median of a few runs
// on fresh data folders each.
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
#include <vector>

extern char **environ;

namespace bench_screens {
namespace {

constexpr int kRuns = 3;
constexpr double kMeasuredSeconds = 10;
constexpr const char *kSize = "450x800";
// Where a new player taps at 450 × 800, each followed by a wait for the
// screen's transition.
constexpr std::pair<int, int> kLinearPack{137, 430}, kSkipTutorial{80, 745},
    kFirstLevel{225, 313};

struct Place {
  const char *name;
  std::vector<std::pair<int, int>> taps;
};

struct Figures {
  double cpuPercent = 0;
  int threads = 0;
  double residentMb = 0;
};

bool OnPath(const char *tool) {
  const char *path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() &&
        access((std::filesystem::path(folder) / tool).c_str(), X_OK) == 0)
      return true;
  return false;
}

// Output goes nowhere; `reportFd`, when given, is the child's descriptor 3.
pid_t Spawn(std::vector<std::string> args,
            const std::vector<std::string> &extraEnvironment,
            int reportFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  if (reportFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, reportFd, 3);
  std::vector<std::string> environment(extraEnvironment);
  for (char **e = environ; *e; ++e)
    environment.emplace_back(*e);
  std::vector<char *> argv, envp;
  for (std::string &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string &e : environment)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr,
                                  argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : child;
}

bool RunToEnd(std::vector<std::string> args,
              const std::vector<std::string> &environment) {
  const pid_t child = Spawn(std::move(args), environment);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child &&
         WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
}

// A virtual display of its own; its number is what Xvfb writes to -displayfd.
struct Display {
  pid_t server = -1;
  std::string name;
};

std::optional<Display> StartDisplay() {
  int report[2];
  if (pipe(report) != 0)
    return std::nullopt;
  Display display;
  display.server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp"},
                         {}, report[1]);
  close(report[1]);
  std::string number;
  char ch = 0;
  while (display.server > 0 && read(report[0], &ch, 1) == 1 && ch != '\n')
    number += ch;
  close(report[0]);
  if (number.empty()) {
    if (display.server > 0)
      Stop(display.server);
    return std::nullopt;
  }
  display.name = ":" + number;
  return display;
}

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)),
                   std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos)
    return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14)
      user = std::atoll(field.c_str());
    if (i == 15)
      system = std::atoll(field.c_str());
  }
  return static_cast<double>(user + system) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

Figures StatusOf(pid_t pid) {
  Figures figures;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0)
      figures.threads = std::atoi(line.c_str() + 8);
    if (line.rfind("VmRSS:", 0) == 0)
      figures.residentMb = std::atof(line.c_str() + 6) / 1024.0;
  }
  return figures;
}

void Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::optional<Figures> MeasureOnce(const std::string &display,
                                   const Place &place,
                                   const std::filesystem::path &data) {
  const std::vector<std::string> environment = {"DISPLAY=" + display};
  const pid_t game =
      Spawn({LUMEVARD_BINARY, "--size", kSize, "--data-dir", data.string()},
            environment);
  if (game < 0)
    return std::nullopt;
  const std::string pid = std::to_string(game);
  const bool shown =
      RunToEnd({"xdotool", "search", "--sync", "--pid", pid}, environment);
  Sleep(5); // the home screen settles
  bool tapped = shown;
  for (const auto &[x, y] : place.taps) {
    tapped =
        tapped && RunToEnd({"xdotool", "search", "--pid", pid, "windowfocus",
                            "--sync", "mousemove", "--window", "%1",
                            std::to_string(x), std::to_string(y), "click", "1"},
                           environment);
    Sleep(3);
  }
  Sleep(2);
  std::optional<Figures> figures;
  if (tapped) {
    const double before = ProcessCpuSeconds(game);
    Sleep(kMeasuredSeconds);
    figures = StatusOf(game);
    figures->cpuPercent =
        (ProcessCpuSeconds(game) - before) / kMeasuredSeconds * 100.0;
  }
  Stop(game);
  return figures;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

bool ReportWindowAtRest(bool shortRun) {
  if (shortRun) {
    std::printf("window at rest: not measured in the short run (it needs Xvfb "
                "and half a minute a screen)\n");
    return true;
  }
  if (!OnPath("Xvfb") || !OnPath("xdotool")) {
    std::printf("window at rest: not measured, Xvfb or xdotool is missing "
                "(scripts/install-deps adds them)\n");
    return true;
  }
  const std::optional<Display> display = StartDisplay();
  if (!display) {
    std::printf("window at rest: not measured, Xvfb did not start\n");
    return false;
  }
  char pattern[] = "/tmp/lumevard-rest-XXXXXX";
  if (!mkdtemp(pattern)) {
    Stop(display->server);
    return false;
  }
  const std::filesystem::path root = pattern;
  const Place places[] = {
      {"home screen", {}},
      {"level screen", {kLinearPack, kSkipTutorial}},
      {"untouched board", {kLinearPack, kSkipTutorial, kFirstLevel}}};
  std::printf("window at rest, %s under Xvfb, %.0f s each, median of %d runs "
              "on fresh data folders:\n",
              kSize, kMeasuredSeconds, kRuns);
  bool measured = true;
  for (const Place &place : places) {
    std::vector<double> cpu, threads, resident;
    for (int run = 0; run < kRuns && measured; ++run) {
      const std::optional<Figures> figures =
          MeasureOnce(display->name, place,
                      root / (std::string(place.name) + std::to_string(run)));
      measured = figures.has_value();
      if (!figures)
        break;
      cpu.push_back(figures->cpuPercent);
      threads.push_back(figures->threads);
      resident.push_back(figures->residentMb);
    }
    if (!measured) {
      std::printf("  %-16s the game did not start or take its taps\n",
                  place.name);
      break;
    }
    std::printf(
        "  %-16s CPU %5.2f %% of a core (runs %s), %2.0f threads, %5.1f MB "
        "resident\n",
        place.name, Median(cpu),
        [&] {
          std::string all;
          for (double c : cpu)
            all += (all.empty() ? "" : " ") + std::to_string(c).substr(0, 4);
          return all;
        }()
            .c_str(),
        Median(threads), Median(resident));
  }
  Stop(display->server);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return measured;
}

} // namespace bench_screens
