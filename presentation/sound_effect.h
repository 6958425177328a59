#pragma once

namespace lumevard {

// What `SettingsManager::PlaySFX` plays, by index into its sound sources: 0 is the music source,
// 1 and on the sound-effect sources in order. Indexes 3, 4 and 9 are sources that no event plays.
struct SoundEffect {
  static constexpr int MUSIC = 0;  // never played as an effect; its volume follows the music setting
  static constexpr int BUTTON_CLICK = 1;
  static constexpr int JOKER_SWAP = 2;
  static constexpr int DOT_PICKED = 5;
  static constexpr int DRAG_RELEASED = 6;
  static constexpr int CLOSING_ANIMATION = 7;
  static constexpr int BOARD_TYPE_CHOSEN = 8;
  static constexpr int LEVEL_SOLVED = 10;
  static constexpr int OPENING_ANIMATION = 11;
  static constexpr int LEVEL_CARD_TAPPED = 12;
  static constexpr int FIRST_LINE_TONE = 13;  // the line animation's five tones: 13 to 17
  static constexpr int LINE_TONES = 5;
  static constexpr int SOURCE_COUNT = FIRST_LINE_TONE + LINE_TONES;  // music and effects 1..17

  // The tone of a line animation step, from its entry (0..4) of the shuffled order.
  static constexpr int LineTone(int entry) { return FIRST_LINE_TONE + entry; }
};

}  // namespace lumevard
