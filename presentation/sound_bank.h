#pragma once
#include <optional>

#include "presentation/sound_synthesis.h"

namespace lumevard {

// The sound each `PlaySFX` index carries (0 is the music); none outside 0..SOURCE_COUNT - 1.
std::optional<SoundClip> SoundBankClip(int effectIndex);

}  // namespace lumevard
