#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The game's key-value store: text, int and float values under text keys, kept in one file.
// A missing or damaged file opens empty (with one log line); `Save` replaces the file atomically,
// so a failed save leaves the previous file as it was.
class Prefs {
 public:
  // Loads the store from the file; the store is in memory only until a file is opened.
  static void Open(const std::filesystem::path& file);
  static void Close();  // forgets the file and every value (tests)

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);

  // Writes every value to the opened file; false (with a log line) when it could not.
  static bool Save();
};

}  // namespace engine
