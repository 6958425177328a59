/*
 * Checks what ends up in the pixels, at three levels. The fixture tests place objects in a scene,
 * step a headless driver so that the frame is drawn, and sample colours at world positions; a
 * change to an object shows only after the next step. The canvas tests skip the scene and compare
 * two ways of drawing the same thing, pixel for pixel where kept or run-based drawing must not
 * differ at all. The last ones cover how a texture stores its rows and how a camera view converts
 * coordinates.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/line_renderer.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kBackground = Color::Hex(0x000000);
constexpr Color kRed = Color::Hex(0xff0000);
constexpr Color kBlue = Color::Hex(0x0000ff);

// The default tolerance is about 5 of 255 levels, which leaves room for rounding to bytes. Alpha
// is not compared.
void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// A 200 × 400 frame (about 39 pixels to a unit) with a black background.
class DrawingTest : public ::testing::Test {
 protected:
  // At about 39 pixels to a unit the frame shows x from about -2.56 to 2.56 and y from about -5.12
  // to 5.12, so sample points must stay within that.
  DrawingTest() {
    engine::Object* cam = scene.CreateObject("Main Camera");
    cam->AddComponent<engine::Camera>()->backgroundColor = kBackground;
  }

  // The sprite is one unit wide and high before scaling, so a square at (-1, 1) covers x -1.5 to
  // -0.5 and y 0.5 to 1.5.
  engine::SpriteRenderer* Square(const char* name, Vector2 at, Color color, int order = 0, float z = 0) {
    engine::Object* o = scene.CreateObject(name);
    o->transform().localPosition = {at.x, at.y, z};
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::TextureFactory::Square(100);
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
  }

  engine::HeadlessDriver driver{200, 400};
  engine::Scene& scene = driver.CreateScene();
};

TEST_F(DrawingTest, ScreenshotShowsSpritesWhereTheyStand) {
  Square("red", {-1, 1}, kRed);
  engine::Object* dot = scene.CreateObject("dot");
  dot->transform().localPosition = {1, -1, 0};
  auto* circle = dot->AddComponent<engine::SpriteRenderer>();
  circle->sprite = engine::TextureFactory::Circle(100);
  circle->color = kBlue.WithAlpha(0.5f);
  driver.Step();

  ExpectColor(driver.PixelAtWorld({-1, 1}), kRed);
  // A point 0.05 units inside the corner, about two pixels, shows that the square has its full
  // size and not just a coloured centre.
  ExpectColor(driver.PixelAtWorld({-1.45f, 1.45f}), kRed);
  ExpectColor(driver.PixelAtWorld({1, -1}), {0, 0, 0.5f});            // half-transparent over black
  // The point is 0.45 from the centre on both axes, so about 0.64 away against a radius of 0.5. A
  // square of the same size would cover it.
  ExpectColor(driver.PixelAtWorld({1.45f, -0.55f}), kBackground);     // outside the disc's round edge
  ExpectColor(driver.PixelAtWorld({0, 0}), kBackground);

  testing_support::TempDir dir;
  const std::string file = (dir / "frame.png").string();
  ASSERT_TRUE(driver.SaveScreenshot(file));
  std::ifstream png(file, std::ios::binary);
  // Zero-filled, so that a file too short to read fails the comparison below instead of leaving
  // the bytes undefined. In a PNG signature the three letters follow one leading byte.
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // Saving into a folder that does not exist must report failure, not create the folder.
  EXPECT_FALSE(driver.SaveScreenshot((dir / "missing" / "frame.png").string()));
}

struct OrderCase {
  const char* name;
  int firstOrder;
  float firstZ;
  int secondOrder;
  float secondZ;
  bool firstOnTop;
};

// GoogleTest finds this by name and prints the case's name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class DrawOrderTest : public DrawingTest, public ::testing::WithParamInterface<OrderCase> {};

// Both squares cover the same point, so the colour there tells which was drawn last. A higher
// order wins first, then the smaller z, then the later created. With order 0 at z -9 against order
// 1 at z 9, the second is on top although it is farther away.
TEST_P(DrawOrderTest, SortingOrderThenNearerZThenCreation) {
  const OrderCase& c = GetParam();
  Square("first", {0, 0}, kRed, c.firstOrder, c.firstZ);
  Square("second", {0, 0}, kBlue, c.secondOrder, c.secondZ);
  driver.Step();
  ExpectColor(driver.PixelAtWorld({0, 0}), c.firstOnTop ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawOrderTest,
                         ::testing::Values(OrderCase{"same_later_wins", 0, 0, 0, 0, false},
                                           OrderCase{"higher_order_wins", 1, 0, 0, -5, true},
                                           OrderCase{"nearer_z_wins", 0, -1, 0, 0, true},
                                           OrderCase{"farther_z_loses", 0, 0, 0, 1, true},
                                           OrderCase{"order_beats_z", 0, -9, 1, 9, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DrawingTest, DisabledAndInactiveRenderersAreNotDrawn) {
  Square("under", {0, 0}, kRed);
  engine::SpriteRenderer* disabled = Square("disabled", {0, 0}, kBlue);
  disabled->SetEnabled(false);
  engine::SpriteRenderer* hidden = Square("hidden", {0, 0}, kBlue);
  hidden->object().SetActive(false);
  driver.Step();
  ExpectColor(driver.PixelAtWorld({0, 0}), kRed);

  // Equal in order and z to the red square but created later, it covers it as soon as it is active
  // again. The disabled one stays off throughout.
  hidden->object().SetActive(true);
  driver.Step();
  ExpectColor(driver.PixelAtWorld({0, 0}), kBlue);
}

TEST_F(DrawingTest, ASlicedFrameCanLeaveItsMiddleOut) {
  for (bool fillCenter : {true, false}) {
    engine::Object* frame = scene.CreateObject("frame");
    auto* sr = frame->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::TextureFactory::RoundedRect(40, 40, 10);
    sr->color = kRed;
    sr->drawMode = engine::SpriteDrawMode::SLICED;
    sr->size = {3, 3};
    sr->fillCenter = fillCenter;
    driver.Step();
    ExpectColor(driver.PixelAtWorld({0, 0}), fillCenter ? kRed : kBackground);
    ExpectColor(driver.PixelAtWorld({0, 1.45f}), kRed);   // the top edge
    ExpectColor(driver.PixelAtWorld({-1.45f, 0}), kRed);  // the left edge
    // Without this the filled frame of the first pass would still show in the middle during the
    // second, where the background is expected.
    frame->Destroy();
  }
}

TEST_F(DrawingTest, MasksCutRenderersThatAskForIt) {
  engine::Object* maskObject = scene.CreateObject("mask");
  maskObject->transform().localPosition = {-1, 0, 0};
  maskObject->transform().localScale = {2, 4, 1};
  maskObject->AddComponent<engine::SpriteMask>()->sprite = engine::TextureFactory::Square(100);  // x -2..0

  // Scaled to two units it covers x -1 to 1, so the mask's edge at x = 0 cuts it in half. The mask
  // is four units high and takes in both this row and the one at y = -1, where the other sprite
  // must keep the opposite half.
  engine::SpriteRenderer* inside = Square("inside", {0, 1}, kRed);
  inside->transform().localScale = {2, 1, 1};
  inside->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
  engine::SpriteRenderer* outside = Square("outside", {0, -1}, kBlue);
  outside->transform().localScale = {2, 1, 1};
  outside->maskInteraction = engine::MaskInteraction::VISIBLE_OUTSIDE_MASK;
  driver.Step();

  ExpectColor(driver.PixelAtWorld({-0.5f, 1}), kRed);
  ExpectColor(driver.PixelAtWorld({0.5f, 1}), kBackground);
  ExpectColor(driver.PixelAtWorld({-0.5f, -1}), kBackground);
  ExpectColor(driver.PixelAtWorld({0.5f, -1}), kBlue);
}

TEST_F(DrawingTest, CutoutRevealsFromTheCentre) {
  engine::SpriteRenderer* sr = Square("revealed", {0, 0}, kRed);
  sr->transform().localScale = {2, 2, 1};
  sr->material = std::make_shared<engine::Material>();
  struct Step {
    float cutout;
    bool centre, edge;
  };
  // The edge sample is about 1.34 from the centre, and the corners of this 2 × 2 square are about
  // 1.41 away. A value of 1 must therefore reach almost into the corners, while 0 hides even the
  // centre.
  for (const Step s : {Step{0, false, false}, Step{0.4f, true, false}, Step{1, true, true}}) {
    sr->material->SetFloat(engine::Material::kCutout, s.cutout);
    driver.Step();
    ExpectColor(driver.PixelAtWorld({0, 0}), s.centre ? kRed : kBackground);
    ExpectColor(driver.PixelAtWorld({0.95f, 0.95f}), s.edge ? kRed : kBackground);
  }
}

TEST_F(DrawingTest, LineShowsItsGradientAndRevealsFromTheFirstPoint) {
  engine::Object* o = scene.CreateObject("line");
  o->transform().localPosition = {0, 1, 0};
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line->widthMultiplier = 0.3f;
  // Keys are placed along the whole length, not the revealed part. The line runs from x -2 to 2,
  // so 0.25 is x = -1 and 0.75 is x = 1, and x = 0 gets an even mix. Stretched over the revealed
  // 60 %, the same point would already be blue.
  line->colorGradient.SetKeys({{kRed, 0.25f}, {kBlue, 0.75f}}, {{1, 0}, {1, 1}});
  line->material = std::make_shared<engine::Material>();
  // 0.6 of the length of 4 is 2.4, so the line ends at x = 0.4 and the sample at 0.6 finds the
  // background.
  line->material->SetFloat(engine::Material::kMaskPercentage, 0.6f);
  driver.Step();

  ExpectColor(driver.PixelAtWorld({-1.8f, 1}), kRed);           // held before the first key
  ExpectColor(driver.PixelAtWorld({0, 1}), {0.5f, 0, 0.5f}, 0.05f);
  ExpectColor(driver.PixelAtWorld({0.2f, 1.2f}), kBackground);  // beyond the width
  ExpectColor(driver.PixelAtWorld({0.6f, 1}), kBackground);     // beyond 60 % of the length

  line->material->SetFloat(engine::Material::kMaskPercentage, 1);
  driver.Step();
  ExpectColor(driver.PixelAtWorld({1.8f, 1}), kBlue);
}

// White at half alpha over black gives 0.5. A pixel on the shared edge would come out as 0.75 if
// both quads drew it and as 0 if neither did, so each such pixel must belong to exactly one quad.
TEST(Canvas, QuadsSharingAnEdgeBlendItOnce) {
  const Color half{1, 1, 1, 0.5f};
  auto corner = [&](float x, float y) { return engine::CanvasVertex{{x, y}, {}, half}; };
  struct Split {
    const char* what;
    // A triangle is given as a quad whose last corner is repeated, as in the diagonal case.
    engine::CanvasVertex first[4], second[4];
  };
  // Both shared edges pass exactly through pixel centres.
  const Split splits[] = {
      {"diagonal", {corner(0, 0), corner(8, 0), corner(8, 8), corner(8, 8)}, {corner(0, 0), corner(8, 8), corner(0, 8), corner(0, 8)}},
      {"upright", {corner(0, 0), corner(4.5f, 0), corner(4.5f, 8), corner(0, 8)},
       {corner(4.5f, 0), corner(8, 0), corner(8, 8), corner(4.5f, 8)}}};
  for (const Split& split : splits) {
    engine::Canvas canvas(8, 8);
    canvas.Clear({0, 0, 0, 1});
    canvas.DrawQuad(nullptr, split.first, {0, 0, 1, 1});
    canvas.DrawQuad(nullptr, split.second, {0, 0, 1, 1});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_NEAR(canvas.GetPixel(x, y).r, 0.5f, 0.01f) << split.what << " " << x << "," << y;
  }
}

// A drawing repeated frame after frame comes from what the canvas kept; it must match a fresh one.
TEST(Canvas, KeptDrawingsMatchFreshOnesAndFollowTheirTexture) {
  auto texture = std::make_shared<engine::Texture>(4, 4);
  // Alpha runs from 1/7 in the first corner to 1 in the last, so that the comparison also covers
  // blending with the background.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {x / 3.f, y / 3.f, 0.5f, (x + y + 1) / 7.f});
  texture->Apply();
  // The position and size fall between pixels, so the image's edges don't line up with the pixel
  // grid.
  const engine::Rect image{3.3f, 2.6f, 9.5f, 7.25f};
  const engine::Rect texels{0, 0, 4, 4};
  const Color tint{1, 0.8f, 0.6f, 0.9f};
  auto corner = [&](float x, float y, float u, float v) { return engine::CanvasVertex{{x, y}, {u, v}, tint}; };
  const engine::CanvasVertex quad[4] = {corner(1, 14, 0, 4), corner(9, 11, 4, 4), corner(15, 19, 4, 0), corner(6, 23, 0, 0)};
  const std::vector<Color> ramp{kRed, kBlue};
  // Clears before the clip is set and resets the clip at the end, so each call starts from the
  // whole canvas and leaves no clip to the next one. Outside a narrow clip both canvases then show
  // the same background.
  auto draw = [&](engine::Canvas& canvas, engine::PixelRect clip) {
    canvas.Clear({0.1f, 0.2f, 0.3f, 1});
    canvas.SetClip(clip);
    canvas.DrawImage(texture.get(), image, texels, tint);
    canvas.DrawQuad(texture.get(), quad, texels, &ramp);
    canvas.ResetClip();
  };
  // Compares pixels exactly and takes for granted that both canvases have the same size.
  auto same = [](const engine::Canvas& a, const engine::Canvas& b) {
    for (int i = 0; i < a.width() * a.height(); ++i)
      if (a.data()[i] != b.data()[i]) return false;
    return true;
  };
  const engine::PixelRect everything{0, 0, 24, 24}, left{0, 0, 8, 24};
  engine::Canvas repeated(24, 24);
  for (int frame = 0; frame < 3; ++frame) draw(repeated, everything);
  engine::Canvas fresh(24, 24);
  draw(fresh, everything);
  EXPECT_TRUE(same(repeated, fresh));

  draw(repeated, left);
  // The assignment puts a new canvas in place of the old one, so nothing kept from an earlier
  // drawing can serve this one.
  draw(fresh = engine::Canvas(24, 24), left);
  EXPECT_TRUE(same(repeated, fresh)) << "a kept drawing keeps to the clip";

  // The texture's address and the drawing's arguments stay the same; only the contents change. A
  // kept drawing recognised by those alone would show the old pixel.
  texture->SetPixel(2, 2, kRed);
  texture->Apply();
  draw(repeated, everything);
  draw(fresh = engine::Canvas(24, 24), everything);
  EXPECT_TRUE(same(repeated, fresh)) << "a changed texture is drawn anew";
}

// The middle of a card or a panel is drawn as runs of one colour; it must match the same image
// sampled pixel by pixel, which a reveal circle wider than the canvas asks for.
TEST(Canvas, RunsOfOneColourMatchSampledPixels) {
  const engine::SpritePtr card = engine::TextureFactory::RoundedRect(40, 30, 8);
  engine::Texture& texture = *card->texture;
  texture.SetPixel(27, 15, kRed);  // breaks one row's run
  for (int x = 3; x < 37; ++x) texture.SetPixel(x, 22, kBlue);  // a stripe across the middle, of its own colour
  texture.Apply();
  struct Draw {
    const char* what;
    engine::Rect destination, texels;
    Color tint;
  };
  // Rectangles are x, y, width and height. The negative width in the mirrored case runs from x
  // 60.4 back to 8.3 and flips the image. The middle piece takes columns 8 to 31 and rows 8 to 21,
  // so it includes the red pixel that breaks a run.
  const Draw draws[] = {
      {"stretched", {2.3f, 3.6f, 57.5f, 41.2f}, {0, 0, 40, 30}, {1, 1, 1, 1}},
      {"middle piece", {10, 8, 44, 33}, {8, 8, 24, 14}, {0.2f, 0.7f, 0.4f, 1}},
      {"shrunk", {4.5f, 4.5f, 23.2f, 17.7f}, {0, 0, 40, 30}, {1, 1, 1, 1}},
      {"mirrored", {60.4f, 2, -52.1f, 40}, {0, 0, 40, 30}, {1, 0.5f, 0.5f, 1}},
      {"see-through", {1.7f, 2.2f, 60, 44}, {0, 0, 40, 30}, {0.9f, 0.9f, 1, 0.6f}},
  };
  for (const Draw& d : draws) {
    engine::Canvas runs(64, 48), sampled(64, 48);
    for (int frame = 0; frame < 2; ++frame) {  // the second from what the canvas kept
      runs.Clear({0.1f, 0.2f, 0.3f, 1});
      runs.DrawImage(&texture, d.destination, d.texels, d.tint);
      sampled.Clear({0.1f, 0.2f, 0.3f, 1});
      // The farthest canvas corner is 40 pixels from the centre (32, 24), so a radius of 1000
      // hides nothing and the two results must be equal.
      sampled.SetReveal(engine::RevealCircle{{32, 24}, 1000});
      sampled.DrawImage(&texture, d.destination, d.texels, d.tint);
      sampled.SetReveal(std::nullopt);
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
          ASSERT_EQ(runs.data()[y * 64 + x], sampled.data()[y * 64 + x]) << d.what << " frame " << frame << " at " << x << "," << y;
    }
  }
}

// Rows alike keep one copy of their pixels; painting one of them again changes that row alone.
TEST(Texture, APixelPaintedAfterApplyChangesItsOwnRowOnly) {
  engine::Texture texture(5, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) texture.SetPixel(x, y, y == 0 || y == 5 ? kBlue : kRed);
  texture.Apply();
  // Rows 1 to 4 are alike at this point. Painting in row 3 must give it pixels of its own and
  // leave 1, 2 and 4 red.
  texture.SetPixel(2, 3, kBlue);
  texture.Apply();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) {
      const Color expected = y == 0 || y == 5 || (x == 2 && y == 3) ? kBlue : kRed;
      ASSERT_EQ(texture.GetPixel(x, y), expected) << x << "," << y;
      ASSERT_EQ(texture.row(y)[x], engine::PremultipliedPixel(expected)) << x << "," << y;
    }
  // Index 5 · 4 + 1 = 21 is column 1 of row 4 at a width of 5. Writing through this pointer must
  // likewise leave the other red rows alone, which the check on row 2 confirms.
  texture.mutableData()[5 * 4 + 1] = engine::PremultipliedPixel(kBlue);  // rows follow one another
  texture.Apply();
  EXPECT_EQ(texture.GetPixel(1, 4), kBlue);
  EXPECT_EQ(texture.GetPixel(1, 2), kRed);
}

TEST(CameraView, ConvertsBetweenScreenPixelsAndWorld) {
  engine::CameraView view;
  view.screenWidth = 720;
  view.screenHeight = 1280;
  struct Case {
    Vector2 screen, world;
  };
  // 5.12 · 720 / 1280 = 2.88 units. The height of 1280 pixels spans 10.24 units, so 125 pixels
  // make one unit and a point 125 pixels below the top lies at y = 4.12. Screen y grows upwards
  // here.
  const float halfWidth = 5.12f * 720.f / 1280.f;
  for (const Case& c : {Case{{360, 640}, {0, 0}}, Case{{0, 0}, {-halfWidth, -5.12f}}, Case{{720, 1280}, {halfWidth, 5.12f}},
                        Case{{360, 1280 - 125}, {0, 4.12f}}}) {
    const Vector2 w = view.ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    const Vector2 back = view.WorldToScreen(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  EXPECT_NEAR(view.WorldToPixel({0, 5.12f}).y, 0, 1e-3) << "pixel rows count from the top";
}

}  // namespace
