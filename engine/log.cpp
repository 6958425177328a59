#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> gEnabled{true};
std::atomic<LogLevel> gMinimum{LogLevel::INFO};
std::mutex gMutex;
Log::Sink& SinkSlot() {
  static Log::Sink sink;
  return sink;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (!gEnabled.load() || level < gMinimum.load()) return;
  std::lock_guard lock(gMutex);
  if (SinkSlot()) {
    SinkSlot()(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::enabled() { return gEnabled.load(); }
void Log::SetMinimumLevel(LogLevel level) { gMinimum = level; }
void Log::SetSink(Sink sink) {
  std::lock_guard lock(gMutex);
  SinkSlot() = std::move(sink);
}

}  // namespace engine
