#pragma once
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/sprite.h"

namespace engine {

enum class GradientDirection { BOTTOM_TO_TOP, LEFT_TO_RIGHT };

// Sprites drawn in code at start-up, anti-aliased, white unless said otherwise so that renderers
// tint them. Each is made once per set of parameters and kept; later calls return the same sprite.
// Sizes are in texture pixels (100 to a world unit) and are kept within 1..4096.
class TextureFactory {
 public:
  static SpritePtr Circle(int diameter);
  static SpritePtr Ring(int diameter, int thickness);
  // A disc whose edge fades out over `blur` pixels, inside the diameter.
  static SpritePtr SoftShadow(int diameter, int blur);
  // Filled, or an outline `thickness` wide when thickness > 0; nine-slice borders of `radius`.
  static SpritePtr RoundedRect(int width, int height, int radius, int thickness = 0);
  static SpritePtr Gradient(int width, int height, Color from, Color to,
                            GradientDirection direction = GradientDirection::BOTTOM_TO_TOP);
  // A plain square, for panels and fades.
  static SpritePtr Square(int size);
  // Any other picture: `colorAt` gives the straight colour at each pixel centre, measured in
  // pixels from the texture's centre with y up. Kept under `name`: the same name gives the same
  // sprite, so a name must stand for one picture.
  static SpritePtr Painted(const std::string& name, int width, int height, SpriteBorder border,
                           const std::function<Color(float x, float y)>& colorAt);

  static void ForgetAll();
};

}  // namespace engine
