/*
 * Checks that a sound switcher replaces a row of effect sources with the next set of clips on each
 * call, starting over after the last set. The switcher is added to the scene before it becomes
 * active, and the clips are then read back from the sources by name. Clip lists or source ranges
 * that do not fit must be reported and change nothing.
 */
#include <gtest/gtest.h>

#include "presentation/sound_switcher.h"
#include "settings_scene.h"

namespace lumevard::settings_test {
namespace {

// The sound itself is a single zero sample; the tests tell the clips apart by their numbered
// names.
std::vector<engine::AudioClipPtr> Clips(int count) {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(engine::AudioClip::Create("clip " + std::to_string(i), {0.f}, 1, 8000));
  return clips;
}

class SoundSwitcherTest : public SettingsSceneTest {
 protected:
  SoundSwitcher* AddSwitcher(engine::Scene& scene, int clipCount, int startIndex) {
    auto* switcher = scene.CreateObject("Sound Switch")->AddComponent<SoundSwitcher>();
    // Start creates the effects object before it calls the test's function, so the search finds
    // it.
    switcher->sfxObj = scene.Find("Sound Effects");
    switcher->startIndex = startIndex;
    switcher->clips = Clips(clipCount);
    return switcher;
  }
  // Reads one set of sources beginning at `from`. All of them must exist and carry a clip, as
  // neither is checked here.
  static std::vector<std::string> Names(const SettingsScene& run, int from) {
    std::vector<std::string> names;
    const auto sources = run.effectSources();
    for (int j = 0; j < SoundSwitcher::kSetSize; ++j) names.push_back(sources[from + j]->clip->name());
    return names;
  }
};

TEST_F(SoundSwitcherTest, SetsFollowOneAnotherAndComeRound) {
  SoundSwitcher* switcher = nullptr;
  auto run = Start([&](engine::Scene& scene) { switcher = AddSwitcher(scene, 10, 12); });
  const std::vector<std::string> second = {"clip 5", "clip 6", "clip 7", "clip 8", "clip 9"};
  const std::vector<std::string> first = {"clip 0", "clip 1", "clip 2", "clip 3", "clip 4"};
  // Ten clips make two sets of five. The first set counts as the one in use, so the first call
  // already brings clips 5 to 9 to sources 12 to 16, and the second call comes back to clips 0 to
  // 4.
  switcher->NextSounds();
  EXPECT_EQ(Names(*run, 12), second);
  switcher->NextSounds();
  EXPECT_EQ(Names(*run, 12), first);
  switcher->NextSounds();
  EXPECT_EQ(Names(*run, 12), second);
  run->settings->PlaySFX(13);  // source 12 is effect 13
  EXPECT_EQ(run->playedClips().back(), "clip 5");
}

TEST_F(SoundSwitcherTest, ClipsOrSourcesThatDoNotFitAreRefused) {
  // Seven clips are not a whole number of sets and zero are none at all. Start index 13 would need
  // sources 13 to 17, one further than the 12 to 16 that fit, and -1 lies before the first.
  struct Case {
    int clips, startIndex;
  } cases[] = {{7, 0}, {0, 0}, {10, 13}, {10, -1}};
  for (const Case& c : cases) {
    SoundSwitcher* switcher = nullptr;
    // Without this the message from the previous case would satisfy the check for this one.
    logLines.clear();
    auto run = Start([&](engine::Scene& scene) { switcher = AddSwitcher(scene, c.clips, c.startIndex); });
    EXPECT_TRUE(Logged("switches nothing")) << c.clips << " " << c.startIndex;
    const std::vector<std::string> before = Names(*run, 12);
    switcher->NextSounds();
    EXPECT_EQ(Names(*run, 12), before);
  }
}

}  // namespace
}  // namespace lumevard::settings_test
