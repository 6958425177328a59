/*
 * Carries the game from its command line to its exit status: 2 for bad arguments, 1 for a failure
 * after that, 0 otherwise. Help and version leave before anything is opened. Then the data folder
 * is settled, since the log, preferences, analytics and cloud all keep their files there, and the
 * backend and loader scene follow before frames run. The runtime is declared after the cloud and
 * so is torn down before it.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_cloud.h"
#include "app/game_scene.h"
#include "app/home_screen_probe.h"
#include "app/launch_options.h"
#include "board/level_list_file.h"
#include "engine/application.h"
#include "engine/assets_path.h"
#include "engine/audio_output.h"
#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/sdl/png_writer.h"
#include "engine/sdl/sdl_mixer_output.h"
#include "engine/sdl/sdl_window_backend.h"
#include "platform/analytics.h"
#include "screens/loader_scene_builder.h"

namespace {

// Frames the game may take to reach its home screen before --until-home gives up.
constexpr int kHomeScreenFrameLimit = 1800;
// The game switches its log off; its warnings and errors are kept in the data folder.
constexpr std::uintmax_t kLogFileBytes = 256 * 1024;

// Runs frames until the home screen is ready and prints how long that took; false when it never
// came.
bool RunUntilHomeScreen(engine::Runtime& runtime, std::chrono::steady_clock::time_point start) {
  // A headless run has set 1/60 s already; otherwise the same step is the fallback when no fixed
  // time is set.
  const float frameTime = runtime.fixedFrameTime > 0 ? runtime.fixedFrameTime : 1.f / 60.f;
  // The limit counts frames, not time: at 1/60 s each, 1800 frames are 30 seconds of game time,
  // however long they really take. A request to quit ends the wait too.
  for (int frame = 0; frame < kHomeScreenFrameLimit && !runtime.quitRequested(); ++frame) {
    runtime.Step(frameTime);
    if (lumevard::HomeScreenReached(runtime)) {
      const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
      std::printf("home %.1f\n", elapsed.count());
      std::fflush(stdout);
      return true;
    }
  }
  std::fprintf(stderr, "lumevard: the home screen did not come within %d frames\n", kHomeScreenFrameLimit);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before any other work, so the time printed for --until-home includes reading the options
  // and levels and building the scenes.
  const auto start = std::chrono::steady_clock::now();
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
  const std::filesystem::path& dataFolder = engine::Application::persistentDataPath();
  std::error_code folderError;
  // Given an error code, this reports a failure without throwing a filesystem exception, and
  // start-up goes on. It comes before the calls below that are handed paths in this folder.
  std::filesystem::create_directories(dataFolder, folderError);
  engine::Log::KeepWarningsIn(dataFolder / "lumevard.log", kLogFileBytes);
  engine::Prefs::Open(dataFolder / "prefs.txt");
  platform::Analytics::SetFolder(dataFolder);
  lumevard::GameCloud cloud(options.cloudUrl, engine::Application::persistentDataPath());
  engine::Runtime runtime;
  runtime.maxFrames = options.frames;
  if (options.headless) {
    runtime.SetBackend(std::make_unique<engine::HeadlessBackend>(options.width, options.height));
    runtime.fixedFrameTime = 1.f / 60.f;
    // There is no window to close here, so a plain headless run stops after one frame. "--frames
    // 10" keeps its 10, and --until-home keeps 0 because its own loop has a limit.
    if (runtime.maxFrames == 0 && !options.untilHome) runtime.maxFrames = 1;
  } else {
    // The last argument is true when no --size was given: only the default size may shrink to fit
    // the desktop.
    auto window = engine::SdlWindowBackend::Create("Lumevard", {options.width, options.height}, !options.sizeGiven);
    if (!window) return 1;
    runtime.SetBackend(std::move(window));
    // Sound is optional: without a mixer the game runs on, whereas a missing window ends it.
    if (auto mixer = engine::SdlMixerOutput::Open()) engine::AudioOutput::Install(std::move(mixer));
    engine::Application::SetOpenUrlsForReal(true);
  }
  // This hands the loader a list of steps to run later, and moves the levels into it, so
  // `levels.levels` must not be used afterwards.
  lumevard::BuildLoaderScene(runtime.CreateScene("Loader"), lumevard::GameSceneBuildSteps(std::move(levels.levels), dataFolder));
  if (options.untilHome) {
    if (!RunUntilHomeScreen(runtime, start)) return 1;
  } else {
    runtime.Run();
  }
  if (!options.screenshot.empty()) {
    // The canvas holds the last frame drawn, which after --until-home is the first one with the
    // home screen ready. A backend that gives no canvas makes the run fail with status 1.
    const engine::Canvas* frame = runtime.backend()->canvas();
    if (!frame || !engine::WritePng(*frame, options.screenshot)) return 1;
  }
  return 0;
}
