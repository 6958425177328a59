/*
 * Holds constants only: the icon font's characters as strings, and the fixed colours of the
 * sign-in buttons. The characters lie in Unicode's private use area, so a text that shows one must
 * also be given the icon font.
 */
#pragma once

#include "engine/math.h"

namespace lumevard {

// The icons of the game's buttons: glyphs of the icon font, which texts draw like any letter.
struct IconGlyph {
  // These are strings and not single chars because such a character takes three bytes in UTF-8;
  // cutting one by bytes breaks it.
  static constexpr const char* GEAR = "\uf013";
  static constexpr const char* PAINT_BRUSH = "\uf1fc";
  static constexpr const char* TROPHY = "\uf091";
  static constexpr const char* PENCIL = "\uf040";
  static constexpr const char* COMPASS = "\uf14e";
  static constexpr const char* STAR = "\uf005";
  static constexpr const char* HEART = "\uf004";
  static constexpr const char* CHEVRON_LEFT = "\uf053";
  static constexpr const char* CHECK = "\uf00c";
  static constexpr const char* TIMES = "\uf00d";
  static constexpr const char* GRID = "\uf00a";
  static constexpr const char* LOCK = "\uf023";
  static constexpr const char* CLOCK = "\uf017";
  static constexpr const char* ARROWS = "\uf047";
  static constexpr const char* EXCHANGE = "\uf0ec";
  static constexpr const char* ARROW_RIGHT = "\uf061";
  static constexpr const char* STEP_FORWARD = "\uf051";
  static constexpr const char* PLUS = "\uf067";
  static constexpr const char* TRASH = "\uf1f8";
  static constexpr const char* VIDEO_CAMERA = "\uf03d";
  static constexpr const char* GIFT = "\uf06b";
  static constexpr const char* FACEBOOK = "\uf09a";
  static constexpr const char* GOOGLE = "\uf1a0";
};

// The sign-in providers keep their own look under every theme.
struct ProviderLook {
  // Compile-time colours that no theme supplies. A renderer given one must be kept out of theme
  // tinting, or the next tint replaces it.
  static constexpr engine::Color TEXT = engine::Color::Hex(0x3c4043);
  static constexpr engine::Color FACEBOOK_BLUE = engine::Color::Hex(0x1877f2);
  static constexpr engine::Color GOOGLE_RED = engine::Color::Hex(0xdb4437);
};

}  // namespace lumevard
