/*
 * Checks that SettingsManager restores, applies and stores the player's settings. Start builds one
 * run of the game; resetting that run and starting another shows what was kept. Music, sound and
 * playmode are stored together under `Settings` as three parts in that order, while the language
 * has its own key. Stored values and the system locale must be set before Start for the new run to
 * take them up.
 */
#include <gtest/gtest.h>

#include "presentation/sound_effect.h"
#include "settings_scene.h"

namespace lumevard::settings_test {
namespace {

using engine::Prefs;

class SettingsManagerTest : public SettingsSceneTest {
 protected:
  void Store(std::string_view settings) {
    Prefs::Open(dir / "prefs.txt");
    Prefs::SetString("Settings", settings);
    Prefs::Save();
  }
};

TEST_F(SettingsManagerTest, AFirstRunHasMusicSoundSoftModeAndTheSystemLanguage) {
  SystemLocale locale("zh_TW.UTF-8");
  auto run = Start();
  SettingsManager& s = *run->settings;
  EXPECT_EQ(s.playmode, 0);
  EXPECT_EQ(s.languageIndex, 1);
  EXPECT_TRUE(s.musicEnabled());
  EXPECT_TRUE(s.soundEffectsEnabled());
  EXPECT_FALSE(UserManager::Instance()->isPlaymodeAsked);
  EXPECT_FALSE(run->timeAndMoveLevel->activeSelf());
  EXPECT_FALSE(run->timeAndMoveGame->activeSelf());
  EXPECT_FLOAT_EQ(run->musicSource()->volume, 1);
  EXPECT_EQ(run->playedClips(), std::vector<std::string>{"music"}) << "the music plays by itself from the start";
}

TEST_F(SettingsManagerTest, StoredSettingsAreRestored) {
  // Music off, sound on, playmode 1.
  Store("0|1|1");
  Prefs::SetInt("pma", 1);
  Prefs::Save();
  auto run = Start();
  SettingsManager& s = *run->settings;
  EXPECT_FALSE(s.musicEnabled());
  EXPECT_TRUE(s.soundEffectsEnabled());
  EXPECT_EQ(s.playmode, 1);
  EXPECT_FLOAT_EQ(run->musicSource()->volume, 0);
  for (auto* source : run->effectSources()) EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_TRUE(run->timeAndMoveLevel->activeSelf());
  EXPECT_TRUE(run->timeAndMoveGame->activeSelf());
  EXPECT_TRUE(UserManager::Instance()->isPlaymodeAsked);
}

TEST_F(SettingsManagerTest, SettingsOfTwoPartsAreIgnoredWhole) {
  // Sound would be off if the second part were taken; it stays on because two parts are too few.
  Store("1|0");
  auto run = Start();
  EXPECT_TRUE(run->settings->musicEnabled());
  EXPECT_TRUE(run->settings->soundEffectsEnabled());
  EXPECT_EQ(run->settings->playmode, 0);
}

TEST_F(SettingsManagerTest, SoundOffSilencesEveryEffectButNotTheMusic) {
  auto run = Start();
  SettingsManager& s = *run->settings;
  s.PlaySFX(SoundEffect::DOT_PICKED);
  EXPECT_EQ(run->playedClips().back(), "slide tick");
  s.ToggleSound();
  // The count is taken after the toggle, so the check below shows that none of the effects tried
  // reached the output.
  const std::size_t playedBefore = run->output->played().size();
  for (int index = 1; index < SoundEffect::SOURCE_COUNT; ++index) s.PlaySFX(index);
  EXPECT_EQ(run->output->played().size(), playedBefore);
  for (auto* source : run->effectSources()) EXPECT_FLOAT_EQ(source->volume, 0);
  EXPECT_FLOAT_EQ(run->musicSource()->volume, 1);
  EXPECT_TRUE(run->musicSource()->isPlaying());
  EXPECT_EQ(Prefs::GetString("Settings"), "1|0|0");

  // The first run ends before the second starts, so the sound stays off only because that was
  // stored.
  run.reset();
  auto restarted = Start();
  EXPECT_FALSE(restarted->settings->soundEffectsEnabled());
}

TEST_F(SettingsManagerTest, EffectsPlayByTheirIndexAndOutOfRangeIsIgnored) {
  auto run = Start();
  SettingsManager& s = *run->settings;
  // Line tones count from 0 but their clips from 1: LineTone(4) plays "line tone 5".
  s.PlaySFX(SoundEffect::LineTone(0));
  s.PlaySFX(SoundEffect::LineTone(4));
  s.PlaySFX(SoundEffect::LEVEL_SOLVED);
  const std::vector<std::string> expected = {"music", "line tone 1", "line tone 5", "success chime"};
  EXPECT_EQ(run->playedClips(), expected);
  for (int index : {-1, SoundEffect::SOURCE_COUNT, 1000}) {
    logLines.clear();
    s.PlaySFX(index);
    EXPECT_TRUE(Logged("no sound " + std::to_string(index))) << index;
  }
  EXPECT_EQ(run->playedClips(), expected);
}

TEST_F(SettingsManagerTest, ASceneWithTooFewEffectSourcesIsReportedAndStillSafe) {
  auto run = Start({}, 4);
  EXPECT_TRUE(Logged("4 sound-effect sources"));
  // Index 4 still has a source among the four; LEVEL_SOLVED, index 10, has none and is only
  // logged.
  run->settings->PlaySFX(4);
  EXPECT_EQ(run->playedClips().back(), "tap");
  run->settings->PlaySFX(SoundEffect::LEVEL_SOLVED);
  EXPECT_TRUE(Logged("no sound 10"));
}

TEST_F(SettingsManagerTest, TheLanguageButtonCyclesRaisesAndStores) {
  SystemLocale locale("en_US.UTF-8");
  auto run = Start();
  SettingsManager& s = *run->settings;
  int raised = 0;
  const auto token = SettingsManager::OnLanguageChanged.Subscribe([&] { ++raised; });
  // The start is at 0, so the third press wraps round from 2.
  const int expected[] = {1, 2, 0};
  for (int press = 0; press < 3; ++press) {
    s.SwitchLanguage();
    EXPECT_EQ(s.languageIndex, expected[press]);
    EXPECT_EQ(raised, press + 1);
    EXPECT_EQ(Prefs::GetInt("lang", -1), expected[press]);
  }
  // The event is static and outlives the test, while the handler refers to the local counter, so
  // it is taken off here.
  SettingsManager::OnLanguageChanged.Unsubscribe(token);
}

TEST_F(SettingsManagerTest, TheStoredLanguageWinsOverTheSystemOne) {
  SystemLocale locale("zh_TW.UTF-8");
  auto run = Start();
  ASSERT_EQ(run->settings->languageIndex, 1);
  run->settings->SwitchLanguage();
  run->settings->SwitchLanguage();
  ASSERT_EQ(run->settings->languageIndex, 0);
  run.reset();

  // The system language would again give 1, so 0 can only come from the store.
  auto restarted = Start();
  EXPECT_EQ(restarted->settings->languageIndex, 0);
}

TEST_F(SettingsManagerTest, ChangingThePlaymodeFromOutsideShowsTheGameClockOnly) {
  auto run = Start();
  run->settings->ChangePlaymode(1);
  EXPECT_EQ(run->settings->playmode, 1);
  EXPECT_TRUE(run->timeAndMoveGame->activeSelf());
  // A start with playmode 1 stored shows both clocks; the change from outside shows only the
  // game's and leaves the level's hidden.
  EXPECT_FALSE(run->timeAndMoveLevel->activeSelf());
  EXPECT_TRUE(UserManager::Instance()->isPlaymodeAsked);
  EXPECT_TRUE(Prefs::HasKey("pma"));
  EXPECT_EQ(Prefs::GetString("Settings"), "1|1|1");

  run.reset();
  auto restarted = Start();
  EXPECT_EQ(restarted->settings->playmode, 1);
  EXPECT_TRUE(UserManager::Instance()->isPlaymodeAsked);
}

}  // namespace
}  // namespace lumevard::settings_test
