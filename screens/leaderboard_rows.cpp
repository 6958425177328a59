/*
 * Shows a board's lines on a fixed set of row objects by moving each row between the shown
 * container and the hidden one. Rows are taken in index order, and a shown row gets its font
 * before its text, because cutting the name asks the mesh for character widths.
 */
#include "screens/leaderboard_rows.h"

#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "screens/leaderboard_text.h"

namespace lumevard {
namespace {

void DrawIn(const LevelManager::LeaderboardRow& row, const LevelManager::LeaderboardFont& font) {
  for (engine::TextMesh* mesh : {row.nameTextMesh, row.scoreTextMesh}) {
    mesh->font = font.font;
    mesh->fontStyle = font.style;
  }
}

void MoveTo(const LevelManager::LeaderboardRow& row, engine::Transform& parent) {
  row.rowTrans->SetParent(&parent, false);
  // Going last each time leaves the container in rank order, whatever order an earlier fill left.
  row.rowTrans->SetAsLastSibling();
}

}  // namespace

void FillLeaderboardRows(const LeaderboardRowsPlace& place, const std::vector<LeaderboardLine>& lines,
                         const std::string& uid, const std::optional<std::string>& ownScore, const std::string& youText) {
  const std::size_t rowCount = place.rows.size();
  bool own = false;
  for (std::size_t i = 0; i < rowCount; ++i) {
    const LevelManager::LeaderboardRow& row = place.rows[i];
    if (!row.rowTrans || !row.nameTextMesh || !row.scoreTextMesh) continue;
    if (i < lines.size()) {
      // Without a player id no line counts as the player's, even one whose own id is empty.
      const bool mine = !uid.empty() && lines[i].id == uid;
      own = own || mine;
      DrawIn(row, place.fonts[mine ? 1 : 0]);
      MoveTo(row, place.content);
      SetLeaderboardName(*row.nameTextMesh, static_cast<int>(i) + 1, mine ? std::string("you") : lines[i].name);
      row.scoreTextMesh->text = lines[i].score;
    } else if (i + 1 == rowCount && !own && lines.size() == rowCount - 1 && ownScore) {
      // With 11 rows and 10 lines, row index 10 lands here; with 9 lines it is parked instead.
      DrawIn(row, place.fonts[1]);
      MoveTo(row, place.content);
      row.nameTextMesh->text = youText;
      row.scoreTextMesh->text = *ownScore;
    } else {
      MoveTo(row, place.hidden);
    }
  }
}

}  // namespace lumevard
