/*
 * Stores local values only; the tree itself belongs to the objects, which are asked for parents,
 * children and siblings. World values are worked out on each call by walking up the parents, so a
 * local change shows at once and the cost grows with depth. Points go through matrices, while
 * rotation and scale are gathered as a plain sum and product.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"

namespace engine {
namespace {

Affine2D LocalOf(const Transform& t) {
  const float r = t.localRotation * mathf::kDegToRad;
  // Most objects are not turned: no need to ask for the cosine of 0.
  const float cs = r == 0 ? 1.f : std::cos(r), sn = r == 0 ? 0.f : std::sin(r);
  // The first pair is where the local x axis lands, the second the y axis. Scale (2, 1) turned by
  // 90 degrees gives (0, 2) and (-1, 0).
  return {cs * t.localScale.x,  sn * t.localScale.x,  -sn * t.localScale.y, cs * t.localScale.y,
          t.localPosition.x,    t.localPosition.y,    t.localPosition.z,    t.localScale.z};
}

Affine2D WorldOf(const Transform* t) {
  if (!t) return {};
  return WorldOf(t->parent()).Then(LocalOf(*t));
}

}  // namespace

Transform* Transform::parent() const {
  Object* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (!worldPositionStays) {
    object_->Reparent(newParent ? &newParent->object() : nullptr);
    return;
  }
  // Read before Reparent(), since these values depend on the old parents.
  const Vector3 worldPos = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  object_->Reparent(newParent ? &newParent->object() : nullptr);
  // If the object did not end up under newParent, its local values stay untouched.
  if (object_->parent() != (newParent ? &newParent->object() : nullptr)) return;
  const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
  // A world rotation of 90 under a parent at 30 becomes a local 60.
  localRotation = worldRot - (newParent ? newParent->rotation() : 0.f);
  // No local scale can undo a parent scale of 0, so the world value is kept instead of dividing.
  auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
  localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                divide(worldScale.z, parentScale.z)};
  SetPosition(worldPos);
}

int Transform::childCount() const { return object_->childCount(); }

Transform* Transform::GetChild(int index) const {
  Object* c = object_->child(index);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  auto& siblings = object_->scene().SiblingsOf(object_->parent());
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == object_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = object_->scene().SiblingsOf(object_->parent());
  const int from = GetSiblingIndex();
  // Also keeps an empty list from reaching the clamp, whose upper bound would be -1.
  if (from < 0) return;
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Moved out first so that erase() removes an emptied slot and not the object. `to` counts
  // positions after the removal: moving A to 2 in A B C D goes through B C D to B C A D.
  auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// localPosition is in the parent's space, so the parent's matrix applies, not this transform's
// own.
Vector3 Transform::position() const { return WorldOf(parent()).Apply(localPosition); }

void Transform::SetPosition(Vector3 world) { localPosition = WorldOf(parent()).Invert(world); }

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
  float r = localRotation;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent() ? parent()->rotation() : 0.f);
}

// Ignores rotation between levels. A child turned 90 degrees under a parent scaled (2, 1) reports
// 2 in x, though its x axis lies along the parent's unstretched y.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(this).Invert(world); }

Vector2 Transform::TransformVector(Vector2 local) const {
  return WorldOf(this).ApplyVector(local);
}

Affine2D Transform::localToWorldMatrix() const { return WorldOf(this); }

}  // namespace engine
