/*
 * Supplies the pieces that players' puzzle cards are assembled from: icons, counts, buttons,
 * popups and the carousel's shell. The painters here evaluate a signed distance per pixel and turn
 * it into white with varying alpha, leaving the colour to the theme tint put on the renderer. The
 * builders place an object, add its look and tint, and bind clicks to a LevelManager method where
 * one is given. They return pointers so that the caller can keep a part and change it later.
 */
#include "screens/player_card_parts.h"

#include <algorithm>
#include <cmath>

#include "board/swap_mini_popup_animator.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/icon_sprites.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/carousel_builder.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr int kBoardIconSize = 48;
constexpr int kLikeIconSize = 36;
constexpr int kFavoriteIconSize = 46;
constexpr float kBoardDotPitch = 15;
constexpr float kBoardDotRadius = 5.5f;
constexpr float kMiniPopupBob = 12;
constexpr int kCornerButton = 72;
constexpr float kRowY = 110;  // the carousel's centre line, as on the level screen
constexpr int kFrameHeight = 330;

// How far the point lies outside a rounded box of half sizes (w, h) and corner radius r:
// negative inside.
float RoundedBoxDistance(float x, float y, float w, float h, float r) {
  // qx and qy measure from the corner centres. With w = 50, h = 20, r = 10, the point (60, 0) has
  // qx = 20 and qy = -10, so 20 + 0 - 10 = 10 outside; the centre has -40 and -10, so 0 - 10 - 10
  // = -20, the distance to the nearest side.
  const float qx = std::fabs(x) - w + r, qy = std::fabs(y) - h + r;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Anti-aliased coverage of the inside of a shape at signed distance `d`.
float Inside(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float PlusDistance(float x, float y, float arm, float thickness) {
  // Two crossed bars, joined by taking the nearer one. `arm` is half a bar's length while
  // `thickness` is its full width, and a radius of half the thickness rounds the ends: 36 and 12
  // give bars 72 long and 12 wide.
  return std::min(RoundedBoxDistance(x, y, arm, thickness / 2, thickness / 2),
                  RoundedBoxDistance(x, y, thickness / 2, arm, thickness / 2));
}

// Only the alpha carries the shape; white lets the renderer's tint show unchanged.
engine::Color White(float alpha) { return {1, 1, 1, alpha}; }

}  // namespace

std::array<engine::SpritePtr, 2> LikeSprites() { return {HeartIcon(kLikeIconSize, false), HeartIcon(kLikeIconSize, true)}; }

std::array<engine::SpritePtr, 2> FavoriteSprites() {
  return {StarIcon(kFavoriteIconSize, false), StarIcon(kFavoriteIconSize, true)};
}

std::array<engine::SpritePtr, 2> BoardTypeSprites() {
  const auto board = [](bool diagonal) {
    return engine::TextureFactory::Painted(
        diagonal ? "Diagonal Board Icon" : "Linear Board Icon", kBoardIconSize, kBoardIconSize, {},
        [diagonal](float x, float y) {
          float coverage = 0;
          // Nine dots, the strongest coverage winning. On a diagonal board the outer columns are
          // centred at 3.75 and the middle one at -7.5 + 3.75 = -3.75; the quarter-pitch lift
          // keeps the whole pattern centred on the icon.
          for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r) {
              // On a diagonal board the middle column stands half a dot lower.
              const float cy = static_cast<float>(r) * kBoardDotPitch - (diagonal && c == 0 ? kBoardDotPitch / 2 : 0) +
                               (diagonal ? kBoardDotPitch / 4 : 0);
              const float dx = x - static_cast<float>(c) * kBoardDotPitch, dy = y - cy;
              coverage = std::max(coverage, Inside(std::sqrt(dx * dx + dy * dy) - kBoardDotRadius));
            }
          return White(coverage);
        });
  };
  return {board(false), board(true)};
}

engine::SpritePtr CreateCardFace(int width, int height) {
  const float w = static_cast<float>(width) / 2, h = static_cast<float>(height) / 2;
  return engine::TextureFactory::Painted(
      "Create Card Face " + std::to_string(width) + "x" + std::to_string(height), width, height, {},
      [w, h](float x, float y) {
        // Drawn one pixel inside the canvas to leave room for the soft edge.
        const float outline = RoundedBoxDistance(x, y, w - 1, h - 1, 28);
        // Inside the outline but not more than about 6 pixels deep: at -3 both factors are 1, at
        // -10 the second is Inside(4) = 0.
        const float ring = Inside(outline) * Inside(-outline - 6);
        return White(std::max(ring, Inside(PlusDistance(x, y, 36, 12))));
      });
}

engine::SpritePtr PlusDisc(int diameter) {
  const float r = static_cast<float>(diameter) / 2;
  return engine::TextureFactory::Painted("Plus Disc " + std::to_string(diameter), diameter, diameter, {},
                                         [r](float x, float y) {
                                           const float disc = Inside(std::sqrt(x * x + y * y) - r + 1);
                                           // One minus the plus's coverage makes a hole through
                                           // which whatever is behind shows. A diameter of 88
                                           // gives r = 44, so arms of 19.8 and a thickness of 8.8.
                                           return White(disc * (1 - Inside(PlusDistance(x, y, r * 0.45f, r * 0.2f))));
                                         });
}

