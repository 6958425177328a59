#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

// The game's two analytics services. They stand in for the phone's: each report is appended as
// one JSON line to the service's file in the data folder. Reporting never waits on the player
// and never fails visibly; until a folder is given, reports go nowhere.
class Analytics {
 public:
  static constexpr const char* kFirstServiceFile = "analytics-1.jsonl";
  static constexpr const char* kSecondServiceFile = "analytics-2.jsonl";

  static void SetFolder(std::filesystem::path folder);

  // The first service: its reporting of one run of the game scene begins and ends.
  static void StartReporting();
  static void StopReporting();

  // The first service: a screen view.
  static void LogScreen(std::string_view screenName);
  // The first service: what the player did, as category, action, label and value.
  static void LogEvent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value);
  // The second service: an event named after its category, with one entry.
  static void CustomEvent(std::string_view name, std::string_view key, std::string_view value);
  // The second service: its standard screen-visit event.
  static void ScreenVisit(std::string_view screenName);
  // The second service: its standard events for the start and the end of the game.
  static void GameStart();
  static void GameOver();
};

}  // namespace platform
