// lumevard-levelgen: makes the built-in level list file from the pictures of its levels, and
// measures how many moves each start takes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/level_list_file.h"
#include "editors/authoring/level_difficulty.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "editors/authoring/level_picture_writer.h"
#include "editors/authoring/text_file.h"
#include "engine/assets_path.h"
#include "engine/atomic_file.h"

namespace {

constexpr const char* kHelp =
    "usage: lumevard-levelgen [--pictures FILE] [--out FILE] [--check | --report | --measure] [--boards N]\n"
    "  Makes the built-in level list from the pictures of its levels; each start layout is\n"
    "  scrambled from its target by random slides with a fixed seed, unless the picture\n"
    "  places it by hand.\n"
    "  --pictures FILE  the pictures (default: <assets>/levels/pictures.txt)\n"
    "  --out FILE       the level list file (default: <assets>/Lumevard Assets/Data/game.txt)\n"
    "  --check          write nothing; fail when the level list file is not what the pictures make\n"
    "                   or a pack's measured moves do not rise as they should\n"
    "  --report         write nothing; print each level's size, colours, slides and the fewest\n"
    "                   moves its start takes (or proven bounds), measured now, and the recorded ones\n"
    "  --measure        scramble each level until its start takes the moves its picture records\n"
    "                   (a level without them keeps its start), write the slides and the moves\n"
    "                   measured into the pictures, and the level list\n";

enum class Mode { kWrite, kCheck, kReport, kMeasure };

// Counts the different codes of the target; 0 is an empty cell and not a colour.
int Colours(const lumevard::GameData& level) {
  std::set<int> codes(level.shapeData.begin(), level.shapeData.end());
  codes.erase(0);
  return static_cast<int>(codes.size());
}

// Every pack's curve problem, printed; false when there is one.
bool CurvesRise(const std::vector<lumevard::LevelPicture>& pictures) {
  // Kept in a flag instead of returning at once, so a problem in the linear pack does not hide one
  // in the diagonal pack.
  bool rise = true;
  for (int orientation : {0, 1}) {
    // The recorded moves of one pack in the pictures' order; the two packs are judged as separate
    // curves.
    std::vector<lumevard::CurvePoint> pack;
    for (const auto& picture : pictures)
      if (picture.orientation == orientation) pack.push_back({picture.id, picture.moves});
    if (const std::string problem = lumevard::FindCurveProblem(pack); !problem.empty()) {
      std::fprintf(stderr, "lumevard-levelgen: %s\n", problem.c_str());
      rise = false;
    }
  }
  return rise;
}

// One line a pack with the recorded moves in order; "?" stands for a level not yet measured.
void PrintCurves(const std::vector<lumevard::LevelPicture>& pictures) {
  for (int orientation : {0, 1}) {
    std::printf("%s:", orientation == 0 ? "linear" : "diagonal");
    for (const auto& picture : pictures)
      if (picture.orientation == orientation)
        std::printf(" %s", picture.moves ? lumevard::MovesText(*picture.moves).c_str() : "?");
    std::printf("\n");
  }
}

// The fewest moves of every level's start, measured on a few threads.
std::vector<lumevard::SolutionBounds> MeasureAll(const std::vector<lumevard::LevelPicture>& pictures,
                                                  const std::vector<std::shared_ptr<lumevard::GameData>>& levels,
                                                  const lumevard::SearchLimits& limits) {
  // Sized before the work starts. Each task writes only its own element, so the tasks need no
  // lock; the same index must mean the same level in `pictures` and `levels`.
  std::vector<lumevard::SolutionBounds> measured(levels.size());
  lumevard::ForEachInParallel(levels.size(), [&](std::size_t i) {
    lumevard::ShortestSolutionMeter meter(*levels[i], limits);
    // A placed start passes -1, because its picture's slides did not make it.
    measured[i] = meter.Measure(levels[i]->startLayout, pictures[i].startLayout.empty() ? pictures[i].slides : -1);
  });
  return measured;
}

void Report(const std::vector<lumevard::LevelPicture>& pictures,
            const std::vector<std::shared_ptr<lumevard::GameData>>& levels, const lumevard::SearchLimits& limits) {
  const std::vector<lumevard::SolutionBounds> measured = MeasureAll(pictures, levels, limits);
  std::printf("%-6s %-20s %-5s %7s %6s %9s %9s\n", "level", "name", "size", "colours", "slides", "moves", "recorded");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string size = std::to_string(levels[i]->row) + "x" + std::to_string(levels[i]->column);
    // The slides of a placed start had no part in it, so the column says so instead of giving the
    // number.
    const std::string slides = pictures[i].startLayout.empty() ? std::to_string(pictures[i].slides) : "placed";
    std::printf("%-6s %-20s %-5s %7d %6s %9s %9s\n", levels[i]->id.c_str(), pictures[i].name.c_str(), size.c_str(),
                Colours(*levels[i]), slides.c_str(), lumevard::MovesText(measured[i]).c_str(),
                pictures[i].moves ? lumevard::MovesText(*pictures[i].moves).c_str() : "-");
  }
  PrintCurves(pictures);
}

