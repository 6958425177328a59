#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio_output.h"

namespace engine {

// Sound through SDL2_mixer. Clips are converted to the device's format the first time they play
// and kept.
class SdlMixerOutput : public AudioOutput {
 public:
  // Null, with a log line, when there is no sound device.
  static std::unique_ptr<SdlMixerOutput> Open();
  ~SdlMixerOutput() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;

 private:
  SdlMixerOutput() = default;
  struct Converted;
  const Converted* ChunkOf(const AudioClip& clip);
  int ChannelOf(int voice) const;

  std::map<std::uint64_t, std::unique_ptr<Converted>> chunks_;
  std::vector<int> channelVoices_;  // the voice each mixer channel plays
  int nextVoice_ = 0;
};

}  // namespace engine
