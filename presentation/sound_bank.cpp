#include "presentation/sound_bank.h"

#include <array>
#include <mutex>
#include <string>

#include "engine/audio_source.h"
#include "engine/object.h"
#include "presentation/sound_effect.h"

namespace lumevard {

std::optional<SoundClip> SoundBankClip(int effectIndex) {
  // Indexes 3, 4 and 9 are played by nothing; they carry sounds all the same, so a source
  // switched there still has something to play.
  static constexpr std::array<SoundClip, SoundEffect::SOURCE_COUNT> kClips = {
      SoundClip::MUSIC,          // 0 MUSIC
      SoundClip::TAP,            // 1 BUTTON_CLICK
      SoundClip::SWAP,           // 2 JOKER_SWAP
      SoundClip::LOCK_BUZZ,      // 3
      SoundClip::TAP,            // 4
      SoundClip::SLIDE_TICK,     // 5 DOT_PICKED
      SoundClip::SNAP,           // 6 DRAG_RELEASED
      SoundClip::RISE,           // 7 CLOSING_ANIMATION
      SoundClip::SNAP,           // 8 BOARD_TYPE_CHOSEN
      SoundClip::SUCCESS_CHIME,  // 9
      SoundClip::SUCCESS_CHIME,  // 10 LEVEL_SOLVED
      SoundClip::RISE,           // 11 OPENING_ANIMATION
      SoundClip::TAP,            // 12 LEVEL_CARD_TAPPED
      SoundClip::LINE_TONE_1,    // 13..17 the line tones
      SoundClip::LINE_TONE_2,
      SoundClip::LINE_TONE_3,
      SoundClip::LINE_TONE_4,
      SoundClip::LINE_TONE_5,
  };
  if (effectIndex < 0 || effectIndex >= static_cast<int>(kClips.size())) return std::nullopt;
  return kClips[static_cast<std::size_t>(effectIndex)];
}

std::string_view SoundClipName(SoundClip clip) {
  static constexpr std::array<std::string_view, kSoundClipCount> kNames = {
      "tap",         "slide tick",  "snap",          "line tone 1", "line tone 2", "line tone 3", "line tone 4",
      "line tone 5", "success chime", "lock buzz",   "swap",        "rise",        "music"};
  return kNames[static_cast<std::size_t>(clip)];
}

const engine::AudioClipPtr& SoundBankAudioClip(SoundClip clip) {
  // The game scene may be built off the main thread while the loader shows its progress.
  static std::mutex mutex;
  static std::array<engine::AudioClipPtr, kSoundClipCount> made;
  std::lock_guard lock(mutex);
  engine::AudioClipPtr& kept = made[static_cast<std::size_t>(clip)];
  if (!kept) {
    PcmBuffer pcm = SynthesizeSoundClip(clip);
    kept = engine::AudioClip::Create(std::string(SoundClipName(clip)), std::move(pcm.samples), 1, pcm.sampleRate);
  }
  return kept;
}

void BuildSoundBank(engine::Object& musicObj, engine::Object& sfxObj) {
  auto* music = musicObj.AddComponent<engine::AudioSource>();
  music->clip = SoundBankAudioClip(SoundClip::MUSIC);
  music->loop = true;
  music->playOnAwake = true;
  for (int index = 1; index < SoundEffect::SOURCE_COUNT; ++index) {
    auto* source = sfxObj.AddComponent<engine::AudioSource>();
    source->clip = SoundBankAudioClip(*SoundBankClip(index));
  }
}

}  // namespace lumevard
