/*
 * Normalises samples, channel count and rate once, at construction, so the length calculation
 * never divides by zero.
 */
#include "engine/audio_clip.h"

#include <algorithm>

namespace engine {
namespace {
// Incremented before use, so the first clip gets 1.
std::uint64_t gNextId = 0;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(std::max(8000, sampleRate)),
      id_(++gNextId) {
  for (float& s : samples_) s = std::clamp(s, -1.f, 1.f);
  // Drops half a stereo frame: five samples become four.
  if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

float AudioClip::length() const {
  // 88200 stereo samples at 44100 Hz last 88200 / 2 / 44100 = 1 second.
  return static_cast<float>(samples_.size()) / static_cast<float>(channels_) / static_cast<float>(frequency_);
}

}  // namespace engine
