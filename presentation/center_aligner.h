#pragma once
#include <vector>

#include "presentation/center_row_aligner.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Lays a row of sprites and texts out side by side and centres it, when code asks: the weekly
// screen's countdown, time line and header.
class CenterAligner : public CenterRowAligner {
 public:
  static constexpr const char* kWeeklyTimerName = "Weekly Timer Text";

  std::vector<engine::Transform*> objs;  // the row, left to right

  // Lays the row out at the end of this frame; the last request of the frame says whether the
  // weekly timer text is measured as minutes and seconds whatever it shows, so the row keeps
  // one width while they count down.
  void AlignObjects(bool _checkSpecialCase);

 protected:
  void LayOut() override;

 private:
  bool checkSpecialCase = false;
};

}  // namespace lumevard
