/*
 * Keeps the process-wide settings in one static record and answers from it, while frame rate and
 * quitting go to the current Runtime and have no effect when there is none. A link is first
 * checked for length, characters and scheme, then noted, and reaches a separate process only when
 * real opening has been switched on. The locale choice takes its environment as a function, so the
 * same rules work on the process's variables or on supplied ones.
 */
#include "engine/application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

struct State {
  std::filesystem::path dataPath = Application::DefaultDataFolder();
  std::vector<std::string> opened;
  bool openForReal = false;
  bool keepAwake = false;
};

// Built on the first call, which is when the default data folder is worked out; changing the
// environment afterwards does not move it.
State& S() {
  static State state;
  return state;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values, which a plain char may hold for
  // non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// rfind from position 0 tests only the prefix, so "C.UTF-8" counts as naming no language just as
// "C" does.
bool NamesALanguage(const std::string& locale) { return !locale.empty() && locale != "C" && locale != "POSIX" && locale.rfind("C.", 0) != 0; }

// Runs xdg-open on the link in a grandchild, so no zombie is left and the game does not wait.
void HandToDesktop(const std::string& url) {
  const pid_t child = fork();
  if (child < 0) {
    Log::Warning("Cannot open the link: no process could be started");
    return;
  }
  if (child == 0) {
    // A session of its own detaches the opener from the game's terminal, so signals meant for the
    // game's foreground group do not reach it.
    setsid();
    if (fork() == 0) {
      const int devNull = open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
      }
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      // Reached only if execlp failed. _exit skips the exit handlers and stdio buffers copied from
      // the game, which must not run or be flushed twice.
      _exit(127);
    }
    _exit(0);
  }
  // The middle process exits right after its fork, so this wait is short, and it is what reaps
  // that process.
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path folder) { S().dataPath = std::move(folder); }

std::filesystem::path Application::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "lumevard";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/lumevard";
  return ".lumevard";
}

std::string Application::LocaleOf(const std::function<std::string(const char*)>& environment) {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first non-empty variable decides even if it names no language: LC_ALL=C with
    // LANG=tr_TR.UTF-8 yields an empty result.
    locale = environment(variable);
    if (!locale.empty()) break;
  }
  // LANGUAGE lists the languages in order of preference, unless the locale is the plain C one.
  const std::string preferred = environment("LANGUAGE");
  if (!preferred.empty() && NamesALanguage(locale)) {
    // With no colon, find gives npos and the whole value is taken. "de:en" gives "de"; an empty
    // first entry falls back to the locale.
    const std::string first = preferred.substr(0, preferred.find(':'));
    if (NamesALanguage(first)) return first;
  }
  return NamesALanguage(locale) ? locale : "";
}

std::string Application::systemLocale() {
  return LocaleOf([](const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(value ? value : "");
  });
}

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 2048) return false;
  // Compared as unsigned, so UTF-8 bytes from 0x80 up pass while spaces, control characters and
  // DEL are refused.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return false;
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon + 3 >= url.size()) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "market";
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("A link was not opened: only http, https and market links are");
    return false;
  }
  S().opened.emplace_back(url);
  // The result tells that the link was accepted; a failure to start the opener does not change it.
  if (S().openForReal) HandToDesktop(std::string(url));
  return true;
}

void Application::SetOpenUrlsForReal(bool open) { S().openForReal = open; }
const std::vector<std::string>& Application::openedUrls() { return S().opened; }

void Application::SetKeepScreenAwake(bool awake) { S().keepAwake = awake; }
bool Application::keepScreenAwake() { return S().keepAwake; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  if (Runtime* r = Runtime::Current()) r->targetFrameRate = framesPerSecond;
}

int Application::targetFrameRate() {
  const Runtime* r = Runtime::Current();
  return r ? r->targetFrameRate : 0;
}

void Application::Quit() {
  if (Runtime* r = Runtime::Current()) r->Quit();
}

Event<bool>& Application::onApplicationPause() {
  static Event<bool> event;
  return event;
}

}  // namespace engine
