#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

// The program's services as the game sees them: where its data lives, the system's language,
// links, the screen, quitting.
class Application {
 public:
  // The folder of the player's data; the program sets it from --data-dir or the default below.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path folder);
  // $XDG_DATA_HOME/lumevard when XDG_DATA_HOME is an absolute path, else ~/.local/share/lumevard,
  // else ./.lumevard.
  static std::filesystem::path DefaultDataFolder();

  // The locale that names the user's language, as "tr_TR.UTF-8": LANGUAGE's first entry, else
  // LC_ALL, LC_MESSAGES, LANG, the first that is set; empty when none names a language.
  static std::string systemLocale();
  static std::string LocaleOf(const std::function<std::string(const char* variable)>& environment);

  // Links the game may hand to the desktop: http, https and market (the store page).
  static bool IsOpenableUrl(std::string_view url);
  // Accepts such a link and notes it; when opening for real is on, hands it to xdg-open
  // directly, without a shell. False for any other link.
  static bool OpenURL(std::string_view url);
  static void SetOpenUrlsForReal(bool open);  // off by default: tests and headless runs only note
  static const std::vector<std::string>& openedUrls();

  static void SetKeepScreenAwake(bool awake);
  static bool keepScreenAwake();
  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();
  static void Quit();

  // Raised with true when the program goes to the background (its window minimised) and with
  // false when it comes back.
  static Event<bool>& onApplicationPause();
};

}  // namespace engine
