#pragma once
#include "engine/audio_clip.h"
#include "engine/behaviour.h"

namespace engine {

// Plays a clip through the installed audio output. Volume and mute changes reach a playing clip
// within the frame; disabling the source stops it.
class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // starts whenever the source is enabled

  // From the beginning, stopping what this source was playing.
  void Play();
  void Stop();
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float EffectiveVolume() const;
  int voice_ = 0;
  float sentVolume_ = 0;
};

}  // namespace engine
