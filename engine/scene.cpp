/*
 * Keeps a tree of objects and, beside it, flat lists of their components for the frame stages.
 * behaviours_ holds each component at its registryIndex_, and enabled_ holds the enabled ones
 * sorted by that index, which lets ForEachEnabled find its place again after a change. Destruction
 * during a frame leaves null slots and buried owners behind; FlushDestroyed clears both once no
 * walk is running.
 */
#include "engine/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, bool active) : name_(std::move(name)), active_(active) {}

Scene::~Scene() {
  while (!roots_.empty()) roots_.back()->Destroy();
  // Frees the buried objects while routines_, invokes_ and the lists still exist for their
  // destructors.
  FlushDestroyed();
}

void Scene::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // All roots are refreshed before anything is delivered, so the callbacks see the whole tree in
  // its new state.
  std::vector<Object*> changed;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActive(changed);
  Object::DeliverActivation(changed);
}

Object* Scene::CreateObject(std::string objectName, Object* parent) {
  auto object = std::make_unique<Object>(std::move(objectName), *this);
  Object* raw = object.get();
  // An object asked for under a destroyed parent becomes a root.
  if (parent && parent->destroyed()) parent = nullptr;
  raw->parent_ = parent;
  SiblingsOf(parent).push_back(std::move(object));
  std::vector<Object*> changed;
  raw->RefreshActive(changed);  // no components yet: nothing to deliver
  return raw;
}

std::vector<std::unique_ptr<Object>>& Scene::SiblingsOf(Object* parent) {
  return parent ? parent->children_ : roots_;
}

Object* Scene::Find(std::string_view objectName) const {
  // Breadth-first, so a shallow object wins over a deep one of the same name.
  std::vector<Object*> level;
  for (const auto& r : roots_) level.push_back(r.get());
  while (!level.empty()) {
    std::vector<Object*> next;
    for (Object* o : level) {
      if (o->name == objectName) return o;
      for (int i = 0; i < o->childCount(); ++i) next.push_back(o->child(i));
    }
    level.swap(next);
  }
  return nullptr;
}

void Scene::Register(Behaviour* component) {
  component->registryIndex_ = behaviours_.size();
  behaviours_.push_back(component);
}

// The slot is nulled, not erased, so the other indices hold until FlushDestroyed. The comparison
// makes a second call for the same component do nothing.
void Scene::Unregister(Behaviour* component) {
  const std::size_t i = component->registryIndex_;
  if (i < behaviours_.size() && behaviours_[i] == component) {
    behaviours_[i] = nullptr;
    hasHoles_ = true;
  }
}

bool Scene::EarlierThan(const Behaviour* b, std::size_t index) { return b->registryIndex_ < index; }

void Scene::NoteEnabled(Behaviour* component, bool enabled) {
  // Tells a running ForEachEnabled that positions in enabled_ have shifted.
  ++enabledChanges_;
  const auto at = std::lower_bound(enabled_.begin(), enabled_.end(), component->registryIndex_, EarlierThan);
  if (enabled) {
    enabled_.insert(at, component);
  } else if (at != enabled_.end() && *at == component) {
    enabled_.erase(at);
  }
}

template <class Call>
void Scene::ForEachEnabled(std::size_t count, Call call) {
  std::size_t next = 0;  // the creation index to go on from
  std::size_t at = 0;
  std::uint64_t seen = enabledChanges_;
  while (true) {
    // Example: 2, 5 and 9 are enabled and the call for 5 disables 2. The list is now 5, 9 and the
    // old position 2 would miss 9; searching for next = 6 gives position 1, which is 9.
    if (seen != enabledChanges_) {
      at = static_cast<std::size_t>(std::lower_bound(enabled_.begin(), enabled_.end(), next, EarlierThan) - enabled_.begin());
      seen = enabledChanges_;
    }
    if (at >= enabled_.size() || enabled_[at]->registryIndex_ >= count) return;
    Behaviour* b = enabled_[at++];
    next = b->registryIndex_ + 1;
    call(b);
  }
}

void Scene::Bury(std::unique_ptr<Object> object) { buriedObjects_.push_back(std::move(object)); }
void Scene::Bury(std::unique_ptr<Behaviour> component) { buriedComponents_.push_back(std::move(component)); }

void Scene::RunStartAndUpdate() {
  ++iterating_;
  // Taken once for both passes: a component created by a Start or Update gets an index of at least
  // count and waits for the next frame.
  const std::size_t count = behaviours_.size();
  ForEachEnabled(count, [](Behaviour* b) {
    if (!b->started_ && b->isActiveAndEnabled()) b->CallStart();
  });
  ForEachEnabled(count, [](Behaviour* b) {
    if (b->started_ && b->isActiveAndEnabled()) b->Update();
  });
  --iterating_;
}

void Scene::RunLateUpdate() {
  ++iterating_;
  ForEachEnabled(behaviours_.size(), [](Behaviour* b) {
    if (b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  });
  --iterating_;
}

void Scene::RunRoutinesAndInvokes() {
  routines_.ResumeDue();
  invokes_.RunDue();
}

void Scene::RunEndOfFrame() { routines_.ResumeEndOfFrame(); }

void Scene::FlushDestroyed() {
  if (iterating_ > 0) return;
  if (hasHoles_) {
    // Erasing keeps the order, so enabled_ stays sorted under the new indices.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    hasHoles_ = false;
  }
  // Releasing may run destructors that destroy more; loop until quiet.
  while (!buriedObjects_.empty() || !buriedComponents_.empty()) {
    // Locals free their contents at the end of each pass, so a destructor that buries more adds to
    // the emptied members, not to a vector being destroyed.
    auto objects = std::move(buriedObjects_);
    auto components = std::move(buriedComponents_);
    buriedObjects_.clear();
    buriedComponents_.clear();
  }
}

}  // namespace engine
