#pragma once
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
};

// Reads the arguments after the program name; an error message when they make no sense.
struct ParsedLaunch {
  LaunchOptions options;
  std::optional<std::string> error;
};
ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args);

std::string LaunchHelpText();

}  // namespace lumevard
