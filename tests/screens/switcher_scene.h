#pragma once
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "game_scene_run.h"
#include "presentation/custom_input_manager.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard::screens_testing {

// The game scene as the program builds it, on the home screen, seen as the switcher sees it: the
// managers it works with, its ten screens, the fade panel and the popups, on a data folder of its
// own for the profile and the analytics files.
class SwitcherScene {
 public:
  explicit SwitcherScene(const std::filesystem::path& dataFolder) : folder(dataFolder), run(dataFolder) {
    if (!run.StepUntilHome()) ADD_FAILURE() << "the home screen did not come";
    sh = run.switcher();
    scene = &sh->object().scene();
    themes = sh->GetComponent<ThemeHandler>();
    input = sh->GetComponent<CustomInputManager>();
    profile = sh->GetComponent<UserManager>();
    settings = sh->GetComponent<SettingsManager>();
    levels = sh->GetComponent<LevelManager>();
    for (int i = 0; i < kScreenTypeCount; ++i) screens[static_cast<std::size_t>(i)] = sh->ScreenObject(static_cast<ScreenType>(i));
  }
  ~SwitcherScene() { engine::Time::timeScale = 1; }
  SwitcherScene(const SwitcherScene&) = delete;
  SwitcherScene& operator=(const SwitcherScene&) = delete;

  engine::Object* Screen(ScreenType type) const { return screens[static_cast<std::size_t>(type)]; }
  // Only `type` shown, every screen at the origin, input on, nothing running.
  void ShowOnly(ScreenType type) {
    for (int i = 0; i < kScreenTypeCount; ++i) {
      screens[static_cast<std::size_t>(i)]->transform().SetPosition({0, 0, 0});
      screens[static_cast<std::size_t>(i)]->SetActive(i == static_cast<int>(type));
    }
    input->allowInput = true;
  }
  bool inputAllowed() const { return input->allowInput; }
  bool panelShown() const { return sh->fadePanel->object().activeSelf(); }
  float panelAlpha() const { return sh->fadePanel->color.a; }
  // Frames until no transition runs; the number of frames it took.
  int Settle(int maxFrames = 200) {
    int frames = 0;
    while (sh->IsTransitionRunning() && frames < maxFrames) {
      driver.Step();
      ++frames;
    }
    return frames;
  }

  // The screens reported to one analytics service, in order.
  std::vector<std::string> Reported(const char* file) const {
    std::vector<std::string> names;
    std::ifstream in(folder / file);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json report = nlohmann::json::parse(line);
      if (report.contains("screen")) names.push_back(report.at("screen"));
    }
    return names;
  }

  std::filesystem::path folder;
  GameSceneRun run;
  engine::HeadlessDriver& driver = run.driver;
  engine::Scene* scene = nullptr;
  ThemeHandler* themes = nullptr;
  CustomInputManager* input = nullptr;
  UserManager* profile = nullptr;
  SettingsManager* settings = nullptr;
  LevelManager* levels = nullptr;
  GameScreensHandler* sh = nullptr;
  std::array<engine::Object*, kScreenTypeCount> screens{};
};

}  // namespace lumevard::screens_testing
