#pragma once
#include <filesystem>
#include <string>

#include "board/game_data.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"

namespace profile_testing {

// One run of the game scene with the profile's managers, up to the end of its first frame, on the
// given data folder (its key-value store included).
struct GameRun {
  explicit GameRun(const std::filesystem::path& dataFolder) {
    engine::Prefs::Close();
    engine::Prefs::Open(dataFolder / "prefs.txt");
    engine::Scene& scene = runtime.CreateScene("Game", false);
    managers = scene.CreateObject("Managers");
    busyOverlay = scene.CreateObject("Busy Overlay");
    busyOverlay->SetActive(false);
    userManager = managers->AddComponent<lumevard::UserManager>(dataFolder);
    managers->AddComponent<lumevard::LevelManager>();
    userManager->socialLoadingObj = busyOverlay;
    scene.SetActive(true);
    overlayShownWhileLoading = busyOverlay->activeSelf();
    runtime.Step(1.f / 60);
  }

  engine::Runtime runtime;
  engine::Object* managers = nullptr;
  engine::Object* busyOverlay = nullptr;
  lumevard::UserManager* userManager = nullptr;
  bool overlayShownWhileLoading = false;
};

// A built-in level as the results see it: its id and its pack.
inline lumevard::GameData Level(const std::string& id, int orientation) {
  lumevard::GameData level;
  level.id = id;
  level.orientation = orientation;
  return level;
}

}  // namespace profile_testing
