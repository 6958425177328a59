#include "presentation/delayed_disabler.h"

#include "engine/collider.h"
#include "engine/object.h"

namespace lumevard {

void DelayedDisabler::Awake() { RegisterInvokable("DisableObj", [this] { DisableObj(); }); }

void DelayedDisabler::OnEnable() {
  if (auto* area = GetComponent<engine::Collider>()) area->SetEnabled(true);
}

void DelayedDisabler::StartDelayedDisable() {
  CancelInvoke("DisableObj");
  Invoke("DisableObj", delay);
}

void DelayedDisabler::DisableObj() {
  if (targetObj) targetObj->SetActive(false);
}

}  // namespace lumevard
