#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

// Where sound goes: the sound device, or nowhere.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip from its beginning; a voice id, 0 when it could not start.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;

  // The installed output; a silent one unless a device was installed.
  static AudioOutput& Current();
  // Null goes back to a fresh silent output.
  static void Install(std::unique_ptr<AudioOutput> output);
};

// Plays nothing and notes what would have played. A voice counts as playing for its clip's
// length in real time, a looping one until it is stopped. Headless runs and tests use it.
class SilentAudioOutput : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  const std::vector<Played>& played() const { return played_; }

 private:
  struct Voice {
    double endsAt;  // real time; negative: until stopped
    float volume;
    bool stopped = false;
  };
  std::vector<Played> played_;
  std::vector<Voice> voices_;  // voice id = index + 1
};

}  // namespace engine
