/*
 * Finds what lies under a world point by testing the enabled colliders of active scenes and
 * sorting the hits by depth; OverlapPoint takes the first of that list.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

std::vector<Collider*> Physics::OverlapPointAll(Vector2 world) {
  struct Hit {
    Collider* collider;
    float z;
  };
  std::vector<Hit> hits;
  for (Collider* c : Collider::enabledColliders())
    if (c->scene().active() && c->OverlapPoint(world)) hits.push_back({c, c->transform().position().z});
  // Hits with (z, creation index) of (1, 3), (1, 7) and (0, 2) come out as (0, 2), (1, 7), (1, 3).
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.collider->creationIndex() > b.collider->creationIndex();
  });
  std::vector<Collider*> out;
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

Collider* Physics::OverlapPoint(Vector2 world) {
  const std::vector<Collider*> all = OverlapPointAll(world);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
