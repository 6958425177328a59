/*
 * Places an AnchorObject in a headless scene and checks where it lands for nine screen points, on
 * two aspect ratios and after a resize. AnchorScene builds and configures the objects while the
 * scene is inactive, then activates it and steps one frame. Point() takes the parent position and
 * the offsets out again, so the expected values are those of the bare anchor point. The last test
 * covers SortingLayerHandler, which hands its order to the renderer on the same object.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "presentation/anchor_object.h"
#include "presentation/sorting_layer_handler.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

using Anchor = AnchorObject::ScreenAnchor;
using engine::Vector2;

// A camera 8 world units high: on a screen 800 pixels high a pixel is 0.01 world units, so the
// insets of 50 and 100 pixels are 0.5 and 1. The anchored object hangs from a parent at (10, 20)
// and carries extra offsets of (0.25, -0.5).
class AnchorScene {
 public:
  // The fields are set before SetActive because an anchor is by default placed once and does not
  // pick up later changes to its offsets. Without a camera, a null pointer goes to the component.
  AnchorScene(Anchor where, int width, bool withCamera = true) : driver(width, 800) {
    engine::Camera* camera = nullptr;
    if (withCamera) {
      camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
      // This is half the view height, so 4 gives the 8 world units that 800 pixels cover.
      camera->orthographicSize = 4;
    }
    engine::Object* parent = scene.CreateObject("Frame");
    parent->transform().localPosition = {10, 20, 0};
    object = scene.CreateObject("Arrow");
    // The depth of 3 must survive the placement, which may change only x and y; ExpectAt checks
    // it.
    object->transform().localPosition = {0, 0, 3};
    anchor = object->AddComponent<AnchorObject>(camera);
    anchor->anchor = where;
    anchor->parentTransform = &parent->transform();
    anchor->pixelInsetX = 50;
    anchor->pixelInsetY = 100;
    anchor->xTransform = 0.25f;
    anchor->yTransform = -0.5f;
    scene.SetActive(true);
    driver.Step();
  }
  // Where the anchor point itself stands, without the parent and the offsets.
  Vector2 Point() const {
    // Subtracts 10 + 0.25 and 20 - 0.5. The numbers are fixed, so an offset changed later shows up
    // in the result.
    const engine::Vector3 p = object->transform().position();
    return {p.x - 10.25f, p.y - 19.5f};
  }

  engine::HeadlessDriver driver;
  // Has to be declared after driver: members are initialised in declaration order, and this one
  // calls into it.
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* object = nullptr;
  AnchorObject* anchor = nullptr;
};

struct AnchorCase {
  Anchor anchor;
  Vector2 portrait;  // on 400 × 800 pixels: half a view 2 units wide, 4 high
  Vector2 square;    // on 800 × 800 pixels: half a view 4 units wide
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << "anchor " << static_cast<int>(c.anchor); }

class AnchorPoints : public ::testing::TestWithParam<AnchorCase> {};

void ExpectAt(const AnchorScene& s, Vector2 expected, const char* when) {
  EXPECT_NEAR(s.Point().x, expected.x, 1e-4) << when;
  EXPECT_NEAR(s.Point().y, expected.y, 1e-4) << when;
  EXPECT_FLOAT_EQ(s.object->transform().position().z, 3) << when;
}

TEST_P(AnchorPoints, StandInsetFromTheirScreenPointOnEitherAspectAndAfterAResize) {
  const AnchorCase& c = GetParam();
  AnchorScene portrait(c.anchor, 400);
  ExpectAt(portrait, c.portrait, "portrait");
  AnchorScene square(c.anchor, 800);
  ExpectAt(square, c.square, "square");
  // The anchor must follow a new window size even though viewOnUpdateInGame was not switched on.
  portrait.driver.backend().Resize(800, 800);
  portrait.driver.Step();
  ExpectAt(portrait, c.square, "the portrait window made square");
}

// Insets point inwards from an edge: TopLeft in portrait is -2 + 0.5 = -1.5 and 4 - 1 = 3, and on
// the square screen x is -4 + 0.5 = -3.5. On a centred axis they push right and up, so Center is
// (0.5, 1).
INSTANTIATE_TEST_SUITE_P(NinePoints, AnchorPoints,
                         ::testing::Values(AnchorCase{Anchor::TopLeft, {-1.5f, 3}, {-3.5f, 3}},
                                           AnchorCase{Anchor::TopCenter, {0.5f, 3}, {0.5f, 3}},
                                           AnchorCase{Anchor::TopRight, {1.5f, 3}, {3.5f, 3}},
                                           AnchorCase{Anchor::CenterLeft, {-1.5f, 1}, {-3.5f, 1}},
                                           AnchorCase{Anchor::Center, {0.5f, 1}, {0.5f, 1}},
                                           AnchorCase{Anchor::CenterRight, {1.5f, 1}, {3.5f, 1}},
                                           AnchorCase{Anchor::BottomLeft, {-1.5f, -3}, {-3.5f, -3}},
                                           AnchorCase{Anchor::BottomCenter, {0.5f, -3}, {0.5f, -3}},
                                           AnchorCase{Anchor::BottomRight, {1.5f, -3}, {3.5f, -3}}));

TEST(AnchorObject, OffsetsChangedLaterMoveItOnlyWhenPlacedEveryFrame) {
  AnchorScene s(Anchor::Center, 400);
  // The offset grows by 1 while Point() still takes off 0.25, so x reads 0.5 if the object stayed
  // and 1.5 once it has moved.
  s.anchor->xTransform = 1.25f;
  s.driver.Step();
  EXPECT_NEAR(s.Point().x, 0.5f, 1e-4) << "placed once";
  s.anchor->viewOnUpdateInGame = true;
  s.driver.Step();
  EXPECT_NEAR(s.Point().x, 1.5f, 1e-4);
}

TEST(AnchorObject, WithoutACameraItSaysSoAtBuildAndPlacesByTheDefaultView) {
  testing_support::LogCapture log;
  AnchorScene s(Anchor::TopRight, 400, false);
  EXPECT_EQ(log.Errors().size(), 1u);
  // The default size spans half of the 800 pixels, hence the division by 400. The top right corner
  // lies 200 and 400 pixels from the centre, less the insets of 50 and 100.
  const float pixel = engine::CameraView::kDefaultOrthographicSize / 400;
  EXPECT_NEAR(s.Point().x, (200 - 50) * pixel, 1e-4);
  EXPECT_NEAR(s.Point().y, (400 - 100) * pixel, 1e-4);
}

TEST(SortingLayerHandler, GivesItsRendererItsOrder) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* badge = scene.CreateObject("Badge");
  auto* sprite = badge->AddComponent<engine::SpriteRenderer>();
  badge->AddComponent<SortingLayerHandler>()->soritngOrder = 42;
  scene.SetActive(true);
  // Activating the scene is enough to pass the order on; no frame has been stepped.
  EXPECT_EQ(sprite->sortingOrder, 42);
}

}  // namespace
}  // namespace lumevard
