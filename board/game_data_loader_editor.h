#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Marks the object the makers' tools load the level list onto; it does nothing in the game.
class GameDataLoaderEditor : public engine::Behaviour {};

}  // namespace lumevard
