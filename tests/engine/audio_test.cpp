/*
 * Checks how audio sources drive the installed output. A source starts a voice on play, sends
 * volume changes on later frames and stops the voice when its object is switched off. One test
 * records the calls, others run on the silent output that stands when none is installed, and the
 * last plays through SDL's mixer on its dummy device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/headless_driver.h"
#include "engine/sdl/sdl_mixer_output.h"

namespace {

// One channel, with seconds times rate samples: 0.1 s at 8000 gives 800.
engine::AudioClipPtr Tone(float seconds, int rate = 8000) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
  return engine::AudioClip::Create("tone", std::move(samples), 1, rate);
}

// Notes every call, as a device would receive them.
class RecordingOutput : public engine::AudioOutput {
 public:
  std::vector<std::string> calls;
  int Play(const engine::AudioClip& clip, float volume, bool loop) override {
    // Three characters of the number are enough: 0.5 prints as "0.500000" and is noted as "0.5".
    calls.push_back("play " + clip.name() + " " + std::to_string(volume).substr(0, 3) + (loop ? " loop" : ""));
    // Voices count from 1, which leaves 0 free to mean that nothing plays, as the mixer test
    // expects.
    return ++voices;
  }
  void SetVolume(int voice, float volume) override {
    calls.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 3));
  }
  void Stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
  bool IsPlaying(int) const override { return true; }
  int voices = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // Removes the recording output so that the next test does not send its calls there.
  void TearDown() override { engine::AudioOutput::Install(nullptr); }
  engine::HeadlessDriver driver{64, 64};
  engine::Scene& scene = driver.CreateScene();
};

TEST_F(AudioSourceTest, VolumeMuteAndDisablingReachThePlayingVoice) {
  auto recording = std::make_unique<RecordingOutput>();
  // The reference is taken before ownership moves to Install, and it holds until TearDown.
  RecordingOutput& out = *recording;
  engine::AudioOutput::Install(std::move(recording));
  auto* music = scene.CreateObject("music")->AddComponent<engine::AudioSource>();
  music->clip = Tone(1);
  music->loop = true;
  music->Play();
  driver.Step();
  music->volume = 0.5f;
  driver.Step();
  // Muting reaches the device as volume 0 on the same voice, which goes on running.
  music->mute = true;
  driver.Step();
  driver.Step();  // nothing changed: nothing sent
  music->object().SetActive(false);
  EXPECT_EQ(out.calls, (std::vector<std::string>{"play tone 1.0 loop", "volume 1 0.5", "volume 1 0.0", "stop 1"}));
}

TEST_F(AudioSourceTest, SilentOutputPlaysForTheClipsLength) {
  auto* sfx = scene.CreateObject("sfx")->AddComponent<engine::AudioSource>();
  sfx->clip = Tone(0.1f);
  sfx->Play();
  EXPECT_TRUE(sfx->isPlaying());
  // At 60 frames a second 0.1 s is six frames, so the checks stand at five and seven, either side
  // of the end.
  driver.Step(5);
  EXPECT_TRUE(sfx->isPlaying());
  driver.Step(2);
  EXPECT_FALSE(sfx->isPlaying()) << "0.1 s is past after 7 frames";

  sfx->Play();
  sfx->Stop();
  EXPECT_FALSE(sfx->isPlaying());
  auto* looping = scene.CreateObject("loop")->AddComponent<engine::AudioSource>();
  // Disabled while it is set up, so that playOnAwake takes effect with the clip and loop flag
  // already in place.
  looping->SetEnabled(false);
  looping->clip = Tone(0.1f);
  looping->loop = true;
  looping->playOnAwake = true;
  looping->SetEnabled(true);
  driver.Step(30);
  EXPECT_TRUE(looping->isPlaying());
  const auto& played = static_cast<engine::SilentAudioOutput&>(engine::AudioOutput::Current()).played();
  // Two plays of the first source and one of the loop, which is not noted again each time it
  // starts over.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_TRUE(played.back().loop);
}

TEST_F(AudioSourceTest, SourceWithoutClipIsQuiet) {
  auto* empty = scene.CreateObject("empty")->AddComponent<engine::AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
}

TEST(SdlMixerOutput, PlaysAndStopsOnTheDummyDevice) {
  // Must come before Open, because SDL reads the driver's name when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<engine::SdlMixerOutput> mixer = engine::SdlMixerOutput::Open();
  ASSERT_NE(mixer, nullptr);
  // Five seconds is long enough that the voice cannot end by itself before the checks.
  const auto clip = Tone(5, 22050);  // converted to the device's rate and format
  const int voice = mixer->Play(*clip, 0.8f, false);
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->SetVolume(voice, 0.2f);
  mixer->Stop(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_FALSE(mixer->IsPlaying(voice + 1));
  // A clip without samples gets no voice, which is reported as 0.
  EXPECT_EQ(mixer->Play(*engine::AudioClip::Create("empty", {}, 1, 8000), 1, false), 0);
}

}  // namespace
