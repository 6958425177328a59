/*
 * Fills the theme list with one touchable row per preset and connects each to the theme handler.
 * BuildThemeRows first gives the handler its scroller and mark sprites, because Row takes its
 * sprites from there, then builds the rows and a closing piece, and returns what
 * FindThemeRowsProblem says about the result. The names, positions and child order made here are
 * therefore a contract with ThemeHandler.
 */
#include "presentation/theme_rows_builder.h"

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/simple_button_handler.h"
#include "presentation/text_fit_width.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "presentation/theme_sprites.h"
#include "presentation/scrolled_rows.h"

namespace lumevard {
namespace {

// Layout in reference pixels (0.01 world units); a row fits the narrowest phones' view, 473 wide.
constexpr int kRowWidth = 460;
constexpr int kRowHeight = kThemeRowHeight;
constexpr int kRowPitch = kThemeRowPitch;
constexpr int kRowRadius = 36;
constexpr float kMarkX = 190;
// The preview spans -162 to -42, between the selection mark, which ends at -166, and the name,
// which starts at -28.
constexpr float kPreviewX = -102;
constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 84;
constexpr int kPreviewDots = 3;
constexpr float kPreviewDotPitch = 34;
constexpr float kPreviewDotScale = 0.32f;
constexpr float kNameX = -28;
constexpr float kMarkHalfWidth = 24;
constexpr float kNameGap = 10;  // between the name and the ownership mark
constexpr int kNameFontSize = 30;
constexpr int kRowOrder = 10;

// A few of the theme's own dots on its own ground, so the row shows what choosing it does.
void Preview(engine::Object& row, const ThemeContainer::ThemePreset& preset) {
  engine::Object* preview = PlaceChild(row, "Preview", kPreviewX, 0);
  // The preview takes its colours straight from its own preset instead of using TintFromTheme, so
  // it looks the same whichever theme is in use.
  AddSprite(*preview, engine::TextureFactory::RoundedRect(kPreviewWidth, kPreviewHeight, 24), kRowOrder + 1,
            preset.colorPool[POOL_SCREEN]);
  for (int code = 1; code <= kPreviewDots; ++code) {
    // The three dots sit at -34, 0 and 34. The 2 is the middle code of three, so it has to change
    // with kPreviewDots.
    engine::Object* dot = PlaceChild(*preview, "Dot " + std::to_string(code), (code - 2) * kPreviewDotPitch, 0);
    dot->transform().localScale = {kPreviewDotScale, kPreviewDotScale, 1};
    AddSprite(*dot, preset.circleSprites[static_cast<std::size_t>(code)], kRowOrder + 2,
              preset.circleColors[static_cast<std::size_t>(code)]);
  }
}

void Row(ThemeHandler& handler, engine::Object& content, int number, const ThemeContainer::ThemePreset& preset) {
  engine::Object* row = PlaceChild(content, "Row" + std::to_string(number), 0, -(number - 1) * kRowPitch);
  AddSprite(*row, engine::TextureFactory::RoundedRect(kRowWidth, kRowHeight, kRowRadius), kRowOrder);
  Touchable(*row, kRowWidth, kRowHeight);
  auto* look = row->AddComponent<SimpleButtonHandler>();
  look->buttonTier = TIER_SECONDARY;

  // Selection and Ownership must stay the first two children, as ThemeHandler reaches them as
  // children 0 and 1.
  engine::Object* selection = PlaceChild(*row, "Selection", -kMarkX, 0);
  AddSprite(*selection, handler.toggleSprites[0], kRowOrder + 2);
  TintFromTheme(*selection, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  engine::Object* ownership = PlaceChild(*row, "Ownership", kMarkX, 0);
  AddSprite(*ownership, handler.previewAndTickSprites[1], kRowOrder + 2);
  TintFromTheme(*ownership, RendererTypeForTheme::SPRITE_RENDERER, POOL_TEXT_SOFT);
  Preview(*row, preset);

  engine::Object* name = PlaceChild(*row, "Name", kNameX, 0);
  AddText(*name, preset.themeName, kNameFontSize, kRowOrder + 2, engine::TextAnchor::MIDDLE_LEFT);
  // The room from the name's left edge to the ownership mark, less the gap: 190 - 24 - 10 + 28 =
  // 184.
  name->AddComponent<TextFitWidth>()->maxWidth = kMarkX - kMarkHalfWidth - kNameGap - kNameX;
  TintFromTheme(*name, RendererTypeForTheme::TEXT_MESH, POOL_CARD_TEXT);

  auto* events = row->AddComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(look, &SimpleButtonHandler::OnPointerDown);
  events->onPointerUp.Bind(look, &SimpleButtonHandler::OnPointerUp);
  // Bound to the preset's id, not the row number, because the id is what ThemeButtonPressed looks
  // up.
  events->onPointerClick.Bind(&handler, &ThemeHandler::ThemeButtonPressed, preset.themeId);
}

}  // namespace

std::string BuildThemeRows(ThemeHandler& handler, ScrolledRows& scroller) {
  const ThemeContainer* container = handler.GetComponent<ThemeContainer>();
  if (!container) return "the theme handler has no theme presets beside it";
  handler.themeScroller = &scroller;
  handler.toggleSprites = {ThemeSprites::RadioOff(), ThemeSprites::RadioOn()};
  handler.previewAndTickSprites = {ThemeSprites::Eye(), ThemeSprites::Tick()};
  engine::Object* content = scroller.Rows();
  if (!content) return "the theme list has no object for its rows";
  const std::vector<ThemeContainer::ThemePreset>& presets = container->themePresets;
  for (std::size_t i = 0; i < presets.size(); ++i) Row(handler, *content, static_cast<int>(i) + 1, presets[i]);
  // One child beyond the rows, which the check below requires. With eight presets it lies eight
  // pitches down, just where a ninth row would be placed.
  PlaceChild(*content, "List End", 0, -static_cast<float>(presets.size()) * kRowPitch);
  return ThemeHandler::FindThemeRowsProblem(&scroller, static_cast<int>(presets.size()));
}

}  // namespace lumevard
