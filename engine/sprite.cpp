/*
 * Builds a sprite over a whole texture; without a texture its rect keeps the default.
 */
#include "engine/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteBorder border, Vector2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move below, which empties `texture`.
  if (texture) sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  sprite->border = border;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace engine
