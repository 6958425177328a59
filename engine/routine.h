#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

// A resumable routine: a C++20 coroutine that a component starts with StartRoutine. It runs
// synchronously up to its first wait, then resumes in the frame stage its wait names.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await Other();` runs Other as a nested routine and continues when it has finished.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; empty when the routine could not start.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { NONE, NEXT_FRAME, SECONDS, SECONDS_REALTIME, END_OF_FRAME, UNTIL, CHILD };

struct WaitSpec {
  WaitKind kind = WaitKind::NONE;
  double until = 0;                  // time to resume at, for the two second waits
  std::function<bool()> condition;   // for WaitUntil
  std::uint64_t child = 0;           // for a nested routine
};

namespace detail {
void SuspendWith(Routine::Handle h, WaitSpec spec);
}

// Waits a routine can `co_await`.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendWith(h, {WaitKind::NEXT_FRAME}); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {  // scaled time: frozen while the time scale is 0
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendWith(h, {WaitKind::END_OF_FRAME}); }
  void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once per frame, in the routine stage
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const { detail::SuspendWith(h, {WaitKind::UNTIL, 0, condition}); }
  void await_resume() const noexcept {}
};

// Runs the routines of one scene.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t count() const { return states_.size(); }

  // Frame stages.
  void ResumeDue();
  void ResumeEndOfFrame();

  void SetWait(std::uint64_t id, WaitSpec spec);
  // Starts a nested routine for a suspended parent; false when the child already finished.
  bool StartNested(std::uint64_t parent, Routine::Handle child);

 private:
  struct State {
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    Routine::Handle handle;
    std::uint64_t parent = 0;
    WaitSpec wait;
    std::uint64_t suspendFrame = 0;
    bool running = false;
    bool stopRequested = false;
  };
  std::uint64_t Adopt(const Behaviour* owner, Routine::Handle handle, std::uint64_t parent);
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);  // destroys the frame and every nested routine under it
  bool Due(const State& s) const;
  template <class Pred>
  void ResumeWhere(Pred pred);

  std::map<std::uint64_t, State> states_;
  std::uint64_t nextId_ = 0;
};

}  // namespace engine