// Lands every scrambled level on the moves its picture records; false when one cannot.
bool Measure(std::vector<lumevard::LevelPicture>& pictures, const std::vector<std::shared_ptr<lumevard::GameData>>& levels,
             const lumevard::SearchLimits& limits) {
  // One place a picture, filled by the parallel tasks and printed afterwards, so the errors come
  // out in the order of the pictures.
  std::vector<std::string> errors(pictures.size());
  lumevard::ForEachInParallel(pictures.size(), [&](std::size_t i) {
    lumevard::LevelPicture& picture = pictures[i];
    // Nothing to land on: a placed start must stay as it is, and a level without recorded moves
    // has no goal. Both are only measured, and their slides stay unchanged.
    if (!picture.startLayout.empty() || !picture.moves) {
      lumevard::ShortestSolutionMeter meter(*levels[i], limits);
      picture.moves = meter.Measure(levels[i]->startLayout, picture.startLayout.empty() ? picture.slides : -1);
      return;
    }
    // The goal is the lower bound, so a picture recorded as "9-12" aims at 9. The seed is the
    // level's own, built from the fixed pack seed and its id, so the slides found here can be used
    // again when the pack is generated.
    const lumevard::Landing landing =
        lumevard::LandOnCurve(*levels[i], picture.slides, picture.moves->lower,
                              lumevard::LevelSeed(lumevard::kLevelPackSeed, picture.id), limits);
    if (!landing.error.empty()) errors[i] = "level " + picture.id + " (" + picture.name + "): " + landing.error;
    // Taken over also when the landing reports an error; main writes them into the pictures before
    // it ends with 1.
    picture.slides = landing.slides;
    picture.moves = landing.moves;
    // Progress, printed as each level is done and so in no fixed order. It goes to stderr, apart
    // from the curves on stdout.
    std::fprintf(stderr, "%s: %d slides, %s moves\n", picture.id.c_str(), picture.slides,
                 lumevard::MovesText(landing.moves).c_str());
  });
  bool landed = true;
  for (const std::string& error : errors)
    if (!error.empty()) {
      std::fprintf(stderr, "lumevard-levelgen: %s\n", error.c_str());
      landed = false;
    }
  return landed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path picturesFile = engine::AssetsFolder() / lumevard::kLevelPicturesFile;
  std::filesystem::path out = lumevard::LevelListFilePath(engine::AssetsFolder());
  Mode mode = Mode::kWrite;
  lumevard::SearchLimits limits;
  // Options are taken from left to right, so of several modes or repeated files the last one
  // counts, while --help ends the run as soon as it is reached.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (args[i] == "--check" || args[i] == "--report" || args[i] == "--measure") {
      mode = args[i] == "--check" ? Mode::kCheck : args[i] == "--report" ? Mode::kReport : Mode::kMeasure;
    } else if (args[i] == "--boards" && i + 1 < args.size()) {
      // Text that is not a number gives 0 here and is refused by the check below.
      limits.boards = std::atoll(args[++i].c_str());
      if (limits.boards < 1) {
        std::fprintf(stderr, "lumevard-levelgen: --boards takes a number of 1 or more\n");
        return 2;
      }
    } else if ((args[i] == "--pictures" || args[i] == "--out") && i + 1 < args.size()) {
      (args[i] == "--pictures" ? picturesFile : out) = args[i + 1];
      ++i;
    } else {
      // An option that needs a value but stands last also ends up here, since the branches above
      // ask for a following argument.
      std::fprintf(stderr, "lumevard-levelgen: %s is not understood\n%s", args[i].c_str(), kHelp);
      return 2;
    }
  }

  const std::optional<std::string> text = lumevard::ReadTextFile(picturesFile);
  if (!text) {
    std::fprintf(stderr, "lumevard-levelgen: %s cannot be read\n", picturesFile.string().c_str());
    return 1;
  }
  // Messages name the file without its folder.
  lumevard::LevelPictureReading reading = lumevard::ReadLevelPictures(*text, picturesFile.filename().string());
  if (!reading.error.empty()) {
    std::fprintf(stderr, "lumevard-levelgen: %s\n", reading.error.c_str());
    return 1;
  }
  // Needed in every mode: the report and the measuring work on the generated levels, the check and
  // the plain run on the list made from them.
  lumevard::LevelPackGeneration generation = lumevard::GenerateLevelPacks(reading.pictures, lumevard::kLevelPackSeed);
  if (!generation.error.empty()) {
    std::fprintf(stderr, "lumevard-levelgen: %s\n", generation.error.c_str());
    return 1;
  }
  if (mode == Mode::kReport) {
    Report(reading.pictures, generation.levels, limits);
    return 0;
  }
  if (mode == Mode::kMeasure) {
    const bool landed = Measure(reading.pictures, generation.levels, limits);
    // Only the "level" lines change; the rest comes from the text read above, comments included.
    const std::string measured = lumevard::WithLevelHeaders(*text, reading.pictures);
    if (!engine::WriteFileAtomically(picturesFile, measured)) {
      std::fprintf(stderr, "lumevard-levelgen: %s cannot be written\n", picturesFile.string().c_str());
      return 1;
    }
    PrintCurves(reading.pictures);
    // The slides may have changed, and with them the starts, so the levels made before the
    // measuring no longer fit the pictures just written.
    generation = lumevard::GenerateLevelPacks(reading.pictures, lumevard::kLevelPackSeed);
    // The pictures are already saved at this point, but the level list is left as it was.
    if (!landed || !generation.error.empty()) return 1;
  }
  const std::string list = lumevard::WriteLevelList(generation.levels);
  if (mode == Mode::kCheck) {
    // Looks at the recorded moves only; nothing is measured in this mode.
    if (!CurvesRise(reading.pictures)) return 1;
    // A file that cannot be read gives an empty optional, which never equals the list, so a
    // missing file fails the check like a differing one.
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
  // The new curve's problems are printed as a notice; the list is written by now and the exit code
  // stays 0.
  if (mode == Mode::kMeasure) CurvesRise(reading.pictures);
  return 0;
}
