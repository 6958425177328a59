/*
 * Keeps the tree of scene objects: who owns whom, which objects count as active, and when
 * components get their hooks. SetActive and Reparent both run RefreshActive to update the cached
 * activity and collect what changed, and DeliverActivation then calls the hooks. Removal takes the
 * item out of its owner's list first, runs the hooks, and hands the memory to the scene through
 * Bury, so raw pointers held by running hooks do not dangle at once.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

Object::Object(std::string objectName, Scene& scene)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

Object::~Object() = default;

bool Object::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : scene_->active(); }

// Stops at an object whose state is unchanged, since its children then see the same parent state
// as before. A parent is updated before its children, because ParentActive reads the parent's
// cached flag.
void Object::RefreshActive(std::vector<Object*>& changed) {
  const bool now = activeSelf_ && ParentActive() && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (auto& child : children_) child->RefreshActive(changed);
}

// Delivers the calls for objects whose hierarchy activity just changed, in tree order:
// deactivation disables and stops routines; activation awakes everything first, then enables.
void Object::DeliverActivation(const std::vector<Object*>& changed) {
  if (changed.empty()) return;
  // The pointers are copied out before a hook runs, because a hook may add or remove components
  // and so change components_.
  std::vector<Behaviour*> components;
  for (Object* o : changed)
    for (const auto& c : o->components_) components.push_back(c.get());
  // The first entry speaks for the whole list, as one RefreshActive call flips its objects in one
  // direction.
  if (!changed.front()->activeInHierarchy_) {
    for (Behaviour* c : components) {
      // An earlier hook may have destroyed this component or activated its object again.
      if (c->destroyed_ || c->object_->activeInHierarchy_) continue;
      c->StopAllRoutines();
      c->CallDisable();
    }
    return;
  }
  // Awake reaches disabled components too; only the second loop asks for enabled_.
  for (Behaviour* c : components)
    if (c->object_->activeInHierarchy_) c->CallAwake();
  for (Behaviour* c : components)
    if (c->enabled_ && c->object_->activeInHierarchy_) c->CallEnable();
}

// Under an inactive parent the switch still changes, but RefreshActive finds no difference and no
// hook runs.
void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  std::vector<Object*> changed;
  RefreshActive(changed);
  DeliverActivation(changed);
}

Behaviour* Object::Attach(std::unique_ptr<Behaviour> component) {
  Behaviour* raw = component.get();
  // The back pointer and the registration come before SetEnabled, whose hooks may use the object
  // or the scene. On an inactive object the hooks wait for DeliverActivation.
  raw->object_ = this;
  components_.push_back(std::move(component));
  scene_->Register(raw);
  if (activeInHierarchy_) raw->SetEnabled(raw->enabled());  // Awake and OnEnable now
  return raw;
}

void Object::DestroyComponent(Behaviour* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  if (it == components_.end() || component->destroyed_) return;
  // Taken out of the list before the hooks, so a hook that looks for the component or destroys it
  // again finds nothing, while `owned` keeps it alive.
  std::unique_ptr<Behaviour> owned = std::move(*it);
  components_.erase(it);
  component->CallDisable();
  component->StopAllRoutines();
  component->CancelInvoke();
  if (component->awoken_) component->OnDestroy();
  component->destroyed_ = true;
  scene_->Unregister(component);
  scene_->Bury(std::move(owned));
}

Object* Object::CreateChild(std::string childName) { return scene_->CreateObject(std::move(childName), this); }

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Takes one name per step: for "menu/play" it finds the child "menu", keeps "play" as the path and
// searches there. An empty path gives this object. Among children of equal name the first is
// taken, with no second try if the rest of the path fails below it.
Object* Object::FindChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

void Object::CollectSubtree(std::vector<Object*>& out) {
  out.push_back(this);
  for (auto& c : children_) c->CollectSubtree(out);
}

// Moves the owning pointer to the end of the new sibling list; a null parent means the scene's top
// level. Activity is worked out after the move, because it depends on the new parent.
void Object::Reparent(Object* newParent) {
  if (newParent == parent_ || newParent == this) return;
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  auto& from = scene_->SiblingsOf(parent_);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<Object> owned = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  scene_->SiblingsOf(parent_).push_back(std::move(owned));
  std::vector<Object*> changed;
  RefreshActive(changed);
  DeliverActivation(changed);
}

void Object::Destroy() {
  if (destroyed_) return;
  std::vector<Object*> subtree;
  CollectSubtree(subtree);
  // Detach first so the parent's child count changes at once, whatever the hooks do.
  auto& siblings = scene_->SiblingsOf(parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == this; });
  std::unique_ptr<Object> owned;
  if (it != siblings.end()) {
    owned = std::move(*it);
    siblings.erase(it);
  }
  // Marked across the subtree before the hooks, so a nested Destroy or SetActive on one of these
  // objects returns at once.
  for (Object* o : subtree) o->destroyed_ = true;
  std::vector<Behaviour*> components;
  for (Object* o : subtree)
    for (const auto& c : o->components_) components.push_back(c.get());
  for (Behaviour* c : components) c->CallDisable();
  for (Behaviour* c : components) {
    c->StopAllRoutines();
    c->CancelInvoke();
  }
  for (Behaviour* c : components) {
    // A hook may already have removed this component through DestroyComponent, which made its
    // OnDestroy call.
    if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
    scene_->Unregister(c);
  }
  // Cleared last, so the hooks above still see the activity from before.
  for (Object* o : subtree) o->activeInHierarchy_ = false;
  if (owned) scene_->Bury(std::move(owned));
}

}  // namespace engine
