#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumevard {

// What the command line asks of lumevard-author.
struct AuthorOptions {
  bool showHelp = false;
  std::filesystem::path assetsFolder;  // empty: the game's own assets
  int width = 1280;
  int height = 800;
  bool headless = false;   // an off-screen window
  int frames = 0;          // > 0: stop after this many frames
  std::string screenshot;  // save the last frame here as a PNG
};

struct ParsedAuthorOptions {
  AuthorOptions options;
  std::optional<std::string> error;
};
ParsedAuthorOptions ParseAuthorOptions(const std::vector<std::string>& args);

std::string AuthorHelpText();

}  // namespace lumevard
