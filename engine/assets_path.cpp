/*
 * Reads the environment on each call, falling back to a path fixed at build time.
 */
#include "engine/assets_path.h"

#include <cstdlib>

namespace engine {

std::filesystem::path AssetsFolder() {
  if (const char* chosen = std::getenv("LUMEVARD_ASSETS"); chosen && *chosen) return chosen;
  return LUMEVARD_SOURCE_ASSETS;
}

}  // namespace engine
