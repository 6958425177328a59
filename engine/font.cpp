/*
 * Hands out one shared Font per family name, created at first request and then kept.
 */
#include "engine/font.h"

#include <map>

namespace engine {

std::shared_ptr<Font> Font::Find(const std::string& family) {
  static std::map<std::string, std::shared_ptr<Font>> kept;
  auto& slot = kept[family];
  if (!slot) slot = std::make_shared<Font>(family);
  return slot;
}

}  // namespace engine
