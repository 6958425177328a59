#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"

namespace engine {
namespace {

// A 2D affine placement (x, y) plus a depth that follows the parents' z offsets and scales.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // linear part: columns (a, b) and (c, d)
  float tx = 0, ty = 0;
  float z = 0, zScale = 1;

  static Affine Local(const Transform& t) {
    const float r = t.localRotation * mathf::kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * t.localScale.x;
    m.b = sn * t.localScale.x;
    m.c = -sn * t.localScale.y;
    m.d = cs * t.localScale.y;
    m.tx = t.localPosition.x;
    m.ty = t.localPosition.y;
    m.z = t.localPosition.z;
    m.zScale = t.localScale.z;
    return m;
  }
  Affine Then(const Affine& child) const {  // this * child
    Affine m;
    m.a = a * child.a + c * child.b;
    m.b = b * child.a + d * child.b;
    m.c = a * child.c + c * child.d;
    m.d = b * child.c + d * child.d;
    m.tx = a * child.tx + c * child.ty + tx;
    m.ty = b * child.tx + d * child.ty + ty;
    m.z = z + zScale * child.z;
    m.zScale = zScale * child.zScale;
    return m;
  }
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + zScale * p.z}; }
  Vector3 Invert(Vector3 p) const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, zScale == 0 ? 0 : (p.z - z) / zScale};
  }
};

Affine WorldOf(const Transform* t) {
  if (!t) return {};
  return WorldOf(t->parent()).Then(Affine::Local(*t));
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
  const Vector3 worldPos = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  object_->Reparent(newParent ? &newParent->object() : nullptr);
  if (object_->parent() != (newParent ? &newParent->object() : nullptr)) return;
  const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
  localRotation = worldRot - (newParent ? newParent->rotation() : 0.f);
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
  if (from < 0) return;
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vector3 Transform::position() const { return WorldOf(parent()).Apply(localPosition); }

void Transform::SetPosition(Vector3 world) { localPosition = WorldOf(parent()).Invert(world); }

float Transform::rotation() const {
  float r = localRotation;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent() ? parent()->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(this).Invert(world); }

Vector2 Transform::TransformVector(Vector2 local) const {
  const Affine m = WorldOf(this);
  return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y};
}

}  // namespace engine
