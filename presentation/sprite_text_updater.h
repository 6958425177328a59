#pragma once
#include <vector>

#include "engine/sprite.h"
#include "presentation/language_follower.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// Shows one of three sprites, one per language, on its object's sprite renderer: lettering drawn
// as a picture.
class SpriteTextUpdater : public LanguageFollower {
 public:
  // Set in the scene: English, Chinese, Turkish.
  std::vector<engine::SpritePtr> languageSprites;

 protected:
  bool TakeRenderer() override;
  void CheckSceneData() override;
  void Write(int languageIndex) override;

 private:
  engine::SpriteRenderer* sr = nullptr;
};

}  // namespace lumevard
