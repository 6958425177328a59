/*
 * Turns a camera object into a CameraView, the value that does the coordinate arithmetic, and
 * picks the enabled camera that supplies the main view. Enabling and disabling keep the shared
 * EnabledList current, and main() searches it in list order.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/enabled_list.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/screen.h"

namespace engine {
namespace {
CameraView ScreenView() {
  CameraView v;
  // At least one pixel each way, since the view's scale and aspect are worked out by dividing by
  // them.
  v.screenWidth = std::max(1, Screen::width);
  v.screenHeight = std::max(1, Screen::height);
  return v;
}
}  // namespace

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

CameraView Camera::view() const {
  CameraView v = ScreenView();
  v.center = transform().position().xy();
  // A size of zero or less would break the division in pixelsPerUnit() or turn the view over.
  v.orthographicSize = orthographicSize > 0 ? orthographicSize : CameraView::kDefaultOrthographicSize;
  return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 w = view().ScreenToWorld(screen.xy());
  return {w.x, w.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 s = view().WorldToScreen(world.xy());
  return {s.x, s.y, world.z};
}

Camera* Camera::main() {
  for (Camera* c : EnabledList<Camera>::items())
    if (c->scene().active()) return c;
  return nullptr;
}

CameraView Camera::MainView() {
  if (Camera* c = main()) return c->view();
  return ScreenView();
}

}  // namespace engine
