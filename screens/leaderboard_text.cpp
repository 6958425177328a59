/*
 * Turns times and player names into the text of leaderboard rows. Names are measured in decoded
 * characters, not bytes, so a cut never splits a UTF-8 sequence.
 */
#include "screens/leaderboard_text.h"

#include <algorithm>
#include <cstdio>

#include "engine/bidi_text.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"
#include "profile/cloud_time.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

constexpr const char* kHairSpace = "\xE2\x80\x8A";

// The Hebrew and Arabic blocks; their presentation forms lie outside both ranges.
bool InRightToLeftBlock(char32_t ch) { return (ch >= 0x0590 && ch <= 0x05FF) || (ch >= 0x0600 && ch <= 0x06FF); }

}  // namespace

std::string FormatLeaderboardTime(std::int64_t milliseconds) {
  // A negative time shows as zero. 83456 ms gives the fields 01, 23 and 456; 6000000 ms gives 100
  // minutes, as minutes do not roll over into hours.
  const std::int64_t ms = std::max<std::int64_t>(milliseconds, 0);
  char fields[3][24];
  std::snprintf(fields[0], sizeof fields[0], "%02lld", static_cast<long long>(ms / 60000));
  std::snprintf(fields[1], sizeof fields[1], "%02lld", static_cast<long long>(ms / 1000 % 60));
  std::snprintf(fields[2], sizeof fields[2], "%03lld", static_cast<long long>(ms % 1000));
  const std::string gap = std::string(kHairSpace);
  return fields[0] + gap + ":" + gap + fields[1] + gap + "." + gap + fields[2];
}

std::string FormatLeaderboardSeconds(float seconds) { return FormatLeaderboardTime(SecondsToCloudMilliseconds(seconds)); }

bool LevelManager::IsRtl(std::string_view input) {
  const std::u32string text = engine::DecodeUtf8(input);
  return std::any_of(text.begin(), text.end(), InRightToLeftBlock);
}

void LevelManager::WrapText(engine::TextMesh& mesh, float maxWidth) {
  const std::u32string text = engine::DecodeUtf8(mesh.text);
  const float unit = mesh.characterSize * 0.1f;
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    float advance = 0;
    if (!mesh.GetCharacterAdvance(text[i], advance)) continue;  // takes no room
    width += advance * unit;
    if (width > maxWidth) {
      // The character that crosses the limit is dropped with all after it: three characters of 1.0
      // against 2.6 leave two.
      mesh.text = engine::EncodeUtf8(std::u32string_view(text).substr(0, i));
      return;
    }
  }
}

void SetLeaderboardName(engine::TextMesh& mesh, int rank, const std::string& name) {
  const std::string prefix = std::to_string(rank) + ". ";
  mesh.text = prefix + name;
  LevelManager::WrapText(mesh);
  // The rank counts towards the width, so the cut may leave no name to shape.
  if (mesh.text.size() > prefix.size() && LevelManager::IsRtl(name))
    mesh.text = prefix + engine::ShapeRightToLeft(std::string_view(mesh.text).substr(prefix.size()));
}

}  // namespace lumevard
