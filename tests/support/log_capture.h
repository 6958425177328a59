/*
 * Gathers log lines for a test to inspect: the constructor installs a sink that appends to a list,
 * and the destructor takes the sink away.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace testing_support {

// Collects the engine's log lines while it lives, with the log switched on; restores both after.
class LogCapture {
 public:
  LogCapture() : wasEnabled_(engine::Log::enabled()) {
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      // The view is copied into a string, as its characters may not outlast the call.
      lines.emplace_back(level, std::string(message));
    });
  }
  ~LogCapture() {
    engine::Log::SetSink({});
    engine::Log::SetEnabled(wasEnabled_);
  }
  // The sink holds this object's address, so the object must stay where it is.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& [level, text] : lines)
      if (level == engine::LogLevel::ERROR) errors.push_back(text);
    return errors;
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  bool wasEnabled_;
};

}  // namespace testing_support
