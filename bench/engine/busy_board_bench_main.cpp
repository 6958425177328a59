// The busiest board the game draws, headless at 720 × 1280 and 1080 × 1920: a full-screen
// background, 81 dots with shadows, 100 lines and 40 texts, with one row sliding and the clock text
// changing every frame. Prints the median and 99th percentile of the update time, the draw time and
// the draw's CPU time per frame over 600 frames at each size.
// `--screenshot FILE` also saves the last frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/percentile.h"
#include "bench/support/short_run.h"
#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/line_renderer.h"
#include "engine/random.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "engine/time.h"

namespace {

using engine::Color;
using engine::Vector3;

// These frames run before timing starts, so one-time work in the first frames stays out of the
// figures.
constexpr int kWarmUp = 10;
const int kFrames = bench_support::Repeats(600, 20);
// Odd, so that there is a middle row (index 4) to slide and a dot at the exact centre.
constexpr int kSide = 9;
constexpr float kPitch = 0.56f;

// Slides the middle row back and forth and runs the clock, as a drag and a level do.
class BoardMotion : public engine::Behaviour {
 public:
  // Borrowed transforms, in column order from left to right, because Update derives each position
  // from the index.
  std::vector<engine::Transform*> row;
  engine::TextMesh* clock = nullptr;

 protected:
  // clock must be set before the first frame; BuildBoard does that with its first text.
  void Update() override {
    // Swings between -0.56 and 0.56, one cell to either side, so the end dots cross the mask's
    // edge.
    const float shift = std::sin(static_cast<float>(engine::Time::time) * 2.f) * kPitch;
    // Positions are computed afresh from the index rather than added up, so no rounding error
    // builds up over the frames.
    for (std::size_t i = 0; i < row.size(); ++i)
      row[i]->localPosition.x = (static_cast<float>(i) - (kSide - 1) * 0.5f) * kPitch + shift;
    // At 75.3 seconds tenths is 753, which gives 753 / 600 = 1 minute, 75 % 60 = 15 seconds and 3
    // tenths. The parts are separated by hair spaces, three bytes each in UTF-8.
    const int tenths = static_cast<int>(engine::Time::time * 10);
    char text[64];
    std::snprintf(text, sizeof text, "%02d\u200A:\u200A%02d\u200A.\u200A%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    clock->text = text;
  }
};

// Builds the whole scene in an order that matters: the dots come before the lines, which pick
// their ends among them, and the motion component comes before the row and the clock it is given.
engine::Object* BuildBoard(engine::Scene& scene) {
  scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  auto* background = scene.CreateObject("Background")->AddComponent<engine::SpriteRenderer>();
  background->sprite = engine::TextureFactory::Gradient(4, 256, Color::Hex(0x1d2b53), Color::Hex(0x7e2553));
  background->transform().localScale = {200, 4.f, 1};
  // The sorting orders put the background (-10) behind the lines (-2) and those behind the dots
  // (3).
  background->sortingOrder = -10;

  const Color palette[] = {Color::Hex(0xff004d), Color::Hex(0xffa300), Color::Hex(0xffec27), Color::Hex(0x00e436),
                           Color::Hex(0x29adff), Color::Hex(0x83769c), Color::Hex(0xff77a8)};
  engine::Object* board = scene.CreateObject("Board");
  board->transform().localPosition = {0, 0.4f, 0};
  auto* motion = board->AddComponent<BoardMotion>();
  // The sliding row is cut at the board's edge, as the game's mask does.
  engine::Object* mask = board->CreateChild("Mask");
  // The board's side is 9 × 0.56 = 5.04, so the 10-pixel square is scaled by 50.4.
  mask->transform().localScale = {kSide * kPitch * 10, kSide * kPitch * 10, 1};
  mask->AddComponent<engine::SpriteMask>()->sprite = engine::TextureFactory::Square(10);
  std::vector<engine::Vector2> dots;
  // The fixed seed gives the same colours and lines at both sizes and in each run, so that timings
  // can be compared.
  engine::Random::InitState(7);
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      engine::Object* cell = board->CreateChild("Circle " + std::to_string(r) + "_" + std::to_string(c));
      // Centred on the board, with row 0 at the top: cell 0,0 lies at (-2.24, 2.24) and cell 4,4
      // at (0, 0).
      const engine::Vector2 at{(c - (kSide - 1) * 0.5f) * kPitch, ((kSide - 1) * 0.5f - r) * kPitch};
      cell->transform().localPosition = {at.x, at.y, 0};
      auto* dot = cell->AddComponent<engine::SpriteRenderer>();
      dot->sprite = engine::TextureFactory::Circle(48);
      // The palette has 7 entries, so this relies on Range leaving out its upper bound.
      dot->color = palette[engine::Random::Range(0, 7)];
      dot->sortingOrder = 3;
      dot->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
      // A child of the cell, so the shadow slides along with its dot without being in the row
      // itself.
      auto* shadow = cell->CreateChild("Shadow")->AddComponent<engine::SpriteRenderer>();
      shadow->sprite = engine::TextureFactory::SoftShadow(60, 12);
      shadow->color = Color::Hex(0x000000, 0.45f);
      shadow->transform().localPosition = {0.03f, -0.05f, 0};
      // Masked like the dot, or the shadow would stay visible after its dot had slid past the
      // edge.
      shadow->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
      if (r == kSide / 2) motion->row.push_back(&cell->transform());
      dots.push_back(at);
    }

