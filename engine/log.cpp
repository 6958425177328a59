/*
 * Routes a line to two independent places: warnings and errors to the kept file, and whatever
 * passes the switch and minimum level to the sink, or to stderr without one. The switch and level
 * are atomics read before locking. The mutex guards the file and the sink and stays held while
 * they run, so a sink must not log.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/log_file.h"

namespace engine {
namespace {
std::atomic<bool> gEnabled{true};
std::atomic<LogLevel> gMinimum{LogLevel::INFO};
std::mutex gMutex;
// Built on first use, so code that runs during static initialisation can already log.
Log::Sink& SinkSlot() {
  static Log::Sink sink;
  return sink;
}
std::unique_ptr<LogFile>& FileSlot() {
  static std::unique_ptr<LogFile> file;
  return file;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  const bool shown = gEnabled.load() && level >= gMinimum.load();
  // Unwanted debug and info lines leave here without taking the lock.
  if (!shown && level < LogLevel::WARNING) return;
  std::lock_guard lock(gMutex);
  if (level >= LogLevel::WARNING && FileSlot()) FileSlot()->Append(level, message);
  if (!shown) return;
  if (SinkSlot()) {
    SinkSlot()(level, message);
    return;
  }
  // The precision is needed because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::enabled() { return gEnabled.load(); }
void Log::SetMinimumLevel(LogLevel level) { gMinimum = level; }
void Log::KeepWarningsIn(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::lock_guard lock(gMutex);
  FileSlot() = path.empty() ? nullptr : std::make_unique<LogFile>(path, maxBytes);
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(gMutex);
  SinkSlot() = std::move(sink);
}

}  // namespace engine
