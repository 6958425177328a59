#pragma once
#include <vector>

#include "engine/audio_clip.h"
#include "engine/behaviour.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace lumevard {

// Swaps the clips of five sound-effect sources for the next set of five, set after set and then
// round to the first: a way to try other sounds on the same effects.
class SoundSwitcher : public engine::Behaviour {
 public:
  static constexpr int kSetSize = 5;

  // Set in the scene.
  engine::Object* sfxObj = nullptr;
  int startIndex = 0;                      // the first switched source among sfxObj's, from 0
  std::vector<engine::AudioClipPtr> clips;  // whole sets of five

  void NextSounds();

 protected:
  void Awake() override;

 private:
  std::vector<engine::AudioSource*> sources;
  int currentIndex = 0;  // the set in place; 0 the scene's own clips
  bool usable = false;   // the scene gives whole sets and enough sources
};

}  // namespace lumevard
