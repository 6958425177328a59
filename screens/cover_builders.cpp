/*
 * Builds three things that lie over the screens: the fade panel, the falling snow and the busy
 * overlay. Each is created once as an object of the scene and left inactive for others to switch
 * on. The fade panel is handed over through the screens handler's `fadePanel`, the other two as
 * return values. Their z and layer constants decide what covers what.
 */
#include <iterator>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "presentation/snow_fall.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/loading_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// In front of every screen and popup (world units; nearer is smaller).
constexpr float kBusyZ = -8;
// Nearer than the busy overlay, so a fade covers that as well.
constexpr float kFadeZ = -9;
constexpr float kCoverWidth = 40;  // wider than any phone's view, which is 10.24 high
constexpr float kCoverHeight = 12;
// The busy dots, in reference pixels.
constexpr int kBusyDots = 3;
constexpr float kBusyDotPitch = 46;
constexpr int kPlainDot = 22;
constexpr int kLitDot = 34;
constexpr int kPillWidth = 200;
constexpr int kPillHeight = 88;
// The snow: flakes of a few sizes over the screens, under the popups.
constexpr int kFlakes = 48;
// Diameters, dealt out in turn, so 48 flakes give 16 of each size.
constexpr int kFlakeSizes[] = {8, 11, 15};
constexpr float kFlakeAlpha = 0.85f;

}  // namespace

void BuildFadePanel(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* panel = scene.CreateObject("Fade Panel");
  panel->transform().localPosition = {0, 0, kFadeZ};
  panel->transform().localScale = {kCoverWidth, kCoverHeight, 1};
  // The handler keeps the sprite renderer rather than the object.
  sh.fadePanel = AddSprite(*panel, engine::TextureFactory::Square(100), LAYER_FADE);  // a unit square, scaled
  panel->SetActive(false);
}

engine::Object* BuildSnow(engine::Scene& scene) {
  engine::Object* snow = scene.CreateObject("Snow");
  auto* fall = snow->AddComponent<SnowFall>();
  for (int i = 0; i < kFlakes; ++i) {
    const int size = kFlakeSizes[i % std::size(kFlakeSizes)];
    // All flakes start at the centre; SnowFall receives their transforms.
    engine::Object* flake = PlaceChild(*snow, "Flake " + std::to_string(i + 1), 0, 0);
    AddSprite(*flake, engine::TextureFactory::Circle(size), LAYER_POPUP - 1, engine::Color{1, 1, 1, kFlakeAlpha});
    fall->AddFlake(flake->transform());
  }
  snow->SetActive(false);
  return snow;
}

engine::Object* BuildBusyOverlay(engine::Scene& scene) {
  engine::Object* overlay = scene.CreateObject("Busy Overlay");
  overlay->transform().localPosition = {0, 0, kBusyZ};
  AddShade(*overlay, LAYER_BUSY);
  engine::Object* pill = PlaceChild(*overlay, "Indicator", 0, 0, -0.01f);
  // A radius of half the height, 44, makes the ends of the pill full half circles.
  AddSprite(*pill, engine::TextureFactory::RoundedRect(kPillWidth, kPillHeight, kPillHeight / 2), LAYER_BUSY + 1);
  TintFromTheme(*pill, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  auto* dots = pill->AddComponent<LoadingHandler>();
  // Must be filled before the loop, because each dot starts with entry 0, the plain circle.
  dots->toggleSprites = {engine::TextureFactory::Circle(kPlainDot), engine::TextureFactory::Circle(kLitDot)};
  for (int i = 0; i < kBusyDots; ++i) {
    // Subtracting 1 centres exactly three dots, at -46, 0 and 46; another value of kBusyDots needs
    // another offset here.
    engine::Object* dot = PlaceChild(*pill, "Dot " + std::to_string(i + 1), (i - 1) * kBusyDotPitch, 0, -0.001f);
    dots->circles.push_back(AddSprite(*dot, dots->toggleSprites[0], LAYER_BUSY + 2));
    TintFromTheme(*dot, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  }
  overlay->SetActive(false);
  return overlay;
}

}  // namespace lumevard
