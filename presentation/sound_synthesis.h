#pragma once
#include <vector>

namespace lumevard {

// One mono sound, samples in -1..1.
struct PcmBuffer {
  int sampleRate = 0;
  std::vector<float> samples;
  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

// The game's sounds, all made in code.
enum class SoundClip {
  TAP,            // a button or card under the finger
  SLIDE_TICK,     // a dot picked up
  SNAP,           // a line let go and settling
  LINE_TONE_1,    // the closing animation's five line tones, a rising pentatonic scale
  LINE_TONE_2,
  LINE_TONE_3,
  LINE_TONE_4,
  LINE_TONE_5,
  SUCCESS_CHIME,  // a solved level
  LOCK_BUZZ,      // something that cannot be had yet
  SWAP,           // two dots trading places
  RISE,           // an animation of the silhouette begins
  MUSIC,          // the calm background loop; it ends where it begins
};
inline constexpr int kSoundClipCount = static_cast<int>(SoundClip::MUSIC) + 1;
inline constexpr int kDefaultSampleRate = 44100;

// The base pitch of line tone `entry` (0..4), in hertz.
double LineToneFrequency(int entry);

// Renders one sound. A sample rate below 8000 is taken as 8000.
PcmBuffer SynthesizeSoundClip(SoundClip clip, int sampleRate = kDefaultSampleRate);

}  // namespace lumevard
