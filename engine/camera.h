#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera_view.h"
#include "engine/math.h"

namespace engine {

class Scene;

// The orthographic game camera, looking at the scene from in front (smaller z is nearer). Its
// object's x and y are the centre of the view.
class Camera : public Behaviour {
 public:
  static constexpr Color kDefaultBackground = Color::Hex(0x101018);

  float orthographicSize = CameraView::kDefaultOrthographicSize;
  Color backgroundColor = kDefaultBackground;

  // The view at the current screen size.
  CameraView view() const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // The first enabled camera of an active scene; null when there is none.
  static Camera* main();
  // The main camera's view, or a view centred on the origin at the default size.
  static CameraView MainView();

 protected:
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
