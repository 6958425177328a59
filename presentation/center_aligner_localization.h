#pragma once
#include <vector>

#include "presentation/center_row_aligner.h"

namespace engine {
class Object;
}

namespace lumevard {

class SettingsManager;

// Lays a row of sprites and texts out side by side and centres it each time it is enabled; an
// entry may take a fixed width per language instead of its measured one. It does not follow
// language changes: a row shown while the language changes is laid out again at its next enabling.
class CenterAlignerLocalization : public CenterRowAligner {
 public:
  struct CenterObject {
    engine::Object* obj = nullptr;
    bool fixSize = false;
    std::vector<float> sizeArray;  // world units, one per language; used only with fixSize
  };

  using CenterRowAligner::isAlign;

  std::vector<CenterObject> centerObjects;  // the row, left to right

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LayOut() override;

 private:
  SettingsManager* settingsMan = nullptr;
};

}  // namespace lumevard
