/*
 * Runs coroutines for behaviours, one State per routine. Start runs a routine up to its first
 * suspension; an awaiter then records what it waits for through SetWait or StartNested. ResumeDue
 * and ResumeEndOfFrame pick the routines whose wait is over and pass them to Resume, which ends
 * finished ones through Finish. The scheduler owns the adopted frames, and code inside a routine
 * may start or stop others, so states are looked up again by id after a resume.
 */
#include "engine/routine.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {
// Absorbs rounding in summed frame times: a clock at 0.9999999 already meets a wait until 1.0.
constexpr double kTimeEpsilon = 1e-6;
}

// Rethrows to learn the type, then only logs. The routine therefore counts as finished normally
// and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source leaves one owner, so the frame is destroyed once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning true keeps the parent suspended; false lets it go on at once. Without a scheduler the
// timed waits of the child have no effect, as SuspendWith records nothing and the loop resumes it
// straight away.
bool Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* scheduler = parent.promise().scheduler;
  if (!scheduler) {  // awaited outside a scheduler: run it to its end here
    while (!child.done()) child.resume();
    child.destroy();
    return false;
  }
  // Ownership of the child's frame passes to the scheduler here.
  return scheduler->StartNested(parent.promise().id, std::exchange(child, {}));
}

namespace detail {
void SuspendWith(Routine::Handle h, WaitSpec spec) {
  if (h.promise().scheduler) h.promise().scheduler->SetWait(h.promise().id, std::move(spec));
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // Stored as a point in time, so Due needs only a comparison.
  detail::SuspendWith(h, {WaitKind::SECONDS, Time::time + seconds});
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::SuspendWith(h, {WaitKind::SECONDS_REALTIME, Time::unscaledTime + seconds});
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, s] : states_)
    if (s.handle) s.handle.destroy();
}

std::uint64_t RoutineScheduler::Adopt(const Behaviour* owner, Routine::Handle handle, std::uint64_t parent) {
  // Ids start at 1 and are not reused: 0 can mean "no parent", and an old handle cannot hit a
  // newer routine.
  const std::uint64_t id = ++nextId_;
  // Set before the first resume, because awaiters find the scheduler and their id through the
  // promise.
  handle.promise().scheduler = this;
  handle.promise().id = id;
  State& s = states_[id];
  s.id = id;
  s.owner = owner;
  s.handle = handle;
  s.parent = parent;
  return id;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  const std::uint64_t id = Adopt(owner, handle, 0);
  // The routine may finish in this call; the returned id then matches no state and IsRunning gives
  // false.
  Resume(id);
  return {id};
}

bool RoutineScheduler::StartNested(std::uint64_t parent, Routine::Handle child) {
  auto it = states_.find(parent);
  if (it == states_.end() || !child) {
    if (child) child.destroy();
    return false;
  }
  const std::uint64_t id = Adopt(it->second.owner, child, parent);
  // Recorded before the child runs, so the child's end can find the waiting parent. If it ends
  // within this call, the Resume of the parent returns at once because the parent is still marked
  // running, and the false returned below lets it continue instead.
  it->second.wait = {WaitKind::CHILD, 0, {}, id};
  it->second.suspendFrame = Time::frameCount;
  Resume(id);
  // The child may have finished synchronously; then the parent goes on without suspending.
  auto parentIt = states_.find(parent);
  if (parentIt == states_.end()) return true;
  const bool childAlive = states_.count(id) != 0;
  if (!childAlive) parentIt->second.wait = {};
  return childAlive;
}

void RoutineScheduler::SetWait(std::uint64_t id, WaitSpec spec) {
  auto it = states_.find(id);
  if (it == states_.end()) return;
  it->second.wait = std::move(spec);
  it->second.suspendFrame = Time::frameCount;
}

