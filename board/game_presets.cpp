#include "board/game_presets.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace lumevard {

void GamePresets::Awake() {
  engine::Log::SetEnabled(false);
  engine::Input::multiTouchEnabled = false;
  if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->targetFrameRate = 60;
}

}  // namespace lumevard
