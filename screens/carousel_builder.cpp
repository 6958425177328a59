/*
 * Builds a card carousel as one row object that holds the touch area, the CustomScroll component,
 * the parent of the cards and a scroll bar. BuildCarousel wires the bar's track, fill and handle
 * into CustomScroll, which moves and resizes them afterwards. The cards themselves are not made
 * here: `content` is handed back empty for the caller to fill.
 */
#include "screens/carousel_builder.h"

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/theme_presets.h"
#include "screens/custom_scroll.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr int kRowHeight = 360;      // the carousel's touch area
constexpr float kScrollBarY = -205;  // under the row
constexpr int kTrackHeight = 10;
constexpr int kHandleSize = 30;

}  // namespace

// Slicing keeps the rounded corners in shape when `size` changes later, as when CustomScroll
// resizes the fill under a moving handle. Until then the size equals the texture's own.
engine::SpriteRenderer* AddSlicedSprite(engine::Object& on, int width, int height, int radius, int order,
                                        int poolEntry) {
  engine::SpriteRenderer* sr = AddSprite(on, engine::TextureFactory::RoundedRect(width, height, radius), order);
  sr->drawMode = engine::SpriteDrawMode::SLICED;
  sr->size = {width * kReferencePixel, height * kReferencePixel};
  TintFromTheme(on, RendererTypeForTheme::SPRITE_RENDERER, poolEntry);
  return sr;
}

CustomScroll* BuildCarousel(engine::Object& screen, std::string name, float y, engine::Transform*& content,
                            engine::BoxCollider*& field) {
  engine::Object* row = PlaceChild(screen, std::move(name), 0, y);
  // The collider must sit on the same object as CustomScroll, which accepts a touch only if the
  // collider hit belongs to its own object.
  field = row->AddComponent<engine::BoxCollider>();
  field->size = {5.76f, kRowHeight * kReferencePixel};
  auto* scroll = row->AddComponent<CustomScroll>();
  // CustomScroll counts the children of `content` as cards, so nothing but cards belongs under it.
  content = &row->CreateChild("Content")->transform();
  scroll->content = content;
  engine::Object* bar = PlaceChild(*row, "Scroll Bar", 0, kScrollBarY);
  // The track must be a direct child of the bar: CustomScroll finds the bar as the track's parent
  // and hides it when there are fewer than two cards.
  engine::Object* track = PlaceChild(*bar, "Track", 0, 0);
  scroll->sliderBackground = AddSlicedSprite(*track, 300, kTrackHeight, kTrackHeight / 2, LAYER_SCREEN + 1, POOL_DIVIDER);
  engine::Object* fill = PlaceChild(*bar, "Fill", 0, 0);
  scroll->sliderFill = AddSlicedSprite(*fill, 300, kTrackHeight, kTrackHeight / 2, LAYER_SCREEN + 2, POOL_ACCENT_SOFT);
  engine::Object* handle = PlaceChild(*bar, "Handle", 0, 0);
  AddSprite(*handle, engine::TextureFactory::Circle(kHandleSize), LAYER_SCREEN + 3);
  TintFromTheme(*handle, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  // The grip is a touch area twice the handle's size; a button body would paint over the handle.
  Touchable(*handle, kHandleSize * 2, kHandleSize * 2);
  auto* grip = handle->AddComponent<CustomButtonEvent>();
  // Pressing the grip hands control of the row to the handle; letting go ends that and centres a
  // card.
  grip->onPointerDown.Bind([scroll] { scroll->MoveScroll(true); });
  grip->onPointerUp.Bind([scroll] { scroll->MoveScroll(false); });
  scroll->sliderHandle = &handle->transform();
  row->SetActive(false);
  return scroll;
}

}  // namespace lumevard