void RoutineScheduler::Resume(std::uint64_t id) {
  auto it = states_.find(id);
  if (it == states_.end() || it->second.running) return;
  it->second.running = true;
  // Cleared before resuming, so that what stands here afterwards was set by the new suspension.
  it->second.wait = {};
  Routine::Handle handle = it->second.handle;
  handle.resume();
  it = states_.find(id);
  if (it == states_.end()) return;
  // Must be reset before Finish, which would otherwise only request a stop and leave the frame in
  // place.
  it->second.running = false;
  if (!it->second.stopRequested && !handle.done()) return;
  // Read now because Finish erases the state. A stopped routine does not wake its parent here; Due
  // later sees that the child is gone.
  const std::uint64_t parent = it->second.parent;
  const bool finishedNormally = !it->second.stopRequested;
  Finish(id);
  // A parent waiting on this routine goes on in the same stage.
  if (finishedNormally && parent != 0) {
    auto p = states_.find(parent);
    if (p != states_.end() && p->second.wait.kind == WaitKind::CHILD && p->second.wait.child == id) Resume(parent);
  }
}

void RoutineScheduler::Finish(std::uint64_t id) {
  auto it = states_.find(id);
  if (it == states_.end()) return;
  if (it->second.running) {  // never destroy a frame that is executing; it ends when it suspends
    it->second.stopRequested = true;
    return;
  }
  std::vector<std::uint64_t> children;
  for (const auto& [cid, s] : states_)
    if (s.parent == id) children.push_back(cid);
  Routine::Handle handle = it->second.handle;
  // Erased before the frame is destroyed, so destructors of its locals that call back into the
  // scheduler no longer find this routine. Its nested routines follow, found by parent id
  // beforehand.
  states_.erase(it);
  handle.destroy();
  for (std::uint64_t child : children) Finish(child);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle) Finish(handle.id);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  // Ids are collected first because Finish removes entries from states_. Ending the outer routines
  // takes their nested ones along.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, s] : states_)
    if (s.owner == owner && s.parent == 0) ids.push_back(id);
  for (std::uint64_t id : ids) Finish(id);
  // Nested ones of this owner whose parent belongs elsewhere (never made by the engine, but safe).
  ids.clear();
  for (const auto& [id, s] : states_)
    if (s.owner == owner) ids.push_back(id);
  for (std::uint64_t id : ids) Finish(id);
}

// A routine that was asked to stop but is still executing counts as not running.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = states_.find(handle.id);
  return it != states_.end() && !it->second.stopRequested;
}

bool RoutineScheduler::Due(const State& s) const {
  // A routine that suspended in this frame waits at least until the next one, even for zero
  // seconds.
  if (s.running || s.stopRequested || s.suspendFrame >= Time::frameCount) return false;
  switch (s.wait.kind) {
    case WaitKind::NONE:
    case WaitKind::NEXT_FRAME: return true;
    case WaitKind::SECONDS: return Time::time + kTimeEpsilon >= s.wait.until;
    case WaitKind::SECONDS_REALTIME: return Time::unscaledTime + kTimeEpsilon >= s.wait.until;
    // A missing condition counts as met.
    case WaitKind::UNTIL: return !s.wait.condition || s.wait.condition();
    case WaitKind::CHILD: return states_.count(s.wait.child) == 0;
    // Left to ResumeEndOfFrame, which has no frame check and so can resume a routine in the frame
    // in which it suspended.
    case WaitKind::END_OF_FRAME: return false;
  }
  return false;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
  // Works on a snapshot: routines started during the pass are not visited, and ones that ended are
  // skipped by the lookup.
  std::vector<std::uint64_t> ids;
  ids.reserve(states_.size());
  for (const auto& [id, s] : states_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = states_.find(id);
    if (it != states_.end() && pred(it->second)) Resume(id);
  }
}

void RoutineScheduler::ResumeDue() {
  ResumeWhere([this](const State& s) { return Due(s); });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const State& s) {
    return !s.running && !s.stopRequested && s.wait.kind == WaitKind::END_OF_FRAME;
  });
}

}  // namespace engine
