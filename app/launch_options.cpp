/*
 * Turns the argument list into options in one pass from left to right, using small parsers that
 * report failure by returning false. The first argument that makes no sense ends the pass with an
 * error text, and the options read before it stay set, so a caller has to look at the error first.
 */
#include "app/launch_options.h"

#include <charconv>

#include "engine/application.h"
#include "platform/cloud/cloud_url.h"

namespace lumevard {
namespace {

// The whole text must be the number: "60" passes, while "60fps", " 60", "+60" and an overflowing
// value fail. On "60fps" `out` has already become 60 when false is returned.
bool ParseInt(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "450x800" gives 450 and 800, while "450x800x2" fails on the leftover
// "x2". Each side may be 64 to 8192, both included. The outputs may have changed even when this
// returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= 64 &&
         height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

// When an option is repeated, the last value wins.
ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args) {
  ParsedLaunch parsed;
  LaunchOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the value so that the loop does not read it as an option: for "--frames 60"
    // at the start, `i` goes from 0 to 1 and the loop goes on at 2. The next argument is taken
    // whatever it looks like, so "--data-dir --headless" names a folder called "--headless".
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        parsed.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // Reading goes on after this, so a bad argument later in the line still gives an error in
    // place of the help.
    if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--size") {
      const std::string* v = value("WIDTHxHEIGHT");
      if (!v) return parsed;
      if (!ParseSize(*v, o.width, o.height)) {
        parsed.error = "--size wants WIDTHxHEIGHT, for example 450x800";
        return parsed;
      }
      o.sizeGiven = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return parsed;
      o.dataDir = *v;
    } else if (a == "--cloud") {
      const std::string* v = value("an address such as http://127.0.0.1:8787");
      if (!v) return parsed;
      std::string error;
      // The address is only checked here; the text is kept as typed.
      if (!platform::ParseCloudUrl(*v, &error)) {
        parsed.error = error;
        return parsed;
      }
      o.cloudUrl = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value("a file name");
      if (!v) return parsed;
      o.screenshot = *v;
    } else if (a == "--frames") {
      const std::string* v = value("a number");
      if (!v) return parsed;
      // Zero is refused because 0 stands for no limit having been given.
      if (!ParseInt(*v, o.frames) || o.frames <= 0) {
        parsed.error = "--frames wants a positive number";
        return parsed;
      }
    } else if (a == "--until-home") {
      o.untilHome = true;
    } else {
      parsed.error = "unknown option " + a + " (see --help)";
      return parsed;
    }
  }
  return parsed;
}

std::string LaunchHelpText() {
  return "Usage: lumevard [options]\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "  --size WxH          window or surface size in pixels (default 450x800)\n"
         "  --headless          no window: draw to an off-screen surface\n"
         "  --frames N          stop after N frames\n"
         "  --screenshot FILE   save the last frame as PNG\n"
         "  --until-home        stop at the first frame of the home screen and print the\n"
         "                      milliseconds since the start (\"home <ms>\")\n"
         "  --data-dir DIR      keep the player's data in DIR\n"
         "  --cloud URL         use the cloud service at URL (default: one inside the game)\n";
}

std::filesystem::path DataFolder(const LaunchOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  return engine::Application::DefaultDataFolder();
}

}  // namespace lumevard
