#pragma once
#include "engine/behaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace lumevard {

// Places its object at one of nine points of the screen, moved inwards by insets in screen
// pixels, so a layout fits every screen size. It places itself once after the scene is built,
// again whenever the window changes size, and in every frame while `viewOnUpdateInGame` is set
// (the swap arrows animate its extra offsets).
class AnchorObject : public engine::Behaviour {
 public:
  enum class ScreenAnchor : int {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    CenterLeft = 3, Center = 4, CenterRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
  };

  // The camera is needed to place anything: without one the anchor says so as the scene is
  // built and places by a view of the default size.
  explicit AnchorObject(engine::Camera* mainCamera);

  ScreenAnchor anchor = ScreenAnchor::Center;
  float orthoSize = 1;  // the camera's, copied at each placement
  engine::Camera* const mainCamera;
  engine::Transform* parentTransform = nullptr;  // its world x and y are added
  float pixelInsetX = 0, pixelInsetY = 0;        // inwards from the anchored edges; at a centre a shift right and up
  float xTransform = 0, yTransform = 0;          // world units added after anchoring
  bool viewOnUpdateInGame = false;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void setAnchor();

  float screenX = 0, screenY = 0;
  float privInsetX = 0, privInsetY = 0;
  float pixelFactor = 1;  // world units per screen pixel
};

}  // namespace lumevard
