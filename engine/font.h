#pragma once
#include <memory>
#include <string>

namespace engine {

enum class FontStyle { NORMAL, BOLD, ITALIC, BOLD_AND_ITALIC };

// A typeface by family name, found through fontconfig. Characters it lacks are drawn from the
// fallbacks in turn: DejaVu Sans (Latin, Turkish, Greek, Cyrillic, Hebrew, Arabic), WenQuanYi
// Micro Hei (Chinese), FontAwesome (icon glyphs in the private use area).
class Font {
 public:
  static constexpr const char* kDefaultFamily = "DejaVu Sans";
  static constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";
  static constexpr const char* kIconFamily = "FontAwesome";

  // One font per family name, kept.
  static std::shared_ptr<Font> Find(const std::string& family);
  static std::shared_ptr<Font> Default() { return Find(kDefaultFamily); }

  const std::string& family() const { return family_; }
  explicit Font(std::string family) : family_(std::move(family)) {}

 private:
  std::string family_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