engine::TextMesh* AddCount(engine::Object& parent, const std::string& name, const char* glyph, float x, float y,
                           int poolEntry, const CountLook& look) {
  engine::Object* icon = PlaceChild(parent, name + " Icon", x - look.iconOffset, y);
  AddText(*icon, glyph, look.glyphSize, LAYER_SCREEN + 2);
  TintFromTheme(*icon, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
  // AddCountValue adds its own 25 to x, so values line up whether or not a glyph is placed beside
  // them.
  return AddCountValue(parent, name, x, y, poolEntry, look);
}

engine::TextMesh* AddCountValue(engine::Object& parent, const std::string& name, float x, float y, int poolEntry,
                                const CountLook& look) {
  engine::Object* value = PlaceChild(parent, name, x + 25, y);
  engine::TextMesh* text = AddText(*value, look.initial, 30, LAYER_SCREEN + 2);
  TintFromTheme(*value, RendererTypeForTheme::TEXT_MESH, poolEntry);
  return text;
}

engine::SpriteRenderer* AddIconButton(engine::Object& parent, const std::string& name, float x, float y,
                                      engine::SpritePtr sprite, int touchSize, LevelManager& levels,
                                      void (LevelManager::*clicked)()) {
  engine::Object* icon = PlaceChild(parent, name, x, y, -0.02f);
  engine::SpriteRenderer* sr = AddSprite(*icon, std::move(sprite), LAYER_SCREEN + 2);
  TintFromTheme(*icon, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  // The touch square comes from `touchSize`, not from the picture, so a small icon can have a
  // larger area.
  Touchable(*icon, static_cast<float>(touchSize), static_cast<float>(touchSize));
  icon->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, clicked);
  return sr;
}

engine::Object* AddDeleteButton(engine::Object& card, float x, float y, LevelManager& levels,
                                void (LevelManager::*clicked)()) {
  auto* button = MakeButton<SimpleButtonHandler>(card, "Delete Button", x, y, kCornerButton, kCornerButton,
                                                 TIER_SECONDARY, LAYER_SCREEN + 1);
  // The MakeButton call passes no depth, so it is set afterwards, to the same value AddIconButton
  // uses.
  button->object().transform().localPosition.z = -0.02f;
  AddButtonLabel(button->object(), IconGlyph::TRASH, false, 0, 0, 34, TIER_ICON, LAYER_SCREEN + 2);
  button->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, clicked);
  // Returns the object so that a caller can look up other components on it, as My Levels does for
  // the collider.
  return &button->object();
}

DeletePopup AddDeletePopup(engine::Object& screen, const std::string& name, LevelManager& levels,
                           void (LevelManager::*approved)()) {
  const Popup popup = BuildPopup(screen, name, "deletePopup", 470, 340, 60, {26, 28, 22});
  AddPopupButton(popup, "Yes Button", -110, -90, 200, TIER_POPUP, IconGlyph::CHECK, false, TIER_LABEL)
      ->onPointerClick.Bind(&levels, approved);
  return {popup.root, AddClosingButton(popup, "No Button", 110, -90, 200, TIER_SECONDARY, IconGlyph::TIMES, TIER_POPUP)};
}

PuzzleCarousel BuildPuzzleCarousel(engine::Object& screen, const std::string& name, engine::Transform*& content,
                                   engine::BoxCollider*& field) {
  PuzzleCarousel parts;
  parts.shown = PlaceChild(screen, name + " Content", 0, 0);
  // A sibling of the scroll, not part of it, so the frame stays in place while the row moves.
  engine::Object* frame = PlaceChild(*parts.shown, "Card Frame", 0, kRowY);
  parts.frame = AddSlicedSprite(*frame, 300, kFrameHeight, 40, LAYER_SCREEN, POOL_CARD);
  parts.scroll = BuildCarousel(*parts.shown, name + " Scroll", kRowY, content, field);
  // The row's own switch is on and its parent's is off, so activating `shown` alone reveals both
  // row and frame.
  parts.scroll->object().SetActive(true);
  parts.shown->SetActive(false);
  // Placed under the screen rather than `shown`, so it can be visible while `shown` is off.
  parts.loading = PlaceChild(screen, name + " Loading", 0, kRowY);
  AddText(*parts.loading, "...", 60, LAYER_SCREEN + 2);
  TintFromTheme(*parts.loading, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
  return parts;
}

engine::Object* AddMiniPopup(engine::Object& parent, const std::string& name, const std::string& textId, float x,
                             float y, int width, int height, float closeDelay) {
  engine::Object* hint = PlaceChild(parent, name, x, y, -0.05f);
  AddSprite(*hint, engine::TextureFactory::RoundedRect(width, height, 24), LAYER_POPUP);
  TintFromTheme(*hint, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  engine::Object* text = PlaceChild(*hint, "Text", 0, 0);
  AddText(*text, "", 20, LAYER_POPUP + 1);
  Localize(*text, textId);
  TintFromTheme(*text, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  auto* animator = hint->AddComponent<SwapMiniPopupAnimator>();
  // Read back after placing, so both ends are in the units of localPosition; the 12 reference
  // pixels are converted by kReferencePixel before being added to y.
  animator->fromPos = hint->transform().localPosition;
  animator->toPos = animator->fromPos + engine::Vector3{0, kMiniPopupBob * kReferencePixel, 0};
  animator->closeDelay = closeDelay;
  hint->SetActive(false);
  return hint;
}

}  // namespace lumevard
