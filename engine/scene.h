#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/invoke_scheduler.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

// A tree of objects. A scene that is not active (one being built in the background) gives its
// objects no lifecycle calls until it is activated: then every object already exists before any
// Awake, and Start follows in the next frame.
class Scene {
 public:
  explicit Scene(std::string name, bool active = true);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  void SetActive(bool active);

  Object* CreateObject(std::string name, Object* parent = nullptr);
  int rootCount() const { return static_cast<int>(roots_.size()); }
  Object* root(int index) const { return roots_.at(static_cast<std::size_t>(index)).get(); }
  // The first object of that name, searching roots then their subtrees in order.
  Object* Find(std::string_view objectName) const;

  // Every live component in creation order (null slots skipped).
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;

  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  // Frame stages, called by the runtime.
  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunRoutinesAndInvokes();
  void RunEndOfFrame();
  void FlushDestroyed();

 private:
  friend class Behaviour;
  friend class Object;
  friend class Transform;
  void Register(Behaviour* component);
  void Unregister(Behaviour* component);
  // Kept from OnEnable to OnDisable: the components the frame stages walk.
  void NoteEnabled(Behaviour* component, bool enabled);
  // Calls `call` for each enabled component of the first `count` in creation order, as the list
  // stands when it comes to each: one enabled by an earlier call is called in turn, one later
  // than the last called waits.
  template <class Call>
  void ForEachEnabled(std::size_t count, Call call);
  static bool EarlierThan(const Behaviour* b, std::size_t index);
  void Bury(std::unique_ptr<Object> object);
  void Bury(std::unique_ptr<Behaviour> component);
  std::vector<std::unique_ptr<Object>>& SiblingsOf(Object* parent);

  std::string name_;
  bool active_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> enabled_;  // in creation order
  std::uint64_t enabledChanges_ = 0;
  std::vector<std::unique_ptr<Object>> buriedObjects_;
  std::vector<std::unique_ptr<Behaviour>> buriedComponents_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  int iterating_ = 0;
  bool hasHoles_ = false;
};

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (Behaviour* b : behaviours_) {
    if (!b || b->destroyed()) continue;
    if (!includeInactive && !b->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
