#include "engine/invoke_scheduler.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour* owner, std::string_view name, float delaySeconds) {
  entries_.push_back({owner, std::string(name), Time::time + std::max(0.f, delaySeconds), ++nextOrder_,
                      Time::frameCount});
}

void InvokeScheduler::Cancel(const Behaviour* owner, std::string_view name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void InvokeScheduler::CancelAll(const Behaviour* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool InvokeScheduler::IsPending(const Behaviour* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.name == name; });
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
    auto method = entry.owner->invokables_.find(entry.name);
    if (method == entry.owner->invokables_.end()) {
      Log::Warning("Invoke: no method named " + entry.name);
      continue;
    }
    auto call = method->second;  // the call may re-register or destroy its owner
    call();
  }
}

}  // namespace engine
