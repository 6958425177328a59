#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Flakes drifting down across an area around the object, each at its own speed and sway; one
// that falls out at the bottom comes back in at the top. Runs on scaled time, so an interstitial
// stops it.
class SnowFall : public engine::Behaviour {
 public:
  engine::Vector2 area{8, 11};  // world units, centred on the object

  // Adds a child of this object as a flake, at a random place of the area.
  void AddFlake(engine::Transform& flake);

 protected:
  void Update() override;

 private:
  struct Flake {
    engine::Transform* transform = nullptr;
    float x = 0;          // the middle of its sway
    float fallSpeed = 0;  // units a second
    float swayPhase = 0;
  };
  std::vector<Flake> flakes;
  float swayTime = 0;
};

}  // namespace lumevard
