/*
 * Counts managers in refCount, so a duplicate's OnDestroy lowers the count while instance still
 * points to the first.
 */
#include "board/game_data_manager.h"

#include "engine/object.h"

namespace lumevard {

void GameDataManager::Awake() {
  ++refCount;
  if (refCount > 1) {
    object().Destroy();
    return;
  }
  instance = this;
}

void GameDataManager::OnDestroy() {
  --refCount;
  if (refCount == 0 || instance == this) instance = nullptr;
}

}  // namespace lumevard
