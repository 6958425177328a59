/*
 * Puts the sprite of the current language on the object's renderer. Write uses `sr` unchecked, so
 * TakeRenderer must have succeeded before it.
 */
#include "presentation/sprite_text_updater.h"

#include "engine/object.h"
#include "engine/sprite_renderer.h"

namespace lumevard {

bool SpriteTextUpdater::TakeRenderer() {
  sr = GetComponent<engine::SpriteRenderer>();
  return sr != nullptr;
}

void SpriteTextUpdater::CheckSceneData() {
  if (!ServesEveryLanguage(languageSprites.size(), "sprites")) languageSprites.clear();
}

void SpriteTextUpdater::Write(int languageIndex) {
  // A negative index becomes a huge unsigned value and fails this test too.
  if (languageSprites.size() > static_cast<std::size_t>(languageIndex)) sr->sprite = languageSprites[languageIndex];
}

}  // namespace lumevard
