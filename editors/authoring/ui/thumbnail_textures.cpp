/*
 * Turns thumbnail pictures into SDL textures and keeps them in a map keyed by the picture's
 * address. Entries hold only weak pointers, so the cache does not keep a picture alive; FreeUnused
 * sweeps out the textures of those that are gone, and the destructor frees the rest.
 */
#include "editors/authoring/ui/thumbnail_textures.h"

#include <vector>

namespace lumevard {

ThumbnailTextures::~ThumbnailTextures() {
  for (auto& [key, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* ThumbnailTextures::TextureOf(const std::shared_ptr<const ThumbnailImage>& image) {
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  auto it = textures_.find(image.get());
  // A picture freed and another made at the same address is not the old one.
  if (it != textures_.end() && it->second.image.lock() == image) return it->second.texture;
  if (it != textures_.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  if (texture) {
    // The picture's rows run from the bottom up; the texture's from the top down.
    std::vector<ThumbnailPixel> topDown(image->pixels.size());
    // With a height of 3, texture row 0 takes picture row 2, row 1 stays and row 2 takes row 0.
    for (int y = 0; y < image->height; ++y)
      std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>((image->height - 1 - y) * image->width),
                  image->width, topDown.begin() + static_cast<std::ptrdiff_t>(y * image->width));
    SDL_UpdateTexture(texture, nullptr, topDown.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // A failed texture is stored too, as null, so it is not tried again while the picture lives.
  textures_[image.get()] = {image, texture};
  return texture;
}

void ThumbnailTextures::FreeUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.image.expired()) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = textures_.erase(it);
  }
}

}  // namespace lumevard
