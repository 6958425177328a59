#pragma once
#include "engine/math.h"

namespace lumevard {

// Finger 0 as the lists and carousels read it for themselves, beside the touch dispatcher.
bool FingerDown();
bool FingerBegan();
// Lifted or cancelled in this frame.
bool FingerFinished();
// Where finger 0 is, in world units through the main camera.
engine::Vector2 FingerPoint();
// The touch dispatcher's switch; true when there is no dispatcher.
bool InputAllowed();

}  // namespace lumevard
