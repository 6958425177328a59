#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_container.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "screens/theme_list_builder.h"

namespace lumevard {

// A game scene as far as themes go: the manager object with the built-in presets, the theme
// handler, the touch dispatcher and the theme screen's list; with a data folder also the player's
// profile and the level browser, whose start-up applies the theme kept on the device. Built
// inactive and started by Start(), as the loader starts the game scene.
class ThemeScene {
 public:
  explicit ThemeScene(const std::filesystem::path& dataFolder = {}) {
    engine::Input::Reset();
    if (!dataFolder.empty()) {
      engine::Prefs::Close();
      engine::Prefs::Open(dataFolder / "prefs.txt");
    }
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    manager = scene.CreateObject("Manager");
    container = manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
    themes = manager->AddComponent<ThemeHandler>();
    input = manager->AddComponent<CustomInputManager>();
    if (!dataFolder.empty()) {
      profile = manager->AddComponent<UserManager>(dataFolder);
      manager->AddComponent<LevelManager>();
    }
    rowsProblem = BuildThemeList(*scene.CreateObject("Theme List"), *themes);
    scroller = dynamic_cast<SimpleScroller*>(themes->themeScroller);
  }
  ~ThemeScene() { engine::Input::Reset(); }
  ThemeScene(const ThemeScene&) = delete;
  ThemeScene& operator=(const ThemeScene&) = delete;

  void Start() {
    scene.SetActive(true);
    driver.Step();
  }

  engine::Object* Row(int presetIndex) const { return scroller->content->child(presetIndex); }
  bool Selected(int presetIndex) const { return Mark(presetIndex, 0) == themes->toggleSprites[1]; }
  bool Owned(int presetIndex) const { return Mark(presetIndex, 1) == themes->previewAndTickSprites[1]; }
  // A row's click as the scene delivers it, for any id: the list has just seen a touch begin on
  // it, so it counts the click as a tap.
  void Choose(std::string_view id) {
    scroller->touchStartTime = static_cast<float>(engine::Time::time);
    scroller->contentPosDiff = scroller->content->transform().localPosition.y;
    themes->ThemeButtonPressed(id);
  }
  // A tap on the row, through the touch dispatcher.
  void TapRow(int presetIndex) { driver.Tap(Row(presetIndex)->transform().position().xy()); }

  engine::HeadlessDriver driver{360, 640};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* manager = nullptr;
  ThemeContainer* container = nullptr;
  ThemeHandler* themes = nullptr;
  CustomInputManager* input = nullptr;
  UserManager* profile = nullptr;
  SimpleScroller* scroller = nullptr;
  std::string rowsProblem;

 private:
  engine::SpritePtr Mark(int presetIndex, int child) const {
    return Row(presetIndex)->child(child)->GetComponent<engine::SpriteRenderer>()->sprite;
  }
};

}  // namespace lumevard
