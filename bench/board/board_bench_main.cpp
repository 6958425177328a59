// The game screen while a finger drags a row to and fro, headless at 720 × 1280: a 7 × 6 linear
// board and a 5 × 5 diagonal one, from the real game scene. Prints the median and 99th percentile
// of the update and the draw time per frame, then the cost of building the largest built-in level.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/percentile.h"
#include "bench/support/short_run.h"
#include "app/game_scene.h"
#include "board/circle_element.h"
#include "board/level_list_file.h"
#include "board/level_text.h"
#include "board/main_game_manager.h"
#include "engine/assets_path.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "screens/game_screens_handler.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280, kWarmUp = 120;
const int kFrames = bench_support::Repeats(600, 20), kBuilds = bench_support::Repeats(200, 3);

std::shared_ptr<lumevard::GameData> Level(const char* text) {
  auto level = std::make_shared<lumevard::GameData>();
  lumevard::ReadLevelText(text, *level);
  level->id = "bench";
  return level;
}

// The game scene with the given levels, built as the loader builds it, and the board manager
// that plays them.
struct Game {
  explicit Game(std::vector<std::shared_ptr<lumevard::GameData>> levels) {
    engine::Scene& scene = driver.CreateScene("Game", false);
    for (engine::SceneBuildStep& step : lumevard::GameSceneBuildSteps(std::move(levels), {})) step(scene);
    engine::Object* manager = scene.Find("Manager");
    board = manager->GetComponent<lumevard::MainGameManager>();
    scene.SetActive(true);
    // The game screen shown alone, as the level list's fade to it leaves it.
    auto* screens = manager->GetComponent<lumevard::GameScreensHandler>();
    screens->ScreenObject(lumevard::ScreenType::HOME)->SetActive(false);
    screens->ScreenObject(lumevard::ScreenType::GAME)->SetActive(true);
    driver.Step();
  }
  bool Open(int level) {
    board->SetPromoTheme(-1, false);
    return board->GenerateLevel(level, false, false);
  }
  engine::HeadlessDriver driver{kWidth, kHeight};
  lumevard::MainGameManager* board = nullptr;
};

// Holds a dot of the board's middle row and swings the finger a step and a half either way, so
// the row wraps on every swing.
void DragToAndFro(const char* name, const char* levelText) {
  Game game({Level(levelText)});
  if (!game.Open(0)) return;
  game.driver.Step(kWarmUp);  // the silhouette's entry is over
  const int middle = game.board->row / 2;
  const engine::Vector2 from =
      game.board->circleObjs[static_cast<std::size_t>(middle * game.board->column + 1)]->transform().position().xy();
  const float reach = 1.5f * game.board->moveLimitX;
  game.driver.TouchDown(from);
  game.driver.Step();
  std::vector<double> update, draw;
  for (int i = 1; i <= kFrames + 6; ++i) {
    const float swing = std::sin(static_cast<float>(i) * 0.05f) * reach;
    game.driver.TouchMove(from + engine::Vector2{0.01f + swing, 0});
    game.driver.Step();
    if (i <= 6) continue;  // the direction is being read
    update.push_back(game.driver.runtime().lastFrameTimings().updateSeconds * 1000.0);
    draw.push_back(game.driver.runtime().lastFrameTimings().drawSeconds * 1000.0);
  }
  std::printf("%s, %dx%d headless, %d frames dragging a line of %zu cells\n", name, kWidth, kHeight, kFrames,
              game.board->tempSequence.size());
  bench_support::ReportMillis("update per frame", update);
  bench_support::ReportMillis("draw per frame  ", draw);
}

void BuildLargestLevel() {
  lumevard::LevelListReading reading = lumevard::ReadLevelListFile(lumevard::LevelListFilePath(engine::AssetsFolder()));
  if (!reading.error.empty() || reading.levels.empty()) {
    std::printf("no built-in levels: %s\n", reading.error.c_str());
    return;
  }
  const auto size = [](const std::shared_ptr<lumevard::GameData>& level) {
    return std::pair{level->row * level->column, level->lines.size()};
  };
  const auto largest = std::max_element(reading.levels.begin(), reading.levels.end(),
                                        [&](const auto& a, const auto& b) { return size(a) < size(b); });
  const int index = static_cast<int>(largest - reading.levels.begin());
  const std::string id = (*largest)->id;
  const std::string shape = std::to_string((*largest)->row) + "x" + std::to_string((*largest)->column);
  const std::size_t lines = (*largest)->lines.size();
  Game game(std::move(reading.levels));
  if (!game.Open(index)) {  // the pools grow once
    std::printf("the largest built-in level %s was refused\n", id.c_str());
    return;
  }
  std::vector<double> builds;
  for (int i = 0; i < kBuilds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    game.Open(index);
    builds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("GenerateLevel of the largest built-in level (%s, %s, %zu lines), %d builds\n", id.c_str(),
              shape.c_str(), lines, kBuilds);
  bench_support::ReportMillis("per build", builds);
}

}  // namespace

int main() {
  DragToAndFro("linear 7x6", "0|7x6|123456234561345612456123561234612345123456|1_2:0|"
                             "123456234561345612456123561234612345123456");
  DragToAndFro("diagonal 5x5", "1|5x5|1234523451345124512310305|1_2:0|1234523451345124512310305");
  BuildLargestLevel();
  engine::Log::SetEnabled(true);
  return 0;
}
