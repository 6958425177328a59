/*
 * Declares the node of the scene tree and defines its typed component lookups. An object owns its
 * children and components through unique pointers, while its parent and scene are plain back
 * pointers. AddComponent builds a component and passes it to Attach; the lookups find it again by
 * its dynamic type. Activity has two parts, the object's own switch and a cached result that also
 * takes in the ancestors, and the private methods keep the two in step.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/transform.h"

namespace engine {

class Scene;

// A named scene object with a transform, components and ordered children.
class Object {
 public:
  Object(std::string name, Scene& scene);
  // Children and components point back at this address, so an object cannot be copied.
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Can be true while an inactive ancestor keeps activeInHierarchy false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
  // Removes one component at once (OnDisable, OnDestroy).
  void DestroyComponent(Behaviour* component);

  Object* CreateChild(std::string childName);
  Object* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when the index is negative or past the last child.
  Object* child(int index) const;
  // A descendant by a path of names joined by "/"; null when absent.
  Object* FindChild(std::string_view path) const;

  // Removes the object and its subtree at once: OnDisable, OnDestroy, and the parent's child
  // count changes immediately. The memory is released at the end of the frame.
  void Destroy();
  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Transform;
  Behaviour* Attach(std::unique_ptr<Behaviour> component);
  void Reparent(Object* newParent);  // keeps local values
  void CollectSubtree(std::vector<Object*>& out);
  void RefreshActive(std::vector<Object*>& changed);
  // Expects the list of a single RefreshActive call, parents before children.
  static void DeliverActivation(const std::vector<Object*>& changed);
  bool ParentActive() const;

  Scene* scene_;
  Transform transform_;
  // Null at the top level, where the scene's own activity counts as the parent's.
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  bool activeSelf_ = true;
  // Cached so that a query need not climb the tree. Starts false, so the first RefreshActive of an
  // active object reports a change.
  bool activeInHierarchy_ = false;
  // While set, RefreshActive yields inactive and SetActive does nothing.
  bool destroyed_ = false;
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  // Turns a wrong T into a readable compile error. The static_cast below suffices because the
  // component was just built as a T.
  static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

// Matches by dynamic_cast, so T may also be a base class or an interface. The first attached match
// is returned, whether enabled or not.
template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  // An inactive object has no active descendants, so its whole branch can be skipped.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

// Collects in the order GetComponentInChildren searches: the object's own components, then each
// child's full branch before the next sibling.
template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (const auto& child : children_)
    for (T* found : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

// Defined here because the body needs the complete Object type. Attach sets object_ after
// construction, so a component's constructor cannot use this.
template <class T>
T* Behaviour::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
