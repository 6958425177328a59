#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory, made in code: samples in -1..1, interleaved when there are two
// channels. Made once and shared by the sources that play it.
class AudioClip {
 public:
  // Channels outside 1..2 become 1, a sample rate below 8000 becomes 8000; samples are clamped.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<float>& samples() const { return samples_; }
  float length() const;  // seconds
  std::uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
