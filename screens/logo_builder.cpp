/*
 * Paints the logo tile pixel by pixel from distance functions and assembles shadow, tile, dots and
 * name as one object tree. Distances are negative inside a shape, so the smaller of two joins the
 * shapes, and half minus the distance gives a soft edge. BuildLogo either copies colours from a
 * fixed preset or attaches theme components, and passes the same choice on to each dot.
 */
#include "screens/logo_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/lumevard_localization.h"
#include "presentation/theme_dot_updater.h"
#include "presentation/theme_presets.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Layout in reference pixels.
constexpr int kTileSize = 172;
constexpr int kTileRadius = 46;
constexpr int kCanvasHeight = 212;  // room above the tile for the snow
// (212 - 172) / 2 = 20 below the canvas centre, so the tile spans y from -106 to 66 and its lower
// edge meets the canvas bottom.
constexpr float kTileCentreY = -(kCanvasHeight - kTileSize) / 2.f;
constexpr float kDotPitch = 48;
constexpr float kDotSize = 38;
constexpr float kShadowDrop = 10;
constexpr int kShadowSize = 212;
constexpr float kNameY = -132;
constexpr int kNameFontSize = 56;

// How far a point lies outside the tile (negative inside), in pixels from the canvas centre.
float OutsideTile(float x, float y) {
  // Half the side of the square left when the corner radius is taken off: 86 - 46 = 40. At x = 86
  // on the centre line dx is 46, and 46 - 46 = 0 puts the point on the edge.
  const float half = kTileSize / 2.f - kTileRadius;
  const float dx = std::max(std::abs(x) - half, 0.f);
  const float dy = std::max(std::abs(y - kTileCentreY) - half, 0.f);
  return std::hypot(dx, dy) - kTileRadius;
}

// Drifts of snow along the tile's top: overlapping mounds, higher in the middle.
float OutsideSnow(float x, float y) {
  constexpr float top = kTileCentreY + kTileSize / 2.f;
  // Each mound is {x, height of its centre above the tile's top, radius}. The tallest reaches 66 +
  // 4 + 32 = 102, within the canvas top at 106.
  constexpr float mounds[][3] = {{-62, -6, 26}, {-22, 2, 30}, {22, 4, 32}, {60, -4, 27}, {-84, -18, 18}, {84, -18, 18}};
  float nearest = 1e9f;
  for (const auto& m : mounds) nearest = std::min(nearest, std::hypot(x - m[0], y - (top + m[1])) - m[2]);
  return std::max(nearest, -(y - (top - 40)));  // the mounds sit on the tile, not below it
}

engine::SpritePtr PaintTile(const char* name, bool snowy) {
  return engine::TextureFactory::Painted(name, kTileSize + 8, kCanvasHeight, {}, [snowy](float x, float y) {
    float outside = OutsideTile(x, y);
    if (snowy) outside = std::min(outside, OutsideSnow(x, y));
    return engine::Color{1, 1, 1, engine::mathf::Clamp01(0.5f - outside)};
  });
}

void Dot(engine::Object& tile, int code, float x, float y, int order, const ThemeContainer::ThemePreset* fixedLook) {
  engine::Object* dot = PlaceChild(tile, "Dot " + std::to_string(code), x, y + kTileCentreY, -0.001f);
  engine::SpriteRenderer* renderer = AddSprite(*dot, nullptr, order + 1);
  if (fixedLook) {
    // Codes run from 1 to 9 here and index the preset directly, so entry 0 is not used.
    renderer->sprite = fixedLook->circleSprites[static_cast<std::size_t>(code)];
    renderer->color = fixedLook->circleColors[static_cast<std::size_t>(code)];
  } else {
    dot->AddComponent<ThemeDotUpdater>()->colorCode = code;
  }
  // The renderer may have no sprite yet when the updater is in charge of it; a width of 96 is then
  // assumed, giving 38 / 96, about 0.4.
  const float scale = kDotSize / static_cast<float>(renderer->sprite ? renderer->sprite->rect.width : 96);
  dot->transform().localScale = {scale, scale, 1};
}

}  // namespace

std::array<engine::SpritePtr, 2> LogoTileSprites() {
  return {PaintTile("logo tile", false), PaintTile("logo tile with snow", true)};
}

Logo BuildLogo(engine::Object& parent, float x, float y, int order, const ThemeContainer::ThemePreset* fixedLook) {
  Logo logo;
  logo.root = PlaceChild(parent, "Logo", x, y);

  engine::Object* shadow = PlaceChild(*logo.root, "Shadow", 0, kTileCentreY - kShadowDrop);
  AddSprite(*shadow, engine::TextureFactory::SoftShadow(kShadowSize, 36), order, engine::Color{0, 0, 0, 0.14f});

  engine::Object* tile = PlaceChild(*logo.root, "Tile", 0, 0, -0.001f);
  logo.tile = AddSprite(*tile, LogoTileSprites()[0], order);
  if (fixedLook) {
    logo.tile->color = fixedLook->colorPool[POOL_CARD];
  } else {
    TintFromTheme(*tile, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
  }
  // Row 0 is the top one: row 0, column 2 gives code 3 at (48, 48), before Dot lowers it by 20 to
  // the tile's centre.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      Dot(*tile, row * 3 + column + 1, (column - 1) * kDotPitch, (1 - row) * kDotPitch, order, fixedLook);

  engine::Object* name = PlaceChild(*logo.root, "Name", 0, kNameY);
  engine::TextMesh* text = AddText(*name, LumevardLocalization::Text(LumevardLocalization::ENGLISH, "lumevard"),
                                   kNameFontSize, order);
  text->fontStyle = engine::FontStyle::BOLD;
  if (fixedLook) {
    text->color = fixedLook->colorPool[POOL_TITLE];
  } else {
    TintFromTheme(*name, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  }
  return logo;
}

}  // namespace lumevard
