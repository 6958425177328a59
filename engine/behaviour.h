#pragma once
#include "engine/invoke_method.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Scene;
class Transform;

// A component of a scene object. Lifecycle: Awake when its object is first active, OnEnable and
// OnDisable as it becomes active and enabled in the hierarchy or stops being so, Start before its
// first Update, Update and LateUpdate every frame while active and enabled, OnDestroy.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Routines: started synchronously up to the first wait; stopped when the object goes inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Delayed calls of this component's own methods, on scaled time: `Invoke(&Board::Pass, 0.5f)`.
  // A method may be pending more than once; cancelling it cancels every pending call of it.
  void Invoke(const InvokeMethod& method, float delaySeconds);
  void CancelInvoke(const InvokeMethod& method);
  void CancelInvoke();
  bool IsInvoking(const InvokeMethod& method) const;
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  friend class InvokeScheduler;
  void CallAwake();
  void CallEnable();
  void CallDisable();
  void CallStart();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool started_ = false;
  bool destroyed_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
