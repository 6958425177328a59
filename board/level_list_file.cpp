/*
 * Reads the level list from its file or from text, and writes it back. ReadLevelListFile loads the
 * bytes and hands them to ReadLevelList, which splits them into records, has ReadRecord parse and
 * check them in turn, and stops at the first problem, so the result holds either levels or an
 * error. Order matters: a level is known by its position in the list, and linear levels must come
 * before diagonal ones.
 */
#include "board/level_list_file.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "board/level_playability.h"
#include "board/level_text.h"
#include "engine/string_split.h"

namespace lumevard {
namespace {

constexpr std::size_t kRecordFields = 7;

// Takes the whole text or fails: "12a" fails although from_chars has by then put 12 into `out`;
// the caller refuses the record in that case.
bool ReadLevelNumber(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

// Reads one record into `level`; the reason when it cannot be used.
std::string ReadRecord(std::string_view record, GameData& level) {
  const auto fields = engine::SplitString(record, '|');
  if (fields.size() != kRecordFields)
    return std::to_string(kRecordFields) + " fields expected, found " + std::to_string(fields.size());
  if (fields[0].empty()) return "its id is empty";
  level.id = std::string(fields[0]);
  if (!ReadLevelNumber(fields[2], level.level)) return "its level number >" + std::string(fields[2]) + "< is no number";
  // The id and the level number are taken out above, so the remaining five fields go on in the
  // order of the level text.
  const LevelTextError error = ReadLevelFields({fields[1], fields[3], fields[4], fields[5], fields[6]}, level);
  if (error != LevelTextError::NONE) return std::string(LevelTextErrorMessage(error));
  return FindPlayabilityProblem(level);
}

}  // namespace

std::filesystem::path LevelListFilePath(const std::filesystem::path& assetsFolder) {
  return assetsFolder / kLevelListFile;
}

LevelListReading ReadLevelList(std::string_view text, std::string_view fileName) {
  LevelListReading reading;
  // Drops the levels read so far, so a failure never hands out a partial list.
  const auto fail = [&](std::string error) {
    reading.levels.clear();
    reading.error = std::move(error);
    return reading;
  };
  // The tool writes no line feed after the last record; a text editor often adds one.
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) return fail(std::string(fileName) + ": holds no levels");

  // Maps an id to its record number, counted from 1, so the error can name both records of a
  // duplicate.
  std::unordered_map<std::string, std::size_t> recordOfId;
  bool diagonalSeen = false;
  const auto records = engine::SplitString(text, '\n');
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string where = std::string(fileName) + ", record " + std::to_string(i + 1) + ": ";
    auto level = std::make_shared<GameData>();
    if (std::string problem = ReadRecord(records[i], *level); !problem.empty()) return fail(where + problem);
    if (const auto [it, added] = recordOfId.emplace(level->id, i + 1); !added)
      return fail(where + "its id " + level->id + " is also the id of record " + std::to_string(it->second));
    // MainGameManager finds a diagonal level's pack position by subtracting the number of linear
    // levels, which works only when those come first.
    if (level->orientation == 0 && diagonalSeen) return fail(where + "a linear level after the diagonal ones");
    diagonalSeen = diagonalSeen || level->orientation == 1;
    reading.levels.push_back(std::move(level));
  }
  return reading;
}

LevelListReading ReadLevelListFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {{}, name + ": the level list file is missing"};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gets past this and fails in ReadLevelList as holding no levels.
  if (!in) return {{}, name + ": the level list file cannot be read"};
  return ReadLevelList(text.str(), name);
}

std::string WriteLevelList(const std::vector<std::shared_ptr<GameData>>& levels) {
  std::string text;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) text += '\n';
    const GameData& level = *levels[i];
    text += level.id + '|' + std::to_string(level.orientation) + '|' + std::to_string(level.level) + '|' +
            std::to_string(level.row) + 'x' + std::to_string(level.column) + '|' + WriteCellCodes(level.shapeData) +
            '|' + WriteLines(level.lines) + '|' + WriteCellCodes(level.startLayout);
  }
  return text;
}

}  // namespace lumevard
