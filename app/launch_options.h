#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumevard {

// What the command line asks of the game.
struct LaunchOptions {
  bool showHelp = false;
  bool showVersion = false;
  bool headless = false;
  int width = 450;
  int height = 800;
  bool sizeGiven = false;  // else a window shrinks to fit a small desktop
  std::string dataDir;     // empty: the XDG data folder
  std::string screenshot;  // headless: save the last frame here
  int frames = 0;          // > 0: stop after this many frames
  bool untilHome = false;  // stop at the home screen's first frame and tell how long it took
  std::string cloudUrl;    // empty: the cloud service runs inside the game
};

// Reads the arguments after the program name; an error message when they make no sense.
struct ParsedLaunch {
  LaunchOptions options;
  std::optional<std::string> error;
};
ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args);

std::string LaunchHelpText();

// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/lumevard, else
// ~/.local/share/lumevard.
std::filesystem::path DataFolder(const LaunchOptions& options);

}  // namespace lumevard
