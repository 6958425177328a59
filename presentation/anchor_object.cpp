/*
 * Converts the screen size and the pixel insets into world units and sets the object's world
 * position from them. The size used is remembered at each placement, and LateUpdate compares
 * against it to notice a resize.
 */
#include "presentation/anchor_object.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace lumevard {

AnchorObject::AnchorObject(engine::Camera* mainCamera) : mainCamera(mainCamera) {
  if (!mainCamera) engine::Log::Error("An anchored object was given no camera; it is placed by a view of the default size");
}

void AnchorObject::Start() { setAnchor(); }

// The phone never changes size, but a desktop window does.
void AnchorObject::LateUpdate() {
  const bool resized = static_cast<float>(engine::Screen::width) != screenX ||
                       static_cast<float>(engine::Screen::height) != screenY;
  if (viewOnUpdateInGame || resized) setAnchor();
}

void AnchorObject::setAnchor() {
  screenY = static_cast<float>(engine::Screen::height);
  screenX = static_cast<float>(engine::Screen::width);
  orthoSize = mainCamera ? mainCamera->orthographicSize : engine::CameraView::kDefaultOrthographicSize;
  // The orthographic size is half the view's height, so size 5 on a screen 1000 pixels high gives
  // 5 / 500 = 0.01 units per pixel. A height of zero gives 0 instead of a division by zero.
  pixelFactor = screenY > 0 ? orthoSize / (screenY * 0.5f) : 0;
  privInsetX = pixelInsetX * pixelFactor;
  privInsetY = pixelInsetY * pixelFactor;
  const float hw = screenX * 0.5f * pixelFactor, hh = screenY * 0.5f * pixelFactor;
  const float ix = privInsetX, iy = privInsetY;
  // The enum runs row by row, three to a row: BottomLeft is 6, so column 0 and row 2.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float x = column == 0 ? ix - hw : column == 1 ? ix : hw - ix;
  const float y = row == 0 ? hh - iy : row == 1 ? iy : iy - hh;
  const engine::Vector3 parent = parentTransform ? parentTransform->position() : engine::Vector3{};
  // The depth is read back and kept, so anchoring moves the object in x and y alone.
  const float z = transform().position().z;
  transform().SetPosition({parent.x + x + xTransform, parent.y + y + yTransform, z});
}

}  // namespace lumevard
