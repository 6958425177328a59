/*
 * Carries scenes through frames: Run picks each frame's duration and Step takes the scenes through
 * the stages. A background load waits in loading_: LoadSceneAsync adds an inactive scene,
 * RunBuildSteps runs one of its steps late in each frame, and ActivateBuiltScenes, at the start of
 * a later frame, removes the operation and activates the scene. Each stage loops over a fresh copy
 * of the scene pointers, so a scene added meanwhile does not upset the loop.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/time.h"

namespace engine {
namespace {
// Does not own: the newest Runtime puts itself here, and a destructor clears it only if it still
// names the one being destroyed.
Runtime* gCurrent = nullptr;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

Runtime::Runtime() { gCurrent = this; }

Runtime::~Runtime() {
  while (!scenes_.empty()) scenes_.pop_back();
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() { return gCurrent; }

Scene& Runtime::CreateScene(std::string name, bool active) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), active));
  return *scenes_.back();
}

void Runtime::UnloadScene(Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  // Out of the list first, destroyed on return: destructors that ask for scenes() then find the
  // list whole and without this scene.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
}

std::vector<Scene*> Runtime::scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string name, std::vector<SceneBuildStep> steps,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene_ = &CreateScene(std::move(name), false);
  op->steps_ = std::move(steps);
  op->mode_ = mode;
  loading_.push_back(op);
  return op;
}

void Runtime::ActivateBuiltScenes() {
  // An operation without steps is ready at once, as 0 == 0.
  auto ready = [](const std::shared_ptr<SceneLoadOperation>& op) {
    return op->stepsRun_ == op->steps_.size() && op->allowSceneActivation;
  };
  while (true) {
    auto it = std::find_if(loading_.begin(), loading_.end(), ready);
    if (it == loading_.end()) return;
    // Keeps the operation alive after the erase, which may drop the last other owner.
    const std::shared_ptr<SceneLoadOperation> op = *it;
    loading_.erase(it);
    if (op->mode_ == LoadSceneMode::SINGLE) {
      for (Scene* s : scenes()) {
        // Scenes that other operations are still building are spared; op has already left
        // loading_, hence the separate test for its own scene.
        const bool stillBuilding = std::any_of(loading_.begin(), loading_.end(), [&](const auto& o) { return o->scene_ == s; });
        if (s != op->scene_ && !stillBuilding) UnloadScene(*s);
      }
    }
    // Set first, so code run by the activation already sees isDone() and a progress of 1.
    op->done_ = true;
    op->scene_->SetActive(true);
  }
}

void Runtime::RunBuildSteps() {
  // Loops over a copy because a step may call LoadSceneAsync, which appends to loading_.
  for (const std::shared_ptr<SceneLoadOperation>& op : std::vector(loading_)) {
    if (op->stepsRun_ >= op->steps_.size()) continue;
    // Counted before it runs, so a step that throws is not tried again.
    const std::size_t index = op->stepsRun_++;
    try {
      if (op->steps_[index]) op->steps_[index](*op->scene_);
    } catch (const std::exception& e) {
      Log::Error("Building the scene " + op->scene_->name() + " failed at step " + std::to_string(index + 1) + ": " +
                 e.what());
    }
  }
}

void Runtime::SetBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

void Runtime::Step(float unscaledSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Time::Advance(unscaledSeconds);
  ActivateBuiltScenes();
  if (backend_) backend_->PollEvents(*this);
  Input::BeginFrame();
  if (touchDispatcher_) touchDispatcher_();
  // Scenes loaded during a stage take part from the next stage on.
  for (Scene* s : scenes()) s->RunStartAndUpdate();
  for (Scene* s : scenes()) s->RunRoutinesAndInvokes();
  for (Scene* s : scenes()) s->RunLateUpdate();
  for (Scene* s : scenes()) s->RunEndOfFrame();
  onEndOfFrame.Raise();
  MainThread::Drain();
  RunBuildSteps();
  std::vector<Scene*> visible;
  for (Scene* s : scenes())
    if (s->active()) visible.push_back(s);
  const auto drawStart = Clock::now();
  const double drawCpuStart = ThreadCpuSeconds();
  if (backend_) backend_->Draw(visible);
  const double drawCpu = ThreadCpuSeconds() - drawCpuStart;
  for (Scene* s : scenes()) s->FlushDestroyed();
  const auto end = Clock::now();
  timings_ = {std::chrono::duration<double>(drawStart - start).count(), std::chrono::duration<double>(end - drawStart).count(),
              drawCpu};
}

void Runtime::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  const bool paced = backend_ && backend_->realTime() && fixedFrameTime <= 0;
  while (!quit_) {
    float dt = fixedFrameTime;
    const auto now = Clock::now();
    // A stall of 2 s advances the game by 0.25 s.
    if (dt <= 0) dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
    last = now;
    Step(dt);
    if (maxFrames > 0 && ++frames >= maxFrames) break;
    if (paced && targetFrameRate > 0) {
      // Counted from the start of the frame, so its work comes off the sleep: at 60 frames a
      // second, 5 ms of work leaves about 11.7 ms. A frame that overran does not sleep.
      const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / targetFrameRate));
      std::this_thread::sleep_until(frameEnd);
    }
  }
}

}  // namespace engine
