#pragma once
#include "engine/math.h"

namespace engine {

class Object;

// Placement of an object relative to its parent: position (x, y, z), scale, rotation about z in
// degrees. World values are derived through the parents on demand.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}

  Vector3 localPosition;
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees, counter-clockwise

  Object& object() const { return *object_; }
  Transform* parent() const;
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector2 TransformVector(Vector2 local) const;  // direction and length, no translation
  Affine2D localToWorldMatrix() const;

 private:
  Object* object_;
};

}  // namespace engine
