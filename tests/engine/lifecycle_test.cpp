/*
 * Records lifecycle callbacks in the order they fire and compares the whole record with an
 * expected list, so an extra, lost or reordered call fails. Probes append "object.callback" to one
 * shared journal; a Switcher turns objects on or off from inside a frame. Each test builds a
 * scene, changes active or enabled states, advances frames with Step and reads the journal. The
 * journal is cleared between phases so that each list covers one phase only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/time.h"

namespace {

using engine::Object;

// Shared by all probes and tests in this file, so order across different objects shows up as order
// in one list. SetUp has to empty it, or entries from the previous test would lead the next list.
std::vector<std::string> journal;

class Probe : public engine::Behaviour {
 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The name is read when the callback runs, so the entry carries the owner's name at that moment,
  // for example "root.Awake".
  void Note(const char* what) { journal.push_back(object().name + "." + what); }
};

// Turns objects on and off from its Start and its Update, as a screen's manager does.
class Switcher : public engine::Behaviour {
 public:
  // Applied front to back, which makes the order of the pairs the order of the resulting
  // callbacks. The object pointers are not owned and must still be valid when the list is applied.
  std::vector<std::pair<Object*, bool>> atStart, atUpdate;

 protected:
  void Start() override {
    for (auto [o, on] : atStart) o->SetActive(on);
  }
  void Update() override {
    for (auto [o, on] : atUpdate) o->SetActive(on);
    // Emptied so that the switches apply in one frame only; otherwise the frame after would turn
    // the same objects on and off again.
    atUpdate.clear();
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal and the engine clock are global and outlive a fixture, so both are set back before
  // each test.
  void SetUp() override {
    journal.clear();
    engine::Time::Reset();
  }
  engine::Runtime runtime;
};

TEST_F(LifecycleTest, SceneBuiltInactiveAwakesEverythingBeforeAnyEnableAndStartsNextFrame) {
  engine::Scene& scene = runtime.CreateScene("Game", false);
  Object* root = scene.CreateObject("root");
  root->AddComponent<Probe>();
  Object* child = root->CreateChild("child");
  child->AddComponent<Probe>();
  Object* hidden = root->CreateChild("hidden");
  // Turned off before the probe is added, so that this probe stays silent when the scene comes
  // alive, although its parent is active.
  hidden->SetActive(false);
  hidden->AddComponent<Probe>();
  EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is being built";

  scene.SetActive(true);
  // Two passes over the tree, parent before child: all Awake calls come first, so an OnEnable can
  // rely on every other active object having woken. Hidden gives no entry at all, not even Awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));

  journal.clear();
  runtime.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));

  journal.clear();
  hidden->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
  journal.clear();
  runtime.Step(0.1f);
  // The late object's Start comes before root's Update: pending starts are run ahead of all
  // updates, even for an object that joined after the others were already updating.
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Start", "root.Update", "child.Update", "hidden.Update"}));
}

TEST_F(LifecycleTest, ParentActivationDrivesChildrenAndDestroyIsImmediate) {
  engine::Scene& scene = runtime.CreateScene("Game");
  Object* root = scene.CreateObject("root");
  Object* child = root->CreateChild("child");
  Probe* probe = child->AddComponent<Probe>();
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));

  journal.clear();
  root->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  probe->SetEnabled(false);  // disabled while inactive: no further call
  root->SetActive(true);
  probe->SetEnabled(true);
  // Four switches give two entries. Turning root off disables the child; disabling the probe then
  // is silent; turning root on is silent too because the probe is disabled; only enabling it again
  // calls OnEnable. Awake is not repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));

  journal.clear();
  child->Destroy();
  EXPECT_EQ(root->childCount(), 0);
  // Both entries are there before any Step, so the teardown ran inside Destroy, with OnDisable
  // ahead of OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  runtime.Step(0.1f);
  EXPECT_EQ(journal.size(), 2u) << "a destroyed component never updates";
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectAwakesAtOnceAndDisabledOneNeverStarts) {
  engine::Scene& scene = runtime.CreateScene("Game");
  Object* a = scene.CreateObject("a");
  Probe* p = a->AddComponent<Probe>();
  p->SetEnabled(false);
  runtime.Step(0.1f);
  // The probe was enabled for a moment, but its Start was still pending when it was disabled, so
  // Step adds neither Start nor Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentsTurnedOnMidFrameRunInTurnAfterTheOneThatTurnedThemOn) {
  engine::Scene& scene = runtime.CreateScene("Game");
  Object* earlier = scene.CreateObject("earlier");
  earlier->AddComponent<Probe>();
  Switcher* switcher = scene.CreateObject("switcher")->AddComponent<Switcher>();
  Object* stopped = scene.CreateObject("stopped");
  stopped->AddComponent<Probe>();
  Object* later = scene.CreateObject("later");
  later->AddComponent<Probe>();
  Object* fresh = scene.CreateObject("fresh");
  fresh->SetActive(false);
  fresh->AddComponent<Probe>();
  switcher->atStart = {{fresh, true}};
  journal.clear();
  runtime.Step(0.1f);
  // The switcher's Start runs between earlier and stopped, and wakes fresh on the spot. Fresh was
  // made last, so its own Start comes after later.Start, and its Update closes the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"earlier.Start", "fresh.Awake", "fresh.OnEnable", "stopped.Start",
                                               "later.Start", "fresh.Start", "earlier.Update", "stopped.Update",
                                               "later.Update", "fresh.Update"}))
      << "one turned on by an earlier Start starts in the same frame";

  earlier->SetActive(false);
  later->SetActive(false);
  // The switcher sits second in the update order. By the time it runs, the turn of earlier has
  // passed, while those of stopped and later are still to come. The three entries therefore have
  // three different outcomes in this one frame.
  switcher->atUpdate = {{earlier, true}, {later, true}, {stopped, false}};
  journal.clear();
  runtime.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"earlier.OnEnable", "later.OnEnable", "stopped.OnDisable",
                                               "later.Update", "fresh.Update"}))
      << "the one before the switcher waits for the next frame, the one turned off is skipped";

  journal.clear();
  runtime.Step(0.1f);
  // No Start appears for earlier and later: turning an object off and on again does not repeat it.
  // Stopped stays off.
  EXPECT_EQ(journal, (std::vector<std::string>{"earlier.Update", "later.Update", "fresh.Update"}));
}

}  // namespace
