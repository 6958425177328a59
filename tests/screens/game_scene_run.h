#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "app/home_screen_probe.h"
#include "board/level_list_file.h"
#include "engine/assets_path.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/loader_scene_builder.h"

namespace lumevard::screens_testing {

// The game as the program starts it, on the headless driver: the loader scene, which builds the
// game scene with the shipped levels and the player's data in `dataFolder`.
class GameSceneRun {
 public:
  explicit GameSceneRun(const std::filesystem::path& dataFolder, int width = 360, int height = 640,
                        float frameTime = engine::HeadlessDriver::kFrameTime)
      : analytics(dataFolder), driver(width, height, frameTime) {
    engine::Input::Reset();
    engine::Prefs::Close();
    engine::Prefs::Open(dataFolder / "prefs.txt");
    LevelListReading levels = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder()));
    loader = &driver.CreateScene("Loader");
    BuildLoaderScene(*loader, GameSceneBuildSteps(std::move(levels.levels), dataFolder));
  }
  ~GameSceneRun() {
    engine::Input::Reset();
    engine::Log::SetEnabled(true);  // the game's presets switch it off
  }
  GameSceneRun(const GameSceneRun&) = delete;
  GameSceneRun& operator=(const GameSceneRun&) = delete;

  // Frames until the home screen is ready; false when it did not come within `maxFrames`.
  bool StepUntilHome(int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      driver.Step();
      if (HomeScreenReached(driver.runtime())) return true;
    }
    return false;
  }

  // The game scene's switcher, once the game scene runs.
  GameScreensHandler* switcher() {
    for (engine::Scene* scene : driver.runtime().scenes()) {
      if (!scene->active()) continue;
      if (auto found = scene->FindAll<GameScreensHandler>(); !found.empty()) return found.front();
    }
    return nullptr;
  }

  // The analytics services report into the data folder until the game scene has ended, as when
  // the program quits.
  struct AnalyticsFolder {
    explicit AnalyticsFolder(const std::filesystem::path& folder) { platform::Analytics::SetFolder(folder); }
    ~AnalyticsFolder() { platform::Analytics::SetFolder({}); }
    AnalyticsFolder(const AnalyticsFolder&) = delete;
    AnalyticsFolder& operator=(const AnalyticsFolder&) = delete;
  } analytics;
  engine::HeadlessDriver driver;
  engine::Scene* loader = nullptr;
};

}  // namespace lumevard::screens_testing
