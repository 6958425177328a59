#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/log.h"

namespace engine {

// A log file that never grows past `maxBytes`: when a line would take it beyond, the file moves
// to "<name>.old" (replacing the one before) and a new one begins. Each line carries the UTC time
// and its level. A file that cannot be written loses its lines and nothing else.
class LogFile {
 public:
  LogFile(std::filesystem::path path, std::uintmax_t maxBytes);
  void Append(LogLevel level, std::string_view message);

 private:
  void Open();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  std::uintmax_t size_ = 0;
  std::ofstream out_;
};

}  // namespace engine
