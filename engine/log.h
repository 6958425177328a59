#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

// The engine log. One switch silences it entirely (the game turns it off at start-up).
// Safe to call from any thread.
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
};

}  // namespace engine
