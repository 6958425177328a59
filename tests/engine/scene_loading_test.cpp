/*
 * Checks loading a scene in steps over several frames, beside a scene that is already running.
 * Each build step takes one frame and raises the progress; activation follows once the steps are
 * done and the operation allows it. A Loader component watches the progress as a loading screen
 * would and gives that permission. Build steps and Awake calls write to one journal, which shows
 * that nothing wakes before the whole scene is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless_driver.h"
#include "engine/log.h"

namespace {

std::vector<std::string> journal;

class Probe : public engine::Behaviour {
 protected:
  void Awake() override { journal.push_back(object().name + ".Awake"); }
};

// The loader's way: show the progress, and once it reaches 0.9 show "done", wait for the end of
// the frame and let the game scene come in.
class Loader : public engine::Behaviour {
 public:
  // Shared with the test, which sets it after the component is added but before the first frame,
  // when Start begins to use it.
  std::shared_ptr<engine::SceneLoadOperation> operation;
  std::string label;

 protected:
  void Start() override { StartRoutine(Watch()); }

 private:
  engine::Routine Watch() {
    while (!operation->isDone()) {
      // Adding 0.5 before the cut rounds to the nearest percent, so a progress stored as slightly
      // under 0.3 still reads 30%.
      label = std::to_string(static_cast<int>(operation->progress() * 100 + 0.5f)) + "%";
      if (operation->progress() >= 0.9f) {
        label = "done";
        // Permission is given only after the frame has been drawn, so "done" is seen once before
        // the scene changes.
        co_await engine::EndOfFrame{};
        operation->allowSceneActivation = true;
      }
      co_await engine::NextFrame{};
    }
  }
};

// The name is captured by value because the step runs in a later frame, long after this function's
// argument is gone.
engine::SceneBuildStep Make(std::string name) {
  return [name](engine::Scene& scene) {
    journal.push_back("build " + name);
    scene.CreateObject(name)->AddComponent<Probe>();
  };
}

class SceneLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  engine::HeadlessDriver driver{64, 64};
};

TEST_F(SceneLoadingTest, GameSceneIsBuiltStepByStepThenReplacesTheLoader) {
  engine::Scene& loaderScene = driver.CreateScene("Loader");
  auto* loader = loaderScene.CreateObject("loader")->AddComponent<Loader>();
  loader->operation = driver.runtime().LoadSceneAsync("Game", {Make("board"), Make("screens"), Make("managers")});
  // Must be set before the first Step; with permission already given, the scene could come in
  // before the loader has shown "done".
  loader->operation->allowSceneActivation = false;
  engine::Scene* game = &loader->operation->scene();

  std::vector<std::string> labels;
  std::vector<float> progress;
  for (int frame = 0; frame < 4; ++frame) {
    driver.Step();
    EXPECT_FALSE(game->active()) << "frame " << frame;
    labels.push_back(loader->label);
    progress.push_back(loader->operation->progress());
  }
  // Each frame's label shows the progress before that frame's step.
  EXPECT_EQ(labels, (std::vector<std::string>{"0%", "30%", "60%", "done"}));
  EXPECT_EQ(progress.back(), 0.9f);
  EXPECT_EQ(journal, (std::vector<std::string>{"build board", "build screens", "build managers"}))
      << "nothing of the game scene wakes while it is built";

  driver.Step();  // "done" was drawn; this frame starts with the game scene
  EXPECT_TRUE(loader->operation->isDone());
  EXPECT_EQ(loader->operation->progress(), 1.f);
  ASSERT_EQ(driver.runtime().scenes(), std::vector<engine::Scene*>{game}) << "the loader scene is gone";
  EXPECT_TRUE(game->active());
  // Three build entries and three Awake entries: each object wakes exactly once.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal.back(), "managers.Awake");
}

TEST_F(SceneLoadingTest, AFailingStepIsLoggedAndTheRestStillBuilds) {
  std::vector<std::string> logged;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
  engine::Scene& keep = driver.CreateScene("Kept");
  // The middle step throws, which puts the failure between two good steps and shows that the one
  // after it still runs.
  auto op = driver.runtime().LoadSceneAsync(
      "Popup", {Make("a"), [](engine::Scene&) { throw std::runtime_error("no sprite"); }, Make("c")},
      engine::LoadSceneMode::ADDITIVE);
  // Three frames for the steps, the failed one included, and one for the activation.
  driver.Step(4);
  // The sink refers to the local list, so it is removed before that list goes out of scope.
  engine::Log::SetSink({});
  EXPECT_TRUE(op->isDone());
  // Additive loading keeps the running scene and puts the new one behind it.
  EXPECT_EQ(driver.runtime().scenes(), (std::vector<engine::Scene*>{&keep, &op->scene()}));
  ASSERT_EQ(logged.size(), 1u);
  // The step number in the message counts from one, so the second entry in the list is step 2.
  EXPECT_EQ(logged[0], "Building the scene Popup failed at step 2: no sprite");
  EXPECT_EQ(journal, (std::vector<std::string>{"build a", "build c", "a.Awake", "c.Awake"}));
}

}  // namespace
