/*
 * Draws one small scene again and again through a renderer that keeps its state, and checks both
 * which rows it reports as redrawn and that the kept canvas equals a frame drawn from scratch. The
 * fixture builds the scene and keeps pointers to its parts, and the lambdas in the table of
 * changes use them to alter one thing at a time. Each case runs in a fixed order: draw twice to
 * reach a still frame, apply the change, draw and count the rows, then draw once more and expect
 * nothing. Each of those draws goes through the fixture's comparison, so a row wrongly left out
 * shows up as a pixel difference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/line_renderer.h"
#include "engine/scene_renderer.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture.h"
#include "engine/texture_factory.h"

namespace {

using engine::Color;

// A small frame with something of every kind drawn: a gradient backdrop, dots cut by a mask, a
// turned card, a line revealed part-way, a sprite cut out from its centre and a text. Each frame
// is drawn by one scene renderer that redraws only the rows that changed, and compared with the
// same frame drawn whole by a renderer that never drew before.
class ChangedRowsTest : public ::testing::Test {
 public:
  ChangedRowsTest() {
    camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    auto* backdrop = scene.CreateObject("Backdrop")->AddComponent<engine::SpriteRenderer>();
    backdrop->sprite = engine::TextureFactory::Gradient(4, 64, Color::Hex(0x1d2b53), Color::Hex(0x7e2553));
    backdrop->transform().localScale = {100, 20, 1};
    backdrop->sortingOrder = -10;

    engine::Object* board = scene.CreateObject("Board");
    mask = board->CreateChild("Mask")->AddComponent<engine::SpriteMask>();
    mask->transform().localScale = {2, 2, 1};
    for (int i = 0; i < 3; ++i) {
      auto* d = board->CreateChild("Dot " + std::to_string(i))->AddComponent<engine::SpriteRenderer>();
      d->sprite = engine::TextureFactory::Circle(40);
      d->color = Color::Hex(i == 1 ? 0xffa300 : 0x29adff);
      d->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
      d->transform().localPosition = {-0.6f + 0.6f * static_cast<float>(i), 0, 0};
      dots.push_back(d);
    }
    card = scene.CreateObject("Card")->AddComponent<engine::SpriteRenderer>();
    auto picture = std::make_shared<engine::Texture>(30, 20);  // its own, painted over below
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) picture->SetPixel(x, y, Color(x / 30.f, y / 20.f, 0.5f, 1));
    picture->Apply();
    card->sprite = engine::Sprite::Create(picture);
    card->transform().localPosition = {-0.8f, 3.2f, 0};
    card->transform().localRotation = 12;
    card->color = Color::Hex(0xffec27);

    line = scene.CreateObject("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-1.2f, -2.4f, 0}, {0, -2, 0}, {1.2f, -2.4f, 0}});
    line->widthMultiplier = 0.15f;
    line->colorGradient.SetKeys({{Color::Hex(0xff004d), 0.2f}, {Color::Hex(0x00e436), 0.8f}}, {{1, 0}, {1, 1}});
    line->material = std::make_shared<engine::Material>();
    // Half the line stays hidden, so that a case can raise the value to 0.9 and have more to
    // reveal. The cutout below starts at 0.5 for the same reason.
    line->material->SetFloat(engine::Material::kMaskPercentage, 0.5f);

    cutout = scene.CreateObject("Cutout")->AddComponent<engine::SpriteRenderer>();
    cutout->sprite = engine::TextureFactory::Square(60);
    cutout->color = Color::Hex(0xff77a8, 0.8f);
    cutout->transform().localPosition = {0.9f, -3.6f, 0};
    cutout->material = std::make_shared<engine::Material>();
    cutout->material->SetFloat(engine::Material::kCutout, 0.5f);

    text = scene.CreateObject("Clock")->AddComponent<engine::TextMesh>();
    text->text = "00:01";
    text->fontSize = 20;
    text->characterSize = 0.1f;
    text->anchor = engine::TextAnchor::MIDDLE_CENTER;
    text->transform().localPosition = {0, 4.2f, 0};
  }

  // Steps a frame and draws it over its changed rows; the frame must be the one drawn whole.
  std::vector<engine::RowSpan> DrawNext() {
    driver.Step();
    // The canvas is not cleared here: rows outside the returned spans must still hold the right
    // pixels from earlier frames. No step comes between this draw and the one below, so both see
    // the same scene state.
    const std::vector<engine::RowSpan> rows = incremental.Draw(canvas, driver.runtime().scenes());
    engine::SceneRenderer whole;
    // The size is read from the canvas each time because one case resizes it to 100 × 240.
    engine::Canvas fresh(canvas.width(), canvas.height());
    whole.Draw(fresh, driver.runtime().scenes());
    // memcmp counts bytes, and a pixel takes four: 120 × 240 × 4 = 115200. The test is for exact
    // equality, with no tolerance.
    const std::size_t bytes = static_cast<std::size_t>(canvas.width()) * static_cast<std::size_t>(canvas.height()) * 4;
    // This has to be EXPECT, since the ASSERT macros return without a value and don't compile in a
    // function that returns one.
    EXPECT_EQ(std::memcmp(canvas.data(), fresh.data(), bytes), 0) << "the frame differs from the frame drawn whole";
    return rows;
  }

  engine::HeadlessDriver driver{120, 240};
  // Members are initialised in the order of declaration, so the driver must stay above the scene
  // that is taken from it.
  engine::Scene& scene = driver.CreateScene();
  engine::Camera* camera;
  engine::SpriteMask* mask;
  std::vector<engine::SpriteRenderer*> dots;
  engine::SpriteRenderer* card;
  engine::LineRenderer* line;
  engine::SpriteRenderer* cutout;
  engine::TextMesh* text;
  // It has to live as long as the canvas below, because what it leaves undrawn depends on what it
  // drew there before. GoogleTest builds a new fixture for each case, so no case starts from
  // another's frames.
  engine::SceneRenderer incremental;
  engine::Canvas canvas{120, 240};
};

// How much a change may redraw. PART means at least one row but fewer than half of them, so under
// 120 of 240; WHOLE means a single span over the full height.
enum class Redrawn { NOTHING, PART, WHOLE };

struct Change {
  const char* name;
  // Runs between two draws with the fixture itself, whose members are public so that these lambdas
  // can reach them.
  std::function<void(ChangedRowsTest&)> apply;
  Redrawn redrawn;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's own.
class ChangedRowsCases : public ChangedRowsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedRowsCases, RedrawsWhatChangedAndMatchesTheWholeFrame) {
  DrawNext();
  // Stops the case here on failure, because a row count taken after the change means nothing if a
  // still frame already redraws.
  ASSERT_TRUE(DrawNext().empty()) << "a still frame is drawn again";
  GetParam().apply(*this);
  const std::vector<engine::RowSpan> rows = DrawNext();
  int count = 0;
  // y1 is one past the last row, so spans {10, 20} and {40, 45} add up to 15 rows.
  for (const engine::RowSpan& r : rows) count += r.y1 - r.y0;
  switch (GetParam().redrawn) {
    case Redrawn::NOTHING: EXPECT_EQ(count, 0); break;
    case Redrawn::PART:
      EXPECT_GT(count, 0);
      EXPECT_LT(count, canvas.height() / 2);
      break;
    case Redrawn::WHOLE: EXPECT_EQ(rows, (std::vector<engine::RowSpan>{{0, canvas.height()}})); break;
  }
  EXPECT_TRUE(DrawNext().empty()) << "the changed frame is drawn again once still";
}

const Change kChanges[] = {
    Change{"Nothing", [](ChangedRowsTest&) {}, Redrawn::NOTHING},
    Change{"SameValueSetAgain", [](ChangedRowsTest& f) { f.text->text = "00:01"; }, Redrawn::NOTHING},
    Change{"MaskedDotSlides", [](ChangedRowsTest& f) { f.dots[0]->transform().localPosition.x -= 0.37f; },
           Redrawn::PART},
    Change{"DotRecoloured", [](ChangedRowsTest& f) { f.dots[1]->color = Color::Hex(0x83769c); }, Redrawn::PART},
    Change{"CardTurns", [](ChangedRowsTest& f) { f.card->transform().localRotation += 7; }, Redrawn::PART},
    Change{"TextChanges", [](ChangedRowsTest& f) { f.text->text = "00:02"; }, Redrawn::PART},
    Change{"TextGrowsLonger", [](ChangedRowsTest& f) { f.text->text = "00:01.5"; }, Redrawn::PART},
    Change{"LineRevealsFurther",
           [](ChangedRowsTest& f) { f.line->material->SetFloat(engine::Material::kMaskPercentage, 0.9f); }, Redrawn::PART},
    Change{"LineRecoloured",
           [](ChangedRowsTest& f) {
             f.line->colorGradient.SetKeys({{Color::Hex(0xffec27), 0.2f}, {Color::Hex(0x00e436), 0.8f}}, {{1, 0}, {1, 1}});
           },
           Redrawn::PART},
    Change{"CutoutGrows", [](ChangedRowsTest& f) { f.cutout->material->SetFloat(engine::Material::kCutout, 0.8f); },
           Redrawn::PART},
    Change{"MaskMoves", [](ChangedRowsTest& f) { f.mask->transform().localPosition.x += 0.3f; }, Redrawn::PART},
    Change{"TextureRepainted",
           [](ChangedRowsTest& f) {
             // The pixel was mid-grey (15/30, 10/20, 0.5), so black is a real change. The sprite
             // and texture objects stay the same ones; only the contents differ.
             f.card->sprite->texture->SetPixel(15, 10, Color::Hex(0x000000));
             f.card->sprite->texture->Apply();
           },
           Redrawn::PART},
    Change{"RendererHidden", [](ChangedRowsTest& f) { f.dots[2]->SetEnabled(false); }, Redrawn::PART},
    Change{"ObjectShown",
           [](ChangedRowsTest& f) {
             f.scene.CreateObject("New")->AddComponent<engine::SpriteRenderer>()->sprite = engine::TextureFactory::Square(20);
           },
           Redrawn::PART},
    Change{"RendererHiddenAndShownAgain",
           [](ChangedRowsTest& f) {
             // Both calls happen before the next step, so the next draw finds the same state as
             // the last one and has nothing to redraw.
             f.dots[0]->object().SetActive(false);
             f.dots[0]->object().SetActive(true);
           },
           Redrawn::NOTHING},
    Change{"OneHiddenAnotherShownAndMoved",
           [](ChangedRowsTest& f) {
             // One renderer goes and another comes in the same frame, so the number drawn stays
             // equal while a third one moves. Comparing counts alone would not reveal the change.
             f.dots[0]->SetEnabled(false);
             f.scene.CreateObject("New")->AddComponent<engine::SpriteRenderer>()->sprite = engine::TextureFactory::Square(20);
             f.cutout->transform().localPosition.y += 0.3f;
           },
           Redrawn::PART},
    Change{"CardSortsAboveTheText",
           [](ChangedRowsTest& f) {
             f.card->transform().localPosition = f.text->transform().localPosition;
             // This extra draw takes up the move onto the text, so the rows counted afterwards
             // come from the new sorting order alone.
             f.DrawNext();
             f.card->sortingOrder = 5;
           },
           Redrawn::PART},
    Change{"TextSortsBelowTheCardByDepth",
           [](ChangedRowsTest& f) {
             f.card->transform().localPosition = f.text->transform().localPosition;
             // The card starts at z -1 against the text's 0, and the text then goes to -2. Their
             // depth order swaps while x and y stay put, and the draw in between keeps the card's
             // move out of the count.
             f.card->transform().localPosition.z = -1;
             f.DrawNext();
             f.text->transform().localPosition.z = -2;
           },
           Redrawn::PART},
    Change{"CameraMoves", [](ChangedRowsTest& f) { f.camera->transform().localPosition.y += 0.2f; }, Redrawn::WHOLE},
    Change{"BackgroundColour", [](ChangedRowsTest& f) { f.camera->backgroundColor = Color::Hex(0x222222); }, Redrawn::WHOLE},
    Change{"WindowResized", [](ChangedRowsTest& f) { f.canvas.Resize(100, 240); }, Redrawn::WHOLE},
};

// GoogleTest accepts only letters, digits and underscores here, and the names must be unique
// within the table.
std::string CaseName(const ::testing::TestParamInfo<Change>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Changes, ChangedRowsCases, ::testing::ValuesIn(kChanges), CaseName);

}  // namespace
