#pragma once
#include <optional>
#include <string_view>

#include "engine/audio_clip.h"
#include "presentation/sound_synthesis.h"

namespace engine {
class Object;
}

namespace lumevard {

// The sound each `PlaySFX` index carries (0 is the music); none outside 0..SOURCE_COUNT - 1.
std::optional<SoundClip> SoundBankClip(int effectIndex);

// The clip of a sound, synthesized the first time it is asked for and kept for the run.
const engine::AudioClipPtr& SoundBankAudioClip(SoundClip clip);
std::string_view SoundClipName(SoundClip clip);

// Puts the game's sounds on the scene: the looping music source on `musicObj`, which plays from
// its start, and one effect source per `PlaySFX` index 1, 2, ... on `sfxObj`, in order.
void BuildSoundBank(engine::Object& musicObj, engine::Object& sfxObj);

}  // namespace lumevard
