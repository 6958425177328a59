#pragma once
#include <string>
#include <vector>

#include "presentation/language_follower.h"

namespace engine {
class TextMesh;
}

namespace lumevard {

// Shows the text of one text id in the language in force on its object's text mesh, with a font
// size per language when sizes are given.
class TextUpdater : public LanguageFollower {
 public:
  // Set in the scene.
  std::string textId;
  std::vector<int> customFontSize;  // empty (the text mesh keeps its size), or one per language

 protected:
  bool TakeRenderer() override;
  void CheckSceneData() override;
  void Write(int languageIndex) override;

 private:
  engine::TextMesh* textMesh = nullptr;
};

}  // namespace lumevard
