#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

// The engine log. One switch silences it (the game turns it off at start-up); warnings and
// errors still reach the log file when one is kept. Safe to call from any thread.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message) { Write(LogLevel::DEBUG, message); }
  static void Info(std::string_view message) { Write(LogLevel::INFO, message); }
  static void Warning(std::string_view message) { Write(LogLevel::WARNING, message); }
  static void Error(std::string_view message) { Write(LogLevel::ERROR, message); }
  static void Write(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool enabled();
  static void SetMinimumLevel(LogLevel level);
  // Replaces where lines go (stderr by default); an empty sink restores stderr.
  static void SetSink(Sink sink);
  // Warnings and errors also go to the file at `path`, whether the log is switched on or not,
  // the file kept under `maxBytes` (see LogFile). An empty path stops it.
  static void KeepWarningsIn(const std::filesystem::path& path, std::uintmax_t maxBytes);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
