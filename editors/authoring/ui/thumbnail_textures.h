#pragma once
#include <SDL.h>

#include <map>
#include <memory>

#include "editors/authoring/shape_generator.h"

namespace lumevard {

// The level buttons' thumbnails as renderer textures: one texture per picture, shared by the
// buttons that show it, freed once no button holds the picture any more.
class ThumbnailTextures {
 public:
  explicit ThumbnailTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ThumbnailTextures();
  ThumbnailTextures(const ThumbnailTextures&) = delete;
  ThumbnailTextures& operator=(const ThumbnailTextures&) = delete;

  SDL_Texture* TextureOf(const std::shared_ptr<const ThumbnailImage>& image);
  // Frees the textures of pictures that are gone.
  void FreeUnused();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const ThumbnailImage> image;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  std::map<const ThumbnailImage*, Entry> textures_;
};

}  // namespace lumevard
