/*
 * Keeps the game's texts in one table per language, already letter-spaced, and finds them by id.
 * The first call of languages runs Build, which takes each row, gathers the spacing rules for that
 * language and id and stores what SpaceLetters returns. After that Text only looks things up. An
 * unknown language or id is logged and gives an empty string, so a missing text does not stop the
 * game.
 */
#include "presentation/lumevard_localization.h"

#include "engine/log.h"
#include "presentation/letter_spacing.h"

namespace lumevard {

void TextTable::Add(std::string id, std::string text) {
  // The first text stays and the later one is dropped.
  if (Contains(id)) {
    engine::Log::Error("Text table: the id \"" + id + "\" is there already");
    return;
  }
  // The size before the append is the index the new entry gets, so this line must come first; it
  // also needs the id before the next line moves it away.
  byId_.emplace(id, entries_.size());
  entries_.emplace_back(std::move(id), std::move(text));
}

const std::string* TextTable::Find(std::string_view id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : &entries_[found->second].second;
}

std::span<const LumevardLocalization::SpacingRule> LumevardLocalization::SpacingRules() {
  // Static, so the span returned below stays valid after the call.
  static constexpr SpacingRule rules[] = {
      // The English bullet lines: bullet, two blanks and the first letter stand close.
      {ENGLISH, "help1", "^•| | |", 0},
      {ENGLISH, "help2", "^•| | |", 0},
      {ENGLISH, "help3", "^•| | |", 0},
      {ENGLISH, "help4", "^•| | |", 0},
      {ENGLISH, "help5", "^•| | |", 0},
      {ENGLISH, "help6", "^•| | |", 0},
      {ENGLISH, "help7", "^•| | |", 0},
      {ENGLISH, "help8", "^•| | |", 0},
      {ENGLISH, "you", "^.| |.| |.| |y", 0},
      // The prize line is joined from pieces around a theme name, which brings its own spacing.
      {ENGLISH, "prize1", "|$", 1},
      {CHINESE, "prize1", "|$", 1},
      {ENGLISH, "prize2", "^|", 1},
      {CHINESE, "prize2", "^|", 1},
      {TURKISH, "prize2", "^|", 1},
      {ENGLISH, "help5", "dots| ", 0},
      {ENGLISH, "help18", "line| on", 2},
      {ENGLISH, "popup5", "in| ", 0},
      {ENGLISH, "popupEditor3", "all| ", 0},
      {ENGLISH, "popupEditor5", "explor|e", 0},
      {ENGLISH, "deletePopup", "shape|?", 0},
      {ENGLISH, "t1", "to| ", 0},
      {ENGLISH, "t4", "place| ", 0},
      {ENGLISH, "t4", "of| ", 0},
      {CHINESE, "popupEditor9", "^|", 1},
  };
  return rules;
}

LumevardLocalization::Languages LumevardLocalization::Build() {
  Languages languages;
  for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
    for (const Row& row : Rows()) {
      std::vector<SpacingException> exceptions;
      // The rules keep their order here. English "help5" gathers two, one for its bullet and one
      // for "dots| ", and both are applied.
      for (const SpacingRule& rule : SpacingRules()) {
        if (rule.languageIndex == language && rule.id == row.id)
          exceptions.push_back({rule.anchor, rule.hairSpaces});
      }
      languages[language].Add(std::string(row.id), SpaceLetters(row.texts[language], exceptions));
    }
  }
  return languages;
}

const LumevardLocalization::Languages& LumevardLocalization::languages() {
  // Built once at first use; C++ makes other threads wait until the table is complete.
  static const Languages table = Build();
  return table;
}

const std::string& LumevardLocalization::Text(int languageIndex, std::string_view id) {
  // Static because the function returns a reference, which would dangle if it named a local
  // string.
  static const std::string none;
  const Languages& table = languages();
  if (languageIndex < 0 || languageIndex >= static_cast<int>(table.size())) {
    engine::Log::Error("Texts: there is no language " + std::to_string(languageIndex));
    return none;
  }
  if (const std::string* text = table[languageIndex].Find(id)) return *text;
  engine::Log::Error("Texts: there is no text \"" + std::string(id) + "\"");
  return none;
}

}  // namespace lumevard
