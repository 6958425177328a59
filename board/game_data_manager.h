#pragma once
#include <memory>
#include <vector>

#include "board/game_data.h"
#include "engine/behaviour.h"

namespace lumevard {

// Holds every built-in level: the linear pack first, then the diagonal pack. A level is
// addressed by its index in this list. One instance only: a second one destroys its object.
class GameDataManager : public engine::Behaviour {
 public:
  static GameDataManager* Instance() { return instance; }

  // Set when the game scene is built; the game never changes it while it runs.
  std::vector<std::shared_ptr<GameData>> gameData;

  static inline int refCount = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline GameDataManager* instance = nullptr;
};

}  // namespace lumevard
