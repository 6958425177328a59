// lumevard-levelgen: makes the built-in level list file from the pictures of its levels.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/level_list_file.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "editors/authoring/text_file.h"
#include "engine/assets_path.h"
#include "engine/atomic_file.h"

namespace {

constexpr const char* kHelp =
    "usage: lumevard-levelgen [--pictures FILE] [--out FILE] [--check]\n"
    "  Makes the built-in level list from the pictures of its levels; each start layout is\n"
    "  scrambled from its target by random slides with a fixed seed, unless the picture\n"
    "  places it by hand.\n"
    "  --pictures FILE  the pictures (default: <assets>/levels/pictures.txt)\n"
    "  --out FILE       the level list file (default: <assets>/Lumevard Assets/Data/game.txt)\n"
    "  --check          write nothing; fail when the level list file is not what the pictures make\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path pictures = engine::AssetsFolder() / lumevard::kLevelPicturesFile;
  std::filesystem::path out = lumevard::LevelListFilePath(engine::AssetsFolder());
  bool check = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (args[i] == "--check") {
      check = true;
    } else if ((args[i] == "--pictures" || args[i] == "--out") && i + 1 < args.size()) {
      (args[i] == "--pictures" ? pictures : out) = args[i + 1];
      ++i;
    } else {
      std::fprintf(stderr, "lumevard-levelgen: %s is not understood\n%s", args[i].c_str(), kHelp);
      return 2;
    }
  }

  const std::optional<std::string> text = lumevard::ReadTextFile(pictures);
  if (!text) {
    std::fprintf(stderr, "lumevard-levelgen: %s cannot be read\n", pictures.string().c_str());
    return 1;
  }
  const lumevard::LevelPictureReading reading = lumevard::ReadLevelPictures(*text, pictures.filename().string());
  if (!reading.error.empty()) {
    std::fprintf(stderr, "lumevard-levelgen: %s\n", reading.error.c_str());
    return 1;
  }
  const lumevard::LevelPackGeneration generation =
      lumevard::GenerateLevelPacks(reading.pictures, lumevard::kLevelPackSeed);
  if (!generation.error.empty()) {
    std::fprintf(stderr, "lumevard-levelgen: %s\n", generation.error.c_str());
    return 1;
  }
  const std::string list = lumevard::WriteLevelList(generation.levels);
  if (check) {
    if (lumevard::ReadTextFile(out) == list) return 0;
    std::fprintf(stderr, "lumevard-levelgen: %s is not what the pictures make; run lumevard-levelgen\n",
                 out.string().c_str());
    return 1;
  }
  if (!engine::WriteFileAtomically(out, list)) {
    std::fprintf(stderr, "lumevard-levelgen: %s cannot be written\n", out.string().c_str());
    return 1;
  }
  std::printf("%zu levels written to %s\n", generation.levels.size(), out.string().c_str());
  return 0;
}