  // All 100 lines share this one material.
  auto material = std::make_shared<engine::Material>();
  material->mainTexture = engine::TextureFactory::RoundedRect(64, 16, 8)->texture;
  for (int i = 0; i < 100; ++i) {
    // 81 is kSide × kSide, the size of dots, and has to follow if kSide changes. Both draws may
    // pick the same dot, which gives a line of no length.
    const engine::Vector2 a = dots[static_cast<std::size_t>(engine::Random::Range(0, 81))];
    const engine::Vector2 b = dots[static_cast<std::size_t>(engine::Random::Range(0, 81))];
    auto* line = board->CreateChild("Line " + std::to_string(i))->AddComponent<engine::LineRenderer>();
    // The midpoint adds nothing to the shape but splits the line into two segments.
    line->SetPositions({Vector3(a), Vector3(engine::mathf::Lerp(a, b, 0.5f)), Vector3(b)});
    line->widthMultiplier = 0.08f;
    // The colour changes between 0.4 and 0.6 of the length, at full opacity. Indices i and i + 3
    // differ modulo 7, so every line has two colours.
    line->colorGradient.SetKeys({{palette[i % 7], 0.4f}, {palette[(i + 3) % 7], 0.6f}}, {{1, 0}, {1, 1}});
    line->material = material;
    line->sortingOrder = -2;
  }

  // Texts 0 to 19 fill four rows of five above the board, and 20 to 39 four rows below it.
  for (int i = 0; i < 40; ++i) {
    engine::Object* label = scene.CreateObject("Text " + std::to_string(i));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->fontSize = 32;
    text->characterSize = 0.05f;
    text->anchor = engine::TextAnchor::MIDDLE_CENTER;
    const float column = -2.3f + static_cast<float>(i % 5) * 1.15f;
    if (i < 20) {
      label->transform().localPosition = {column, 4.7f - static_cast<float>(i / 5) * 0.3f, 0};
      // Latin and Chinese labels alternate by i % 3, so glyphs of both scripts are drawn.
      text->text = i % 3 == 0 ? "Level " + std::to_string(i + 1) : (i % 3 == 1 ? "Hamle " + std::to_string(i) : "关卡 " + std::to_string(i));
    } else {
      label->transform().localPosition = {column, -2.9f - static_cast<float>((i - 20) / 5) * 0.26f, 0};
      text->fontSize = 28;
      text->text = "Best " + std::to_string(i * 7) + " \uf091";
    }
    // The first text leaves the grid to become the large clock; its label is replaced at the first
    // Update.
    if (i == 0) {
      text->fontSize = 64;
      text->characterSize = 0.1f;
      label->transform().localPosition = {0, 3.25f, 0};
      motion->clock = text;
    }
  }
  return board;
}

}  // namespace

int main(int argc, char** argv) {
  const char* screenshot = nullptr;
  // Stopping one short of the end means the flag always has a value after it; a trailing
  // --screenshot is ignored.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];

  // Each size gets a driver and scene of its own. With a screenshot, the second size overwrites
  // the file of the first.
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
    engine::HeadlessDriver driver(width, height);
    BuildBoard(driver.CreateScene());
    driver.Step(kWarmUp);
    std::vector<double> update, draw, drawCpu;
    for (int i = 0; i < kFrames; ++i) {
      driver.Step();
      const engine::Runtime::FrameTimings& timings = driver.runtime().lastFrameTimings();
      update.push_back(timings.updateSeconds * 1000.0);
      draw.push_back(timings.drawSeconds * 1000.0);
      drawCpu.push_back(timings.drawCpuSeconds * 1000.0);
    }
    std::printf("busy board, %dx%d headless, %d frames\n", width, height, kFrames);
    bench_support::ReportMillis("update per frame  ", update);
    bench_support::ReportMillis("draw per frame    ", draw);
    bench_support::ReportMillis("draw CPU per frame", drawCpu);
    // A failed save ends the run with status 1, skipping any size still to come.
    if (screenshot && !driver.SaveScreenshot(screenshot)) return 1;
  }
  return 0;
}
