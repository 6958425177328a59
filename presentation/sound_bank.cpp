#include "presentation/sound_bank.h"

#include <array>

#include "presentation/sound_effect.h"

namespace lumevard {

std::optional<SoundClip> SoundBankClip(int effectIndex) {
  // Indexes 3, 4 and 9 are played by nothing; they carry sounds all the same, so a source
  // switched there still has something to play.
  static constexpr std::array<SoundClip, SoundEffect::SOURCE_COUNT> kClips = {
      SoundClip::MUSIC,          // 0 MUSIC
      SoundClip::TAP,            // 1 BUTTON_CLICK
      SoundClip::SWAP,           // 2 JOKER_SWAP
      SoundClip::LOCK_BUZZ,      // 3
      SoundClip::TAP,            // 4
      SoundClip::SLIDE_TICK,     // 5 DOT_PICKED
      SoundClip::SNAP,           // 6 DRAG_RELEASED
      SoundClip::RISE,           // 7 CLOSING_ANIMATION
      SoundClip::SNAP,           // 8 BOARD_TYPE_CHOSEN
      SoundClip::SUCCESS_CHIME,  // 9
      SoundClip::SUCCESS_CHIME,  // 10 LEVEL_SOLVED
      SoundClip::RISE,           // 11 OPENING_ANIMATION
      SoundClip::TAP,            // 12 LEVEL_CARD_TAPPED
      SoundClip::LINE_TONE_1,    // 13..17 the line tones
      SoundClip::LINE_TONE_2,
      SoundClip::LINE_TONE_3,
      SoundClip::LINE_TONE_4,
      SoundClip::LINE_TONE_5,
  };
  if (effectIndex < 0 || effectIndex >= static_cast<int>(kClips.size())) return std::nullopt;
  return kClips[static_cast<std::size_t>(effectIndex)];
}

}  // namespace lumevard
