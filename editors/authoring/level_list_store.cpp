/*
 * Opens the level list with a backup of its text, and saves it together with its pictures. Opening
 * copies a readable list to the backup and falls back on that backup when the list is damaged. The
 * damaged text travels in the opening's result and has to be handed to the save, which keeps it
 * before overwriting the list. Only the last step of a save removes the backup.
 */
#include "editors/authoring/level_list_store.h"

#include "board/level_list_file.h"
#include "editors/authoring/level_picture_reader.h"
#include "editors/authoring/text_file.h"
#include "engine/atomic_file.h"
#include "engine/log.h"

namespace lumevard {
namespace {

constexpr const char* kBackupFile = "Lumevard Assets/Data/game.backup";

void LogFailure(const std::string& message) { engine::Log::Error("ERROR!!! Message: " + message); }

// Logs the file and the reason itself, so callers only need to stop on false.
bool Write(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  if (engine::WriteFileAtomically(file, text, &error)) return true;
  LogFailure(file.string() + " cannot be written: " + error.message());
  return false;
}

}  // namespace

LevelListPaths LevelListPathsIn(const std::filesystem::path& assetsFolder) {
  return {LevelListFilePath(assetsFolder), assetsFolder / kBackupFile, assetsFolder / kLevelPicturesFile};
}

LevelListOpening OpenLevelList(const LevelListPaths& paths) {
  LevelListOpening opening;
  std::error_code ec;
  if (!std::filesystem::exists(paths.list, ec)) {
    opening.problem = paths.list.string() + " is missing: the list starts empty and a save creates it";
    LogFailure(opening.problem);
    return opening;
  }
  const std::optional<std::string> text = ReadTextFile(paths.list);
  if (!text) {
    opening.problem = paths.list.string() + " cannot be read: " + std::error_code(errno, std::generic_category()).message();
    LogFailure(opening.problem);
    return opening;
  }
  LevelListReading reading = ReadLevelList(*text, paths.list.string());
  if (reading.error.empty()) {
    opening.levels = std::move(reading.levels);
    if (Write(paths.backup, *text)) engine::Log::Info("Backup is completed!");
    else opening.problem = paths.backup.string() + " cannot be written; the tool goes on without a backup";
    return opening;
  }
  // A damaged list must not replace a good backup: the backup may be the last good text.
  opening.damagedText = *text;
  // The message is built in two parts, the reading error and then what was opened in its place,
  // and logged once as a whole.
  opening.problem = reading.error;
  const LevelListReading backup = ReadLevelListFile(paths.backup);
  if (backup.error.empty()) {
    opening.levels = backup.levels;
    opening.problem += "; the levels of " + paths.backup.filename().string() + " are opened instead";
  } else {
    opening.problem += "; no readable backup, so the list starts empty";
  }
  LogFailure(opening.problem);
  return opening;
}

bool SaveLevelListText(const LevelListPaths& paths, const std::string& text, const std::string& picturesText,
                       const std::optional<std::string>& damagedText) {
  // Comes before the other writes, so if the damaged text cannot be kept, nothing has been
  // overwritten yet.
  if (damagedText && !Write(paths.list.string() + ".damaged", *damagedText)) return false;
  // If the pictures fail, the list is still untouched; the opposite case, pictures written and
  // list not, is logged below.
  if (!Write(paths.pictures, picturesText)) return false;
  if (!Write(paths.list, text)) {
    LogFailure(paths.pictures.string() + " was written but the list was not: they disagree until a save succeeds");
    return false;
  }
  std::error_code ec;
  // remove returns false without an error when there is no backup, which counts as success. A real
  // error makes the save return false although the pictures and the list are already written.
  if (std::filesystem::remove(paths.backup, ec)) {
    engine::Log::Info("Backup is deleted!");
  } else if (ec) {
    LogFailure(paths.backup.string() + " cannot be deleted: " + ec.message());
    return false;
  }
  engine::Log::Info("File saved!");
  return true;
}

}  // namespace lumevard
