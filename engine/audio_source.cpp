/*
 * Owns at most one voice at a time and remembers the volume last sent, so the output hears only of
 * changes.
 */
#include "engine/audio_source.h"

#include "engine/audio_output.h"
#include "engine/math.h"

namespace engine {

float AudioSource::EffectiveVolume() const { return mute ? 0.f : mathf::Clamp01(volume); }

void AudioSource::Play() {
  // Stopping comes before the clip check, so playing with no clip still silences the old sound.
  Stop();
  if (!clip) return;
  sentVolume_ = EffectiveVolume();
  voice_ = AudioOutput::Current().Play(*clip, sentVolume_, loop);
}

void AudioSource::Stop() {
  if (voice_) AudioOutput::Current().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioOutput::Current().IsPlaying(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  // Comparing the effective volume catches mute and volume changes alike.
  if (!voice_ || EffectiveVolume() == sentVolume_) return;
  sentVolume_ = EffectiveVolume();
  AudioOutput::Current().SetVolume(voice_, sentVolume_);
}

}  // namespace engine
