/*
 * Holds the single installed output and provides a silent one that imitates playback by comparing
 * end times with the unscaled clock.
 */
#include "engine/audio_output.h"

#include "engine/time.h"

namespace engine {
namespace {
std::unique_ptr<AudioOutput>& Slot() {
  static std::unique_ptr<AudioOutput> output = std::make_unique<SilentAudioOutput>();
  return output;
}
}  // namespace

AudioOutput& AudioOutput::Current() { return *Slot(); }

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
  // The previous output is destroyed here, so voice ids it gave out must not be used with the new
  // one.
  Slot() = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

int SilentAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
  played_.push_back({clip.name(), volume, loop});
  // A two-second clip started at 10 ends at 12. Entries are never removed, so an id keeps its
  // meaning and 0 stays free for "no voice".
  voices_.push_back({loop ? -1.0 : Time::unscaledTime + clip.length(), volume});
  return static_cast<int>(voices_.size());
}

void SilentAudioOutput::SetVolume(int voice, float volume) {
  if (voice >= 1 && voice <= static_cast<int>(voices_.size())) voices_[static_cast<std::size_t>(voice - 1)].volume = volume;
}

void SilentAudioOutput::Stop(int voice) {
  if (voice >= 1 && voice <= static_cast<int>(voices_.size())) voices_[static_cast<std::size_t>(voice - 1)].stopped = true;
}

bool SilentAudioOutput::IsPlaying(int voice) const {
  if (voice < 1 || voice > static_cast<int>(voices_.size())) return false;
  const Voice& v = voices_[static_cast<std::size_t>(voice - 1)];
  return !v.stopped && (v.endsAt < 0 || Time::unscaledTime < v.endsAt);
}

}  // namespace engine
