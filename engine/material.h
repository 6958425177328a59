#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// Named values a renderer reads when it draws. Shared: every renderer that holds the same
// material shows a change at once; copy it (`std::make_shared<Material>(*base)`) for one of its own.
//
// What the renderers understand:
//   "_Cutout"          sprites: reveal from the centre outwards, 0 hidden, 1 whole
//   "_MaskPercentage"  lines: the part shown, from the first point, 0 nothing, 1 whole
//   "_TopColor", "_BottomColor"  lines: tints of the two long edges
//   mainTexture        lines: the image stretched along the line
class Material {
 public:
  static constexpr std::string_view kCutout = "_Cutout";
  static constexpr std::string_view kMaskPercentage = "_MaskPercentage";
  static constexpr std::string_view kTopColor = "_TopColor";
  static constexpr std::string_view kBottomColor = "_BottomColor";

  std::shared_ptr<Texture> mainTexture;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name, Color fallback = {}) const;
  bool HasProperty(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
