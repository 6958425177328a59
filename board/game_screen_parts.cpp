/*
 * Attaches theme and button components to screen objects and records each in a ThemeUpdateGroup,
 * which the screen builder fills first and then moves into the board manager.
 */
#include "board/game_screen_parts.h"

#include "engine/object.h"
#include "presentation/custom_button_event.h"
#include "presentation/simple_button_handler_custom.h"
#include "presentation/theme_updater_custom.h"

namespace lumevard {

// Stores the renderer type and pool index without applying a colour here.
void TintWithLevel(MainGameManager::ThemeUpdateGroup& group, engine::Object& on, RendererTypeForTheme type,
                   int poolEntry) {
  auto* updater = on.AddComponent<ThemeUpdaterCustom>();
  updater->rendererType = type;
  updater->colorPoolIndex = poolEntry;
  group.themeUpdaters.push_back(updater);
}

// The events may sit on another object than the look: a round button binds its face and its icon's
// ink to one CustomButtonEvent, so a single press reaches both.
void AddButtonFace(MainGameManager::ThemeUpdateGroup& group, CustomButtonEvent& events, engine::Object& face, int tier) {
  auto* look = face.AddComponent<SimpleButtonHandlerCustom>();
  look->buttonTier = tier;
  group.simpleButtons.push_back(look);
  events.onPointerDown.Bind(look, &PresetButton<engine::SpriteRenderer>::OnPointerDown);
  events.onPointerUp.Bind(look, &PresetButton<engine::SpriteRenderer>::OnPointerUp);
}

void AddButtonInk(MainGameManager::ThemeUpdateGroup& group, CustomButtonEvent& events, engine::Object& ink, int tier) {
  auto* look = ink.AddComponent<SimpleButtonHandlerForTextCustom>();
  look->buttonTier = tier;
  group.simpleButtonForTexts.push_back(look);
  events.onPointerDown.Bind(look, &PresetButton<engine::TextMesh>::OnPointerDown);
  events.onPointerUp.Bind(look, &PresetButton<engine::TextMesh>::OnPointerUp);
}

}  // namespace lumevard
