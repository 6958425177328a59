#pragma once
#include <vector>

#include "presentation/center_row_aligner.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Lays a row of sprites and texts out side by side and centres it each time it is enabled.
class CenterAlignerAuto : public CenterRowAligner {
 public:
  using CenterRowAligner::isAlign;

  std::vector<engine::Transform*> objs;  // the row, left to right

 protected:
  void OnEnable() override;
  void LayOut() override;
};

}  // namespace lumevard
