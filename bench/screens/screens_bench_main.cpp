// The level screen while a finger flings the linear pack's carousel from its first card to its
// last and back, headless at 720 × 1280 and 1080 × 1920 in the real game scene on a fresh data
// folder: the median and 99th percentile of the update time, the draw time and the draw's CPU time
// per frame. Then the real
// game in a window at rest (window_at_rest.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/percentile.h"
#include "bench/screens/window_at_rest.h"
#include "bench/support/short_run.h"
#include "app/game_scene.h"
#include "app/home_screen_probe.h"
#include "board/level_list_file.h"
#include "engine/assets_path.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/loader_scene_builder.h"

namespace {

constexpr int kFlingFrames = 4, kCoastFrames = 8;
const int kRounds = bench_support::Repeats(3, 1);

lumevard::GameScreensHandler* Switcher(engine::Runtime& runtime) {
  for (engine::Scene* scene : runtime.scenes()) {
    if (!scene->active()) continue;
    if (auto found = scene->FindAll<lumevard::GameScreensHandler>(); !found.empty()) return found.front();
  }
  return nullptr;
}

struct Timings {
  std::vector<double> update, draw, drawCpu;
  void Add(const engine::Runtime& runtime) {
    update.push_back(runtime.lastFrameTimings().updateSeconds * 1000.0);
    draw.push_back(runtime.lastFrameTimings().drawSeconds * 1000.0);
    drawCpu.push_back(runtime.lastFrameTimings().drawCpuSeconds * 1000.0);
  }
};

// Quick flings of a card and a half each, every frame timed, until the row reaches the far end.
int FlingToEnd(engine::HeadlessDriver& driver, lumevard::CustomScroll& scroll, float direction, float reach,
               Timings& timings) {
  const int last = scroll.CardCount() - 1;
  const int target = direction < 0 ? last : 0;
  const float y = scroll.transform().position().y;
  int flings = 0;
  while (scroll.GetCurrentIndex() != target && flings < 4 * last) {
    const engine::Vector2 from{-direction * reach * 0.5f, y};
    driver.TouchDown(from);
    driver.Step();
    timings.Add(driver.runtime());
    for (int i = 1; i <= kFlingFrames; ++i) {
      const float t = static_cast<float>(i) / kFlingFrames;
      driver.TouchMove(from + engine::Vector2{direction * reach * t, 0});
      driver.Step();
      timings.Add(driver.runtime());
    }
    driver.TouchUp(from + engine::Vector2{direction * reach, 0});
    for (int i = 0; i < kCoastFrames; ++i) {
      driver.Step();
      timings.Add(driver.runtime());
    }
    ++flings;
  }
  return flings;
}

// The fling at one size; false when the game did not reach its home screen.
bool ReportFling(int width, int height) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "lumevard_bench_screens";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Input::Reset();
  engine::Prefs::Open(data / "prefs.txt");
  platform::Analytics::SetFolder(data);
  {
    engine::HeadlessDriver driver{width, height};
    lumevard::LevelListReading levels =
        lumevard::ReadLevelListFile(lumevard::LevelListFilePath(engine::AssetsFolder()));
    lumevard::BuildLoaderScene(driver.CreateScene("Loader"),
                               lumevard::GameSceneBuildSteps(std::move(levels.levels), data));
    bool home = false;
    for (int i = 0; i < 300 && !home; ++i) {
      driver.Step();
      home = lumevard::HomeScreenReached(driver.runtime());
    }
    lumevard::GameScreensHandler* screens = Switcher(driver.runtime());
    if (!home || screens == nullptr) {
      std::printf("the game did not reach its home screen\n");
      return false;
    }
    lumevard::LevelManager* browser = screens->levelMan;
    browser->LevelTypeSelected(0);
    screens->ChangeScreen(lumevard::ScreenType::HOME, lumevard::ScreenType::LEVEL);
    driver.Step(90);
    lumevard::CustomScroll& scroll = *browser->linearScroll;
    const float pitch = static_cast<float>(browser->shapeWidth + browser->widthOffset) * 0.01f;
    Timings timings;
    int flings = 0;
    for (int round = 0; round < kRounds; ++round) {
      flings += FlingToEnd(driver, scroll, -1, pitch * 1.5f, timings);
      flings += FlingToEnd(driver, scroll, 1, pitch * 1.5f, timings);
    }
    std::printf("linear carousel of %d levels, %dx%d headless, %d flings end to end and back %d times, %zu frames\n",
                scroll.CardCount(), width, height, flings, kRounds, timings.update.size());
    bench_support::ReportMillis("update per frame  ", timings.update);
    bench_support::ReportMillis("draw per frame    ", timings.draw);
    bench_support::ReportMillis("draw CPU per frame", timings.drawCpu);
  }
  platform::Analytics::SetFolder({});
  engine::Prefs::Close();
  engine::Input::Reset();
  engine::Log::SetEnabled(true);
  std::filesystem::remove_all(data);
  return true;
}

}  // namespace

int main() {
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}})
    if (!ReportFling(width, height)) return 1;
  return bench_screens::ReportWindowAtRest(bench_support::ShortRun()) ? 0 : 1;
}
