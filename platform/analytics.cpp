/*
 * Turns each call into a small JSON object and appends it, stamped with the time, to the file of
 * one of two services. All calls go through Append, which shares one folder and one mutex, so
 * reports may come from several threads. SetFolder must come first: earlier reports are dropped,
 * not kept for later.
 */
#include "platform/analytics.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace platform {
namespace {

struct State {
  std::mutex mutex;
  std::filesystem::path folder;
  // Limits a failing disk or folder to one warning until SetFolder is called again.
  bool failureLogged = false;
};

State& S() {
  static State state;
  return state;
}

std::int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Append(const char* file, nlohmann::json report) {
  State& s = S();
  // Held until the line is written, so lines from different threads cannot mix.
  const std::lock_guard lock(s.mutex);
  if (s.folder.empty()) return;
  report["time"] = NowMilliseconds();
  // Texts that are not UTF-8 are written with replacement characters rather than refused.
  const std::string line = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Opened anew for each report, in binary so that the line ending stays a single "\n" on every
  // platform. The stream does not create a missing folder; opening then fails and ends in the
  // warning below.
  std::ofstream out(s.folder / file, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  if (!out && !s.failureLogged) {
    s.failureLogged = true;
    engine::Log::Warning(std::string("Analytics: cannot write ") + (s.folder / file).string());
  }
}

}  // namespace

void Analytics::SetFolder(std::filesystem::path folder) {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  s.folder = std::move(folder);
  s.failureLogged = false;
}

void Analytics::StartReporting() { Append(kFirstServiceFile, {{"type", "start_reporting"}}); }

void Analytics::StopReporting() { Append(kFirstServiceFile, {{"type", "stop_reporting"}}); }

void Analytics::LogScreen(std::string_view screenName) {
  Append(kFirstServiceFile, {{"type", "screen_view"}, {"screen", screenName}});
}

void Analytics::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                         std::int64_t value) {
  Append(kFirstServiceFile,
         {{"type", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

void Analytics::CustomEvent(std::string_view name, std::string_view key, std::string_view value) {
  // The nested braces make "entries" an object: key "level" with value "3" gives {"level":"3"}.
  Append(kSecondServiceFile, {{"type", "custom_event"}, {"name", name}, {"entries", {{key, value}}}});
}

void Analytics::ScreenVisit(std::string_view screenName) {
  Append(kSecondServiceFile, {{"type", "screen_visit"}, {"screen", screenName}});
}

void Analytics::GameStart() { Append(kSecondServiceFile, {{"type", "game_start"}}); }

void Analytics::GameOver() { Append(kSecondServiceFile, {{"type", "game_over"}}); }

}  // namespace platform
