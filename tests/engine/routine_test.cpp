/*
 * Checks coroutines and delayed calls that belong to a component: when they resume, what stops
 * them and how they follow scaled time. A routine runs at once up to its first wait, and Step then
 * carries it on. Host's routines note each stage in steps, so a test can tell how far one got
 * after a number of frames. Delayed calls are named by method pointer, which is also the key for
 * asking about or cancelling them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/time.h"

namespace {

using engine::Routine;

// Empty on purpose: it is a component without Host's methods, for the call that has to be refused.
class Bystander : public engine::Behaviour {};

class Host : public engine::Behaviour {
 public:
  std::vector<std::string> steps;
  int passes = 0;

  void Pass() { ++passes; }
  // Never scheduled; it lets a test show that pending calls are told apart by method and not only
  // by object.
  void Other() {}

  Routine Waits(float seconds) {
    steps.push_back("begin");
    co_await engine::WaitSeconds{seconds};
    steps.push_back("after wait");
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await engine::NextFrame{};
    steps.push_back("f1");
    co_await engine::NextFrame{};
    steps.push_back("f2");
  }
  Routine Inner() {
    steps.push_back("inner");
    co_await engine::NextFrame{};
    steps.push_back("inner done");
  }
  // Awaiting another routine suspends this one until the inner one has finished, so "outer done"
  // can only follow "inner done".
  Routine Outer() {
    co_await Inner();
    steps.push_back("outer done");
  }
  // The frame number is taken after the wait, which shows whether the routine resumed in the same
  // frame or slipped into the next.
  Routine EndOfFrameStep() {
    co_await engine::EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(engine::Time::frameCount));
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    host = runtime.CreateScene("s").CreateObject("host")->AddComponent<Host>();
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime.Step(dt);
  }
  engine::Runtime runtime;
  Host* host = nullptr;
};

struct WaitCase {
  const char* name;
  float seconds;
  float timeScale;
  int framesBeforeDone;  // -1: never within 30 frames
};

TEST_F(RoutineTest, WaitsInScaledTime) {
  const WaitCase cases[] = {
      {"half a second at 0.1 s frames", 0.5f, 1, 5},
      {"zero seconds waits one frame", 0, 1, 1},
      {"time scale 0.5 doubles the wait", 0.5f, 0.5f, 10},
      {"time scale 0 freezes", 0.1f, 0, -1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::timeScale = c.timeScale;
    host->steps.clear();
    // The handle is kept so the routine can be stopped below.
    const auto handle = host->StartRoutine(host->Waits(c.seconds));
    ASSERT_EQ(host->steps, std::vector<std::string>{"begin"}) << "runs synchronously to the first wait";
    int frames = 0;
    // A second entry means the wait is over. The cap of 30 frames ends the loop for the frozen
    // case, which would otherwise run forever.
    while (host->steps.size() == 1 && frames < 30) {
      runtime.Step(0.1f);
      ++frames;
    }
    // At scale 0.5 a frame of 0.1 s counts as 0.05 s, so half a second takes 10 frames. A wait
    // that never ended is turned into -1 to match the table.
    EXPECT_EQ(host->steps.size() == 2 ? frames : -1, c.framesBeforeDone);
    // A wait that is still pending would otherwise stay alive on the shared host after its case is
    // over.
    host->StopRoutine(handle);
  }
  engine::Time::timeScale = 1;
}

TEST_F(RoutineTest, NextFrameNestedAndEndOfFrame) {
  host->StartRoutine(host->Frames());
  host->StartRoutine(host->Outer());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"f0", "inner"}));
  Frames(1);
  // One frame finishes both inner and outer: the outer routine goes on in the frame its inner one
  // ends, without costing another.
  EXPECT_EQ(host->steps, (std::vector<std::string>{"f0", "inner", "f1", "inner done", "outer done"}));
  Frames(1);
  EXPECT_EQ(host->steps.back(), "f2");

  host->steps.clear();
  host->StartRoutine(host->EndOfFrameStep());
  Frames(1);
  EXPECT_EQ(host->steps, std::vector<std::string>{"end of frame " + std::to_string(engine::Time::frameCount)});
}

TEST_F(RoutineTest, StoppedOrDeactivatedRoutinesNeverResume) {
  const auto a = host->StartRoutine(host->Frames());
  host->StopRoutine(a);
  EXPECT_FALSE(host->IsRoutineRunning(a));
  Frames(3);
  EXPECT_EQ(host->steps, std::vector<std::string>{"f0"});

  host->steps.clear();
  host->StartRoutine(host->Frames());
  // Deactivation ends the routine for good; turning the object on again does not bring it back, so
  // f1 never appears.
  host->object().SetActive(false);
  host->object().SetActive(true);
  Frames(3);
  EXPECT_EQ(host->steps, std::vector<std::string>{"f0"});

  host->object().SetActive(false);
  EXPECT_FALSE(host->StartRoutine(host->Frames())) << "an inactive object cannot start a routine";
}

TEST_F(RoutineTest, StopAllFromInsideOwnRoutineIsSafe) {
  struct SelfStopper : engine::Behaviour {
    int resumed = 0;
    Routine Run() {
      co_await engine::NextFrame{};
      // The call returns and the body runs on to the next wait, so resumed becomes 1. Only then
      // does the stop take hold, and the second increment is never reached.
      StopAllRoutines();
      ++resumed;
      co_await engine::NextFrame{};
      ++resumed;
    }
  };
  auto* s = host->object().AddComponent<SelfStopper>();
  s->StartRoutine(s->Run());
  Frames(4);
  EXPECT_EQ(s->resumed, 1);
}

TEST_F(RoutineTest, DelayedCallsByMethod) {
  int& calls = host->passes;
  host->Invoke(&Host::Pass, 0.25f);
  EXPECT_TRUE(host->IsInvoking(&Host::Pass));
  EXPECT_FALSE(host->IsInvoking(&Host::Other)) << "another method of the same class is not pending";
  // Two frames make 0.2 s, short of 0.25; the third reaches 0.3 and the call fires.
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking(&Host::Pass));

  host->Invoke(&Host::Pass, 0.1f);
  host->CancelInvoke(&Host::Pass);
  Frames(3);
  EXPECT_EQ(calls, 1) << "cancelled";

  host->Invoke(&Host::Pass, 0.1f);
  // The same method may be pending more than once. The first call is due after one frame, the
  // second keeps about 0.2 s to go, which the two frames after the freeze use up.
  host->Invoke(&Host::Pass, 0.3f);
  Frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(host->IsInvoking(&Host::Pass)) << "the second invoke is still pending";
  engine::Time::timeScale = 0;
  Frames(10);
  EXPECT_EQ(calls, 2) << "delayed calls stand still at time scale 0";
  engine::Time::timeScale = 1;
  Frames(2);
  EXPECT_EQ(calls, 3);

  // A method of another class, reached through a pointer of the wrong type, is refused.
  auto* other = host->object().AddComponent<Bystander>();
  other->Invoke(&Host::Pass, 0);
  EXPECT_FALSE(other->IsInvoking());
  // The refusal is counted by the scene, so it can be noticed although Invoke raises nothing.
  EXPECT_EQ(other->scene().invokes().refusedCalls(), 1);
  Frames(1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
