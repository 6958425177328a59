/*
 * Answers from the current state alone, the profile first and then the active scenes, so it can be
 * asked after every frame.
 */
#include "app/home_screen_probe.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"

namespace lumevard {

bool HomeScreenReached(const engine::Runtime& runtime) {
  const UserManager* profile = UserManager::Instance();
  if (!profile || !profile->GetAllInfoTaken()) return false;
  // A missing overlay counts as gone.
  if (profile->socialLoadingObj && profile->socialLoadingObj->activeInHierarchy()) return false;
  for (engine::Scene* scene : runtime.scenes()) {
    if (!scene->active()) continue;
    for (const GameScreensHandler* sh : scene->FindAll<GameScreensHandler>()) {
      const engine::Object* home = sh->ScreenObject(ScreenType::HOME);
      // A home screen still in transition does not end the search; the next handler is tried.
      if (home && home->activeInHierarchy() && !sh->IsTransitionRunning()) return true;
    }
  }
  return false;
}

}  // namespace lumevard
