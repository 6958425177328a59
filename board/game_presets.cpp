/*
 * Awake changes only static engine state, so the settings belong to no component and nothing here
 * restores them.
 */
#include "board/game_presets.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"

namespace lumevard {

void GamePresets::Awake() {
  engine::Log::SetEnabled(false);
  engine::Input::multiTouchEnabled = false;
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetKeepScreenAwake(true);
}

}  // namespace lumevard
