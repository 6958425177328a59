#pragma once
#include <filesystem>

namespace engine {

// The folder of the data shipped with the game: $LUMEVARD_ASSETS when it is set and not empty
// (an installed game), else the source tree's assets/ folder.
std::filesystem::path AssetsFolder();

}  // namespace engine
