/*
 * Delivers the lifecycle calls, with flags that keep each from being repeated out of turn, and
 * passes routines and delayed calls to the scene's schedulers with this component as their owner.
 */
#include "engine/behaviour.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

Transform& Behaviour::transform() const { return object_->transform(); }
Scene& Behaviour::scene() const { return object_->scene(); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && awoken_ && object_->activeInHierarchy();
}

void Behaviour::CallAwake() {
  if (awoken_ || destroyed_) return;
  // Set before the call, so Awake code that re-enters SetEnabled does not trigger a second Awake.
  awoken_ = true;
  Awake();
}

void Behaviour::CallEnable() {
  if (enableCalled_ || destroyed_) return;
  enableCalled_ = true;
  scene().NoteEnabled(this, true);
  OnEnable();
}

void Behaviour::CallDisable() {
  // Only a delivered OnEnable is matched. Destruction is not checked, so a component already
  // marked destroyed can still receive its OnDisable.
  if (!enableCalled_) return;
  enableCalled_ = false;
  scene().NoteEnabled(this, false);
  OnDisable();
}

void Behaviour::CallStart() {
  if (started_) return;
  started_ = true;
  Start();
}

// Brings the enable state in line with the flag and the hierarchy; the one place that decides
// when Awake, OnEnable and OnDisable are delivered.
void Behaviour::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (destroyed_) return;
  const bool active = object_->activeInHierarchy();
  if (active && !awoken_) {
    CallAwake();
    // Awake may have destroyed the component or deactivated its object, so both are checked again.
    // The flag is also read afresh below: an Awake that disables its own component gets no
    // OnEnable.
    if (destroyed_ || !object_->activeInHierarchy()) return;
  }
  if (active && enabled_) {
    CallEnable();
  } else {
    CallDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // The enabled flag is not consulted: a disabled component on an active object can still start
  // routines.
  if (destroyed_ || !object_->activeInHierarchy()) {
    Log::Warning("A routine could not start: object " + object_->name + " is inactive.");
    return {};
  }
  return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { scene().routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return scene().routines().IsRunning(handle); }

void Behaviour::Invoke(const InvokeMethod& method, float delaySeconds) {
  // Unlike routines, a delayed call can be scheduled while the object is inactive.
  if (destroyed_) return;
  scene().invokes().Schedule(this, method, delaySeconds);
}

void Behaviour::CancelInvoke(const InvokeMethod& method) { scene().invokes().Cancel(this, method); }
void Behaviour::CancelInvoke() { scene().invokes().CancelAll(this); }
bool Behaviour::IsInvoking(const InvokeMethod& method) const { return scene().invokes().IsPending(this, method); }
bool Behaviour::IsInvoking() const { return scene().invokes().IsPending(this); }

}  // namespace engine
