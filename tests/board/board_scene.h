#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "board/circle_element.h"
#include "board/game_data.h"
#include "board/level_text.h"
#include "board/main_game_manager.h"
#include "engine/audio_output.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_input_manager.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_bank.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "support/temp_dir.h"

namespace lumevard::board_test {

// A level from the level text form, with an id.
inline std::shared_ptr<GameData> Level(const std::string& text, const std::string& id = "L") {
  auto level = std::make_shared<GameData>();
  ReadLevelText(text, *level);
  level->id = id;
  return level;
}

// The game scene as the loader builds it, on the headless backend, holding the built-in levels
// given; with `withProfile` also the player's profile in a folder of its own (without one the
// scene has none, as the program run without a data folder). The sounds go to a silent output
// that notes them. Built inactive; Start() starts it as the loader would.
class BoardScene {
 public:
  explicit BoardScene(std::vector<std::shared_ptr<GameData>> levels, int width = 720, int height = 1280,
                      bool withProfile = false)
      : driver(width, height) {
    engine::Input::Reset();
    engine::Random::InitState(7);
    engine::Prefs::Close();
    engine::Prefs::Open(dir / "prefs.txt");
    auto output = std::make_unique<engine::SilentAudioOutput>();
    sounds = output.get();
    engine::AudioOutput::Install(std::move(output));

    for (engine::SceneBuildStep& step :
         GameSceneBuildSteps(std::move(levels), withProfile ? dir.path() : std::filesystem::path{}))
      step(scene);
    manager = scene.Find("Manager");
    input = manager->GetComponent<CustomInputManager>();
    themes = manager->GetComponent<ThemeHandler>();
    profile = manager->GetComponent<UserManager>();
    settings = manager->GetComponent<SettingsManager>();
    screens = manager->GetComponent<GameScreensHandler>();
    board = manager->GetComponent<MainGameManager>();
  }
  BoardScene(const BoardScene&) = delete;
  BoardScene& operator=(const BoardScene&) = delete;

  // The scene runs with the game screen shown, as the level list's fade to it leaves it.
  void Start() {
    scene.SetActive(true);
    screens->ScreenObject(ScreenType::HOME)->SetActive(false);
    screens->ScreenObject(ScreenType::GAME)->SetActive(true);
    driver.Step();
    soundsAtStart = sounds->played().size();
  }

  // Opens a built-in level as the level list does, in the player's current theme.
  bool Open(int level, int themeIndex = -1) {
    board->SetIsWeeklyLevel(false);
    board->SetIsExploreLevel(false);
    board->SetIsStartLayoutScreen(false, nullptr);
    board->SetIsCustomShapePlayScreen(false, nullptr);
    board->SetIsFavoriteLevel(false, nullptr);
    board->SetPromoTheme(themeIndex, false);
    return board->GenerateLevel(level, false, false);
  }

  CircleElement* Cell(int gridRow, int gridColumn) const {
    return board->circleObjs[static_cast<std::size_t>(gridRow * board->column + gridColumn)];
  }
  // The codes the playing field shows, row-major over the level's cells.
  std::vector<int> LevelCodes() const {
    std::vector<int> codes;
    for (int r = 1; r < board->row - 1; ++r)
      for (int c = 1; c < board->column - 1; ++c) codes.push_back(Cell(r, c)->colorCode);
    return codes;
  }
  engine::Vector2 CellWorld(int gridRow, int gridColumn) const {
    return Cell(gridRow, gridColumn)->transform().position().xy();
  }

  // Drags the line through the grid cell along a row or a column by `places` (negative: towards
  // its head), past the six frames the board waits before it decides, and lets go.
  void DragLine(GridCell cell, MoveDirection direction, int places) {
    const bool row = direction == MoveDirection::X;
    // World y grows upwards, the grid's rows downwards.
    const engine::Vector2 unit = row ? engine::Vector2{1, 0} : engine::Vector2{0, -1};
    const float place = row ? board->moveLimitX : board->moveLimitY;
    const float sign = places < 0 ? -1.f : 1.f;
    const engine::Vector2 from = CellWorld(cell.row, cell.column);
    driver.TouchDown(from);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
      driver.TouchMove(from + unit * (sign * 0.01f * static_cast<float>(i)));
      driver.Step();
    }
    const engine::Vector2 at = from + unit * (sign * 0.06f);
    const float distance = place * static_cast<float>(places);
    for (int i = 1; i <= 12; ++i) {
      driver.TouchMove(at + unit * (distance * static_cast<float>(i) / 12));
      driver.Step();
    }
    driver.TouchUp(at + unit * distance);
    driver.Step(12);  // the release: input off until it ends
  }

  // The names of the sounds played since the start (the music aside), in order.
  std::vector<std::string> PlayedSounds() const {
    std::vector<std::string> names;
    for (std::size_t i = soundsAtStart; i < sounds->played().size(); ++i) names.push_back(sounds->played()[i].clip);
    return names;
  }
  static std::string SoundName(int effectIndex) { return std::string(SoundClipName(*SoundBankClip(effectIndex))); }

  // Runs last, after the scene is gone.
  struct Cleanup {
    ~Cleanup() {
      engine::AudioOutput::Install(nullptr);
      engine::Prefs::Close();
      engine::Input::Reset();
      engine::Log::SetEnabled(true);  // the game's presets switch it off
    }
  } cleanup;
  testing_support::TempDir dir;
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::SilentAudioOutput* sounds = nullptr;
  std::size_t soundsAtStart = 0;
  engine::Object* manager = nullptr;
  CustomInputManager* input = nullptr;
  ThemeHandler* themes = nullptr;
  UserManager* profile = nullptr;
  SettingsManager* settings = nullptr;
  GameScreensHandler* screens = nullptr;
  MainGameManager* board = nullptr;
};

}  // namespace lumevard::board_test
