#pragma once
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "engine/time.h"
#include "platform/analytics.h"
#include "presentation/custom_input_manager.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_bank.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard::screens_testing {

// The screens of a game scene as the switcher sees them: the managers it works with, ten bare
// screen objects (only home shown), the fade panel and the two popups, on a data folder of its
// own for the profile and the analytics files.
class SwitcherScene {
 public:
  explicit SwitcherScene(const std::filesystem::path& dataFolder) : folder(dataFolder) {
    engine::Input::Reset();
    engine::Prefs::Close();
    engine::Prefs::Open(folder / "prefs.txt");
    platform::Analytics::SetFolder(folder);
    scene = &driver.CreateScene("Game", false);
    engine::Object* manager = scene->CreateObject("Manager");
    manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
    themes = manager->AddComponent<ThemeHandler>();
    input = manager->AddComponent<CustomInputManager>();
    profile = manager->AddComponent<UserManager>(folder);
    settings = manager->AddComponent<SettingsManager>();
    settings->musicObj = scene->CreateObject("Music");
    settings->sfxObj = scene->CreateObject("Sound Effects");
    BuildSoundBank(*settings->musicObj, *settings->sfxObj);
    levels = manager->AddComponent<LevelManager>();
    sh = manager->AddComponent<GameScreensHandler>();
    for (int i = 0; i < kScreenTypeCount; ++i) {
      screens[static_cast<std::size_t>(i)] = scene->CreateObject("Screen " + std::to_string(i));
      screens[static_cast<std::size_t>(i)]->SetActive(i == 0);
      sh->SetScreenObject(static_cast<ScreenType>(i), screens[static_cast<std::size_t>(i)]);
    }
    sh->exitPopup = Screen(ScreenType::HOME)->CreateChild("Exit Popup");
    sh->exitPopup->SetActive(false);
    sh->playmodePopup = scene->CreateObject("Playmode Popup");
    sh->playmodePopup->SetActive(false);
    engine::Object* panel = scene->CreateObject("Fade Panel");
    sh->fadePanel = panel->AddComponent<engine::SpriteRenderer>();
    sh->fadePanel->sprite = engine::TextureFactory::Square(4);
    scene->SetActive(true);
    driver.Step();
  }
  ~SwitcherScene() {
    platform::Analytics::SetFolder({});
    engine::Input::Reset();
    engine::Time::timeScale = 1;
  }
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
  engine::HeadlessDriver driver{90, 160};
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
