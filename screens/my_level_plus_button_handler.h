#pragma once
#include "engine/behaviour.h"

namespace engine {
class Collider;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace lumevard {

// On the My Levels carousel: as the row moves away from the create card (card 0) the card and
// the panels covering the screen fade out and the corner plus button fades in. The plus and the
// delete buttons answer touches only once the create card is fully out of the way.
class MyLevelPlusButtonHandler : public engine::Behaviour {
 public:
  engine::Transform* scrollContent = nullptr;
  engine::SpriteRenderer* cornerPlusButtonSR = nullptr;  // carries the plus button's touch area
  engine::TextMesh* createTM = nullptr;
  engine::SpriteRenderer* hidePanel1 = nullptr;
  engine::SpriteRenderer* hidePanel2 = nullptr;
  engine::Collider* deleteButtonCollider = nullptr;
  float alphaVal = 0;  // how far the row has moved away from the create card
  engine::SpriteRenderer* sr = nullptr;

 protected:
  void Awake() override;
  // After every carousel has moved this frame.
  void LateUpdate() override;
};

}  // namespace lumevard
