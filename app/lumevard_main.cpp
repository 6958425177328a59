#include <cstdio>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/sdl_window_backend.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const lumevard::ParsedLaunch parsed = lumevard::ParseLaunchOptions(args);
  if (parsed.error) {
    std::fprintf(stderr, "lumevard: %s\n", parsed.error->c_str());
    return 2;
  }
  const lumevard::LaunchOptions& options = parsed.options;
  if (options.showHelp) {
    std::fputs(lumevard::LaunchHelpText().c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("lumevard %s\n", LUMEVARD_VERSION);
    return 0;
  }
  engine::Runtime runtime;
  runtime.maxFrames = options.frames;
  if (!options.headless) {
    auto window = engine::SdlWindowBackend::Create("Lumevard", options.width, options.height);
    if (!window) return 1;
    runtime.SetBackend(std::move(window));
  } else {
    runtime.fixedFrameTime = 1.f / 60.f;
    if (runtime.maxFrames == 0) runtime.maxFrames = 1;
  }
  runtime.CreateScene("Game");
  runtime.Run();
  return 0;
}
