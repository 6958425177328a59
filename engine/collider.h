#pragma once
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// A 2D touch area on its object, in the object's local space (so it follows the transform).
// Only enabled colliders of active objects answer point queries.
class Collider : public Behaviour {
 public:
  Vector2 offset;
  bool isTrigger = false;  // kept for the scenes that set it; every collider answers queries

  virtual bool OverlapPoint(Vector2 world) const = 0;
  std::uint64_t creationIndex() const { return creationIndex_; }
  static const std::vector<Collider*>& enabledColliders();

 protected:
  Collider();
  void OnEnable() final;
  void OnDisable() final;

 private:
  std::uint64_t creationIndex_;
};

class BoxCollider : public Collider {
 public:
  Vector2 size{1, 1};
  bool OverlapPoint(Vector2 world) const override;
};

// The radius grows with the larger of the object's two world scales.
class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vector2 world) const override;
};

// A closed polygon, its corners in the object's local space.
class PolygonCollider : public Collider {
 public:
  std::vector<Vector2> points;
  bool OverlapPoint(Vector2 world) const override;
};

}  // namespace engine
