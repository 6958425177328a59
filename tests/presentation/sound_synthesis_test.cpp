/*
 * Generates the game's sounds and measures the samples, then checks how effect numbers map to
 * clips. Loudness, length and the two ends are tested for each clip, and a rough pitch from
 * counted sign changes is used to tell clips apart and to see the line tones rise. No scene or
 * audio output is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "presentation/sound_bank.h"
#include "presentation/sound_effect.h"
#include "presentation/sound_synthesis.h"

namespace lumevard {
namespace {

// Counts through the enum values from 0, so a clip's position in the list equals its enum value.
// The pitch test relies on this when it indexes its buffers.
std::vector<SoundClip> AllClips() {
  std::vector<SoundClip> clips;
  for (int k = 0; k < kSoundClipCount; ++k) clips.push_back(static_cast<SoundClip>(k));
  return clips;
}

// Sign changes per second: a rough pitch.
double Crossings(const PcmBuffer& b) {
  int count = 0;
  for (std::size_t i = 1; i < b.samples.size(); ++i) count += (b.samples[i - 1] < 0) != (b.samples[i] < 0);
  return count / b.seconds();
}

float Peak(const PcmBuffer& b) {
  float peak = 0;
  for (float s : b.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundSynthesis, EveryClipIsShortAudibleUnclippedAndClickFree) {
  for (SoundClip clip : AllClips()) {
    const PcmBuffer b = SynthesizeSoundClip(clip, 22050);
    const int k = static_cast<int>(clip);
    ASSERT_EQ(b.sampleRate, 22050) << k;
    // Stops the test here because `front()` and `back()` below are undefined on an empty buffer.
    ASSERT_FALSE(b.samples.empty()) << k;
    EXPECT_GT(Peak(b), 0.2f) << k;
    EXPECT_LE(Peak(b), 0.8f) << k;
    // Needed besides the peak checks: a NaN compares false with everything, so `std::max` in Peak
    // passes over it.
    EXPECT_TRUE(std::all_of(b.samples.begin(), b.samples.end(), [](float s) { return std::isfinite(s); })) << k;
    if (clip == SoundClip::MUSIC) {
      EXPECT_GE(b.seconds(), 10.f);
      // A loop: its end runs on into its beginning.
      EXPECT_LT(std::abs(b.samples.back() - b.samples.front()), 0.02f);
    } else {
      EXPECT_LE(b.seconds(), 1.2f) << k;
      // A sound that starts or stops far from zero makes an audible click. The music only needs
      // its two ends to match each other, because it repeats.
      EXPECT_LT(std::abs(b.samples.front()), 0.02f) << k;
      EXPECT_LT(std::abs(b.samples.back()), 0.02f) << k;
    }
  }
}

TEST(SoundSynthesis, ClipsSoundDifferentAndTheLineTonesClimb) {
  std::vector<PcmBuffer> buffers;
  for (SoundClip clip : AllClips()) buffers.push_back(SynthesizeSoundClip(clip));
  for (std::size_t a = 0; a < buffers.size(); ++a) {
    for (std::size_t b = a + 1; b < buffers.size(); ++b) {
      // Each pair must differ by more than 0.01 s in length or by more than 5 percent in pitch. At
      // 1000 sign changes per second that means a gap of over 50.
      const bool otherLength = std::abs(buffers[a].seconds() - buffers[b].seconds()) > 0.01f;
      const bool otherPitch = std::abs(Crossings(buffers[a]) - Crossings(buffers[b])) > 0.05 * Crossings(buffers[a]);
      EXPECT_TRUE(otherLength || otherPitch) << a << " and " << b;
    }
  }
  const int first = static_cast<int>(SoundClip::LINE_TONE_1);
  for (int step = 1; step < SoundEffect::LINE_TONES; ++step) {
    EXPECT_GT(LineToneFrequency(step), LineToneFrequency(step - 1));
    // Compares the generated sound as well as the frequency table, so tones that ignored the table
    // would be noticed. The line tones must have consecutive enum values for this index to hold.
    EXPECT_GT(Crossings(buffers[first + step]), Crossings(buffers[first + step - 1])) << step;
  }
}

// The samples are compared exactly, so noise drawn from a differently seeded generator on each
// call would fail here.
TEST(SoundSynthesis, TheSameClipComesOutTheSameEveryTime) {
  EXPECT_EQ(SynthesizeSoundClip(SoundClip::SNAP).samples, SynthesizeSoundClip(SoundClip::SNAP).samples);
}

TEST(SoundBank, EveryEffectIndexCarriesASound) {
  EXPECT_EQ(SoundBankClip(SoundEffect::MUSIC), SoundClip::MUSIC);
  for (int index = 1; index < SoundEffect::SOURCE_COUNT; ++index) {
    // An empty result would also count as unequal to the music in the next check, so it has to be
    // ruled out first.
    ASSERT_TRUE(SoundBankClip(index).has_value()) << index;
    EXPECT_NE(SoundBankClip(index), SoundClip::MUSIC) << index;
  }
  for (int step = 0; step < SoundEffect::LINE_TONES; ++step)
    EXPECT_EQ(SoundBankClip(SoundEffect::LineTone(step)),
              static_cast<SoundClip>(static_cast<int>(SoundClip::LINE_TONE_1) + step));
  EXPECT_NE(SoundBankClip(SoundEffect::DOT_PICKED), SoundBankClip(SoundEffect::DRAG_RELEASED));
  // The indexes just outside both ends give no clip instead of a wrong one.
  EXPECT_FALSE(SoundBankClip(-1).has_value());
  EXPECT_FALSE(SoundBankClip(SoundEffect::SOURCE_COUNT).has_value());
}

}  // namespace
}  // namespace lumevard
