/*
 * Turns the command line into AuthorOptions. ParseAuthorOptions walks the arguments once, lets an
 * option with a value consume the next argument, and stops at the first error with the options
 * read so far, so a caller has to look at error before using them. A repeated option overwrites
 * the earlier one.
 */
#include "editors/authoring/ui/author_options.h"

#include <charconv>

namespace lumevard {
namespace {

constexpr int kMinSide = 320;
constexpr int kMaxSide = 8192;

// Succeeds only when the whole text is one number: "12" passes, while "12a", "+12" and an empty
// text fail. After "12a" the 12 is already in out.
bool ReadInt(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first x: "1280x800" gives 1280 and 800, while "800x600x2" fails because "600x2" is
// no number. On failure width and height may already be overwritten.
bool ReadSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  return x != std::string::npos && ReadInt(text.substr(0, x), width) && ReadInt(text.substr(x + 1), height) &&
         width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

std::string AuthorHelpText() {
  return "usage: lumevard-author [--assets DIR] [--size WxH] [--headless] [--frames N] [--screenshot FILE]\n"
         "  The makers' tool for the built-in level list: opens \"Lumevard Assets/Data/game.txt\",\n"
         "  keeps a copy in game.backup until a save succeeds, and saves the list with the\n"
         "  pictures it is made from (levels/pictures.txt) after checking every level.\n"
         "  --assets DIR       the assets folder holding the list (default: the game's own assets)\n"
         "  --size WxH         window size in pixels (default 1280x800, each side 320 to 8192)\n"
         "  --headless         an off-screen window\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  save the last frame as a PNG\n"
         "  Mouse: pick a tool, then release the left button on the board. Keys: W and S change the\n"
         "  step of the line under the mouse with the line tool; E previews the lines without a tool.\n";
}

ParsedAuthorOptions ParseAuthorOptions(const std::vector<std::string>& args) {
  ParsedAuthorOptions parsed;
  AuthorOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last fails this test in its branch and ends as not
    // understood.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help") {
      o.showHelp = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--assets" && hasValue) {
      o.assetsFolder = args[++i];
    } else if (arg == "--size" && hasValue) {
      if (!ReadSize(args[++i], o.width, o.height)) parsed.error = "--size takes WxH, each side 320 to 8192: " + args[i];
    } else if (arg == "--frames" && hasValue) {
      if (!ReadInt(args[++i], o.frames) || o.frames <= 0) parsed.error = "--frames takes a count above 0: " + args[i];
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = args[++i];
    } else {
      parsed.error = arg + " is not understood";
    }
    if (parsed.error) break;
  }
  return parsed;
}

}  // namespace lumevard
