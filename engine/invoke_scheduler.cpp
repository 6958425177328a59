#include "engine/invoke_scheduler.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour* owner, const InvokeMethod& method, float delaySeconds) {
  // Only a call through a pointer of the wrong class gets here with a method its owner is not of.
  if (!method.Fits(*owner)) {
    ++refusedCalls_;
    Log::Error("Invoke: " + owner->object().name + " has no component of class " + method.ClassName() +
               " for a delayed call");
    return;
  }
  entries_.push_back({owner, method, Time::time + std::max(0.f, delaySeconds), ++nextOrder_,
                      Time::frameCount});
}

void InvokeScheduler::Cancel(const Behaviour* owner, const InvokeMethod& method) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.method == method; });
}

void InvokeScheduler::CancelAll(const Behaviour* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool InvokeScheduler::IsPending(const Behaviour* owner, const InvokeMethod& method) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.method == method; });
}

bool InvokeScheduler::IsPending(const Behaviour* owner) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
}

void InvokeScheduler::RunDue() {
  constexpr double kEpsilon = 1e-6;
  const std::uint64_t frame = Time::frameCount;
  for (;;) {
    auto next = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->frame >= frame || it->due > Time::time + kEpsilon) continue;
      if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
        next = it;
    }
    if (next == entries_.end()) return;
    Entry entry = std::move(*next);
    entries_.erase(next);
    // The entry is out of the list already: the call may schedule again or destroy its owner.
    entry.method.CallOn(*entry.owner);
  }
}

}  // namespace engine
