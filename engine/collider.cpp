/*
 * Tests whether a world point falls in a collider's shape, and keeps enabled colliders listed
 * through OnEnable and OnDisable. Box and polygon bring the point into local space and subtract
 * the offset there, while the circle carries its centre out to world space and measures there.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/enabled_list.h"
#include "engine/transform.h"

namespace engine {
namespace {
std::uint64_t gNextCreationIndex = 0;
}  // namespace

Collider::Collider() : creationIndex_(++gNextCreationIndex) {}
void Collider::OnEnable() { EnabledList<Collider>::Add(this); }
void Collider::OnDisable() { EnabledList<Collider>::Remove(this); }
const std::vector<Collider*>& Collider::enabledColliders() { return EnabledList<Collider>::items(); }

bool BoxCollider::OverlapPoint(Vector2 world) const {
  const Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  return std::abs(local.x - offset.x) <= std::abs(size.x) * 0.5f && std::abs(local.y - offset.y) <= std::abs(size.y) * 0.5f;
}

bool CircleCollider::OverlapPoint(Vector2 world) const {
  const Affine2D m = transform().localToWorldMatrix();
  const Vector3 scale = transform().lossyScale();
  // A scale of (2, -3) with radius 0.5 gives 1.5, so an unevenly scaled circle stays a circle.
  const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  return Vector2::Distance(m.Apply(offset), world) <= r;
}

bool PolygonCollider::OverlapPoint(Vector2 world) const {
  const Vector3 local3 = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  const Vector2 p{local3.x - offset.x, local3.y - offset.y};
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[i], b = points[j];
    // Counts the edges a ray towards positive x crosses; an odd count means inside. A level edge
    // fails the first test, so the division never meets a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace engine
