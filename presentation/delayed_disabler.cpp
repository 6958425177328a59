/*
 * Enabling switches the object's collider back on, and each request restarts the countdown that
 * deactivates the target.
 */
#include "presentation/delayed_disabler.h"

#include "engine/collider.h"
#include "engine/object.h"

namespace lumevard {

void DelayedDisabler::OnEnable() {
  if (auto* area = GetComponent<engine::Collider>()) area->SetEnabled(true);
}

void DelayedDisabler::StartDelayedDisable() {
  // Without this an earlier request would still hide the target at its own, sooner time.
  CancelInvoke(&DelayedDisabler::DisableObj);
  Invoke(&DelayedDisabler::DisableObj, delay);
}

void DelayedDisabler::DisableObj() {
  if (targetObj) targetObj->SetActive(false);
}

}  // namespace lumevard
