/*
 * Rotates sets of clips through a fixed run of neighbouring audio sources. Awake collects the
 * sources and checks the scene data once; NextSounds relies on that result and does nothing when
 * the check failed.
 */
#include "presentation/sound_switcher.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/object.h"

namespace lumevard {

void SoundSwitcher::Awake() {
  sources = sfxObj ? sfxObj->GetComponents<engine::AudioSource>() : std::vector<engine::AudioSource*>{};
  const bool wholeSets = !clips.empty() && clips.size() % kSetSize == 0;
  // The whole run must fit: startIndex 2 needs at least 7 sources, for indexes 2 to 6.
  const bool sourcesThere = startIndex >= 0 && startIndex + kSetSize <= static_cast<int>(sources.size());
  usable = wholeSets && sourcesThere;
  if (!usable)
    engine::Log::Error("Sound switcher on " + object().name + ": " + std::to_string(clips.size()) +
                       " clips for sources " + std::to_string(startIndex) + " to " +
                       std::to_string(startIndex + kSetSize - 1) + " of " + std::to_string(sources.size()) +
                       "; it switches nothing");
}

void SoundSwitcher::NextSounds() {
  if (!usable) return;
  ++currentIndex;
  // With 10 clips the sets are 0 and 1; stepping to 2 gives 10 >= 10 and goes back to 0.
  if (currentIndex * kSetSize >= static_cast<int>(clips.size())) currentIndex = 0;
  for (int j = 0; j < kSetSize; ++j) sources[startIndex + j]->clip = clips[currentIndex * kSetSize + j];
}

}  // namespace lumevard
