#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/main_game_manager.h"
#include "editors/player/level_editor_manager.h"
#include "engine/object.h"
#include "screens/cloud_scene.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"

namespace lumevard::editor_testing {

using S = ScreenType;

// The object of that name below `in`, searched depth first; null when there is none.
inline engine::Object* FindBelow(engine::Object& in, std::string_view name) {
  for (int i = 0; i < in.childCount(); ++i) {
    engine::Object* child = in.child(i);
    if (child->name == name) return child;
    if (engine::Object* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// The game scene as the program builds it, on the editor's screen: from home through My Levels'
// create card, as a signed-in player opens it.
class EditorScene : public screens_testing::CloudScene {
 public:
  void SetUp() override {
    CloudScene::SetUp();
    StartGame(width, 800);
    SignIn();
    engine::Scene& scene = sh->object().scene();
    editor = scene.FindAll<LevelEditorManager>().front();
    board = scene.FindAll<MainGameManager>().front();
    Tap(S::HOME, "My Levels Button", 1);
    ASSERT_TRUE(screens_testing::StepUntil(run->driver, [&] { return !levels->myLevelsLoading->activeSelf(); }));
    run->driver.Step(60);
    OpenEditor();
  }
  // A tap on the create card, which My Levels shows first.
  void OpenEditor() {
    run->driver.Tap({0, levels->myLevelsScroll->transform().position().y});
    run->driver.Step(60);
    ASSERT_TRUE(Screen(S::LEVEL_EDITOR)->activeSelf());
  }

  int width = 450;  // the phone's, in pixels, 800 high
  engine::Object* Screen(S screen) { return sh->ScreenObject(screen); }
  // Taps the button of that name on the screen and lets `frames` pass.
  void Tap(S screen, std::string_view name, int frames = 10) {
    engine::Object* button = FindBelow(*Screen(screen), name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    run->driver.Tap(button->transform().position().xy());
    run->driver.Step(frames);
  }
  void TapCell(int row, int column) {
    run->driver.Tap(editor->circleObjs[static_cast<std::size_t>(row * editor->gd->column + column)]->transform().position().xy());
    run->driver.Step();
  }
  // The dot tool's colour stepped to code `code` (1 to 5), then the cells tapped.
  void PlaceDots(int code, std::initializer_list<std::pair<int, int>> cells) {
    if (editor->currentEditButtonType != LevelEditorManager::EditButtonType::CIRCLE) Tap(S::LEVEL_EDITOR, "Dot Button");
    while (editor->currentColorCode != code) Tap(S::LEVEL_EDITOR, "Dot Button");
    for (const auto& [r, c] : cells) TapCell(r, c);
  }
  // Which of the editor's popups show.
  std::vector<int> ShownPopups() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < editor->warningPopups.size(); ++i)
      if (editor->warningPopups[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // The labels of the editor's reports so far, in order.
  std::vector<std::string> ReportedLabels() const {
    std::ifstream file(dir / "analytics-1.jsonl");
    std::vector<std::string> labels;
    for (std::string line; std::getline(file, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event.value("category", "") == "Level Editor") labels.push_back(event.value("label", ""));
    }
    return labels;
  }
  void ClosePopup(int index) {
    engine::Object* ok = FindBelow(*editor->warningPopups[static_cast<std::size_t>(index)], "OK Button");
    run->driver.Tap(ok->transform().position().xy());
    run->driver.Step(40);
  }

  LevelEditorManager* editor = nullptr;
  MainGameManager* board = nullptr;
};

}  // namespace lumevard::editor_testing
