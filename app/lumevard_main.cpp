#include <cstdio>
#include <string>
#include <vector>

#include "app/game_cloud.h"
#include "app/game_scene.h"
#include "app/launch_options.h"
#include "board/level_list_file.h"
#include "engine/application.h"
#include "engine/assets_path.h"
#include "engine/audio_output.h"
#include "engine/camera.h"
#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/png_writer.h"
#include "engine/sdl/sdl_mixer_output.h"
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
  // Progress is kept by position in the level list, so the game does not start on a bad one.
  lumevard::LevelListReading levels = lumevard::ReadLevelListFile(lumevard::LevelListFilePath(engine::AssetsFolder()));
  if (!levels.error.empty()) {
    std::fprintf(stderr, "lumevard: %s\n", levels.error.c_str());
    return 1;
  }
  engine::Application::SetPersistentDataPath(lumevard::DataFolder(options));
  lumevard::GameCloud cloud(options.cloudUrl, engine::Application::persistentDataPath());
  engine::Runtime runtime;
  runtime.maxFrames = options.frames;
  if (options.headless) {
    runtime.SetBackend(std::make_unique<engine::HeadlessBackend>(options.width, options.height));
    runtime.fixedFrameTime = 1.f / 60.f;
    if (runtime.maxFrames == 0) runtime.maxFrames = 1;
  } else {
    auto window = engine::SdlWindowBackend::Create("Lumevard", {options.width, options.height}, !options.sizeGiven);
    if (!window) return 1;
    runtime.SetBackend(std::move(window));
    if (auto mixer = engine::SdlMixerOutput::Open()) engine::AudioOutput::Install(std::move(mixer));
    engine::Application::SetOpenUrlsForReal(true);
  }
  engine::Scene& scene = runtime.CreateScene("Game");
  scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  lumevard::AssembleGameScene(scene, std::move(levels.levels));
  runtime.Run();
  if (!options.screenshot.empty()) {
    const engine::Canvas* frame = runtime.backend()->canvas();
    if (!frame || !engine::WritePng(*frame, options.screenshot)) return 1;
  }
  return 0;
}
