/*
 * Checks the built-in text table of three languages: that each id has a text in each language,
 * that hair spaces sit where they should, and that line breaks, punctuation and wording agree
 * between the languages. The ids come from kIds, which must match the table in order. Texts in
 * kSpacedOtherwise are left out of the general spacing check and are covered instead by
 * ListedTextsAreSpacedAsListed, in full or in part. H builds a spaced text from a marked one, and
 * Unspaced removes the hair spaces where only the wording matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "presentation/lumevard_localization.h"

namespace lumevard {
namespace {

constexpr int EN = LumevardLocalization::ENGLISH;
constexpr int ZH = LumevardLocalization::CHINESE;
constexpr int TR = LumevardLocalization::TURKISH;
// The hair space is one character but three bytes in UTF-8, so searches step on by kHair.size()
// and not by one.
const std::string kHair = "\u200A";

// Every id the game asks for, in table order.
const std::vector<std::string> kIds = {
    "dot", "line", "lineAnim", "readyToPublish", "testPublish", "addFavorite", "newShape", "shapeAdded",
    "creator", "like", "move", "play", "time", "game1", "game2", "help1",
    "help2", "help3", "help4", "help5", "help6", "help7", "help8", "help9",
    "help10", "boardSize", "boardType", "dotSettings", "lineSettings", "publish", "help11", "randomize",
    "help12", "rewind", "help13", "shape", "shuffle", "skipForward", "help14", "swap",
    "help15", "help16", "continue", "help17", "help18", "diagonal", "homePopup1", "editor",
    "explore", "linear", "weeklyChallenge", "you", "dayLeft", "daysLeft", "hourLeft", "hoursLeft",
    "left", "notAvailable", "create", "popup1", "popup2", "popup3", "leaderboard", "popup4",
    "popup5", "popup6", "popup7", "popup8", "popup9", "popup10", "popup11", "popup12",
    "popupEditor1", "popupEditor2", "popupEditor3", "popupEditor4", "popupEditor5", "popupEditor6",
    "popupEditor7", "popupEditor8", "popupEditor9", "popupEditor10", "popupEditor11", "popupEditor12",
    "popupExplore1", "popupExplore2", "gamePopup2", "popupExplore3", "myLevelsPopup1", "deletePopup", "weekyPopup1",
    "weekyPopup2", "weeklyPopup3", "weeklyLate", "weeklyNoWeek", "challenge", "credits", "language", "facebook",
    "google", "guest", "music", "playmode", "creditJobs", "soft", "sound", "lumevard",
    "free", "bubble", "candy", "candyDark", "graphic", "maze", "neon", "pure",
    "themes", "t6", "t1", "t5", "skip", "t7", "t2", "t3",
    "t4", "firstPlace", "checkScore", "lastWeek", "prize1", "prize2", "thisWeek", "facebookLogin",
    "facebookLogout", "googleLogin", "googleLogout"};

// Texts spaced otherwise than by the usual rule.
const std::set<std::pair<int, std::string>> kSpacedOtherwise = {
    {EN, "help1"}, {EN, "help2"}, {EN, "help3"}, {EN, "help4"}, {EN, "help5"}, {EN, "help6"},
    {EN, "help7"}, {EN, "help8"}, {EN, "you"}, {EN, "prize1"}, {ZH, "prize1"}, {EN, "prize2"},
    {ZH, "prize2"}, {TR, "prize2"}, {EN, "help18"}, {EN, "popup5"}, {EN, "popupEditor3"},
    {EN, "popupEditor5"}, {EN, "deletePopup"}, {EN, "t1"}, {EN, "t4"}, {ZH, "popupEditor9"}};

// Expected texts are written with '·' where a hair space stands.
std::string H(std::string_view marked) {
  std::string out;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked.substr(i, 2) == "·") {
      out += kHair;
      ++i;
    } else {
      out += marked[i];
    }
  }
  return out;
}

std::string Unspaced(std::string text) {
  // Each search starts again from the front and the loop ends when no hair space is left; `text`
  // is a copy, so the table keeps its own.
  for (std::size_t at; (at = text.find(kHair)) != std::string::npos;) text.erase(at, kHair.size());
  return text;
}

// Breaks are counted, not lines, so a text without a break, even an empty one, has one line.
int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

int Characters(std::string_view utf8) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others are counted: "中文"
  // has six bytes and gives 2.
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

const std::string& Text(int language, const std::string& id) { return LumevardLocalization::Text(language, id); }

TEST(LumevardLocalization, EveryIdAnswersInEveryLanguageInTableOrder) {
  const auto& languages = LumevardLocalization::languages();
  ASSERT_EQ(languages.size(), 3u);
  // The fixed count catches an id dropped from kIds and the table together, which the comparison
  // below would not notice.
  ASSERT_EQ(kIds.size(), 134u);
  for (int language = 0; language < 3; ++language) {
    std::vector<std::string> ids;
    for (const auto& entry : languages[language].entries()) ids.push_back(entry.first);
    EXPECT_EQ(ids, kIds) << "language " << language;
    for (const std::string& id : kIds) EXPECT_FALSE(Text(language, id).empty()) << language << " " << id;
  }
}

TEST(LumevardLocalization, UnknownIdsAndLanguagesGetAnEmptyText) {
  int logLines = 0;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view) { ++logLines; });
  EXPECT_EQ(Text(EN, "weeklyPopup1"), "");  // the table spells it "weekyPopup1"
  EXPECT_EQ(Text(EN, "Dot"), "");
  EXPECT_EQ(Text(3, "dot"), "");
  EXPECT_EQ(Text(-1, "dot"), "");
  // One log line for each of the four lookups: two unknown ids and a language number just past
  // either end.
  EXPECT_EQ(logLines, 4);
  // The sink refers to the local counter, so it is removed before that goes away.
  engine::Log::SetSink({});
}

// Inside a line every two neighbouring characters have one hair space between them; none stands
// next to a line break or at the ends.
TEST(LumevardLocalization, TextsCarryOneHairSpaceBetweenNeighbours) {
  for (int language = 0; language < 3; ++language) {
    for (const auto& [id, text] : LumevardLocalization::languages()[language].entries()) {
      if (kSpacedOtherwise.contains({language, id})) continue;
      std::size_t start = 0;
      // The text is cut at each hair space: "a·b\nc·d", with · for a hair space, gives the pieces
      // "a", "b\nc" and "d". Two hair spaces in a row, or one at either end, leave an empty piece,
      // which fails the count below.
      for (;;) {
        const std::size_t end = text.find(kHair, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A piece is one character, or characters of neighbouring lines around their breaks.
        std::size_t from = 0;
        // Each part before a break must hold one character, or none where two breaks follow each
        // other: "b\n\nc" has the parts "b", an empty one and "c". An empty part at the front of a
        // piece still expects one character, so a hair space before a break, or a break at the
        // start of the text, fails.
        for (std::size_t brk; (brk = piece.find('\n', from)) != std::string::npos; from = brk + 1)
          EXPECT_EQ(Characters(piece.substr(from, brk - from)), from == 0 || brk > from ? 1 : 0)
              << language << " " << id;
        // This is the part after the last break, or the whole piece if it has none; it is empty,
        // and fails, when a hair space follows a break.
        EXPECT_EQ(Characters(piece.substr(from)), 1) << language << " " << id << " at " << start;
        if (end == std::string::npos) break;
        start = end + kHair.size();
      }
    }
  }
}

TEST(LumevardLocalization, ListedTextsAreSpacedAsListed) {
  struct Case {
    int language;
    std::string id;
    std::string expected;  // the whole text, or with `fragment` a piece of it
    bool fragment = false;
  } cases[] = {
      {EN, "help1", H("•  l·i·n·e· ·a·n·i·m·a·t·i·o·n· ·b·e·g·i·n·s· ·f·r·o·m\nt·h·e· ·f·i·r·s·t· ·d·o·t· ·p·i·c·k·e·d")},
      {TR, "help1", H("•· ·ç·i·z·g·i· ·a·n·i·m·a·s·y·o·n·u\ns·e·ç·i·l·e·n· ·i·l·k· ·n·o·k·t·a·d·a·n· ·b·a·ş·l·a·r")},
      {ZH, "help1", H("线·条·动·画·从·第·一·个·拾·取·的·点·开·始")},
      {EN, "you", H(". . . y·o·u")},
      {ZH, "you", H("。·。·。·您")},
      {TR, "you", H(".·.·.·s·e·n")},
      {EN, "prize1", H("p·r·i·z·e·:· ·")},
      {ZH, "prize1", H("奖·品·：· ·")},
      {TR, "prize1", H("ö·d·ü·l·:· ")},
      {EN, "prize2", H("· ·t·h·e·m·e")},
      {ZH, "prize2", H("·主·题")},
      {TR, "prize2", H("· ·t·e·m·a")},
      {EN, "help5", H("•  s·h·u·f·f·l·e·d· ·d·o·t·s ·w·i·l·l· ·b·e\nt·h·e· ·s·t·a·r·t·i·n·g"), true},
      {EN, "help18", H("t·h·e·n· ·t·o·u·c·h· ·a· ·l·i·n·e·· ·o·n· ·t·h·e· ·b·o·a·r·d"), true},
      {EN, "help18", H("l·i·n·e· ·c·l·i·c·k"), true},
      {EN, "popup5", H("s·i·g·n· ·i·n ·r·e·q·u·i·r·e·d")},
      {EN, "popupEditor3", H("c·h·a·n·g·i·n·g· ·t·h·e· ·b·o·a·r·d\nw·i·l·l· ·r·e·s·e·t· ·a·l·l ·p·r·o·g·r·e·s·s")},
      {EN, "popupEditor5", H("v·i·s·i·b·l·e· ·i·n· ·e·x·p·l·o·re· ·s·c·r·e·e·n"), true},
      {EN, "deletePopup", H("a·r·e· ·y·o·u· ·s·u·r·e\nt·o· ·d·e·l·e·t·e· ·t·h·i·s· ·s·h·a·p·e?")},
      {EN, "t1", H("m·o·v·e· ·t·h·e· ·d·o·t·s· ·t·o ·t·h·e· ·m·a·t·c·h·i·n·g· ·s·l·o·t·s")},
      {EN, "t4", H("u·s·e· ·t·h·e· ·s·w·a·p· ·o·p·t·i·o·n\nt·o· ·c·h·a·n·g·e· ·t·h·e· ·p·l·a·c·e ·o·f ·t·w·o· ·d·o·t·s")},
      {ZH, "popupEditor9", H("·超·出·限·制\n最·多·可·以·画·1·0·0·条·线")},
      {ZH, "language", H("中·文")},
      {TR, "language", H("t·ü·r·k·ç·e")},
  };
  for (const Case& c : cases) {
    const std::string& text = Text(c.language, c.id);
    if (c.fragment) {
      EXPECT_NE(text.find(c.expected), std::string::npos) << c.language << " " << c.id << ": " << text;
    } else {
      EXPECT_EQ(text, c.expected) << c.language << " " << c.id;
    }
  }
  // The English bullet lines all open with the bullet, two blanks and the first letter close.
  for (const char* id : {"help2", "help3", "help4", "help6", "help7", "help8"}) {
    const std::string& text = Text(EN, id);
    // The bullet and two blanks take 5 bytes and the first letter one, so the first hair space
    // must start at offset 6.
    EXPECT_TRUE(text.starts_with("•  ") && text.substr(std::string("•  ").size() + 1, kHair.size()) == kHair) << id;
  }
}

TEST(LumevardLocalization, ThePrizeLineJoinsWithOneHairSpaceAtEachJoint) {
  const std::string name = H("n·e·o·n");
  // The joints rely on the parts themselves: English "prize1" ends in a hair space and "prize2"
  // starts with one, so the name needs none at its ends. Turkish "prize1" ends in its blank.
  EXPECT_EQ(Text(EN, "prize1") + name + Text(EN, "prize2"), H("p·r·i·z·e·:· ·n·e·o·n· ·t·h·e·m·e"));
  EXPECT_EQ(Text(TR, "prize1") + name + Text(TR, "prize2"), H("ö·d·ü·l·:· n·e·o·n· ·t·e·m·a"));
}

TEST(LumevardLocalization, LinesFollowTheEnglishOnes) {
  const std::set<std::string> chineseOneLineFewer = {
      "readyToPublish", "game2", "help1", "help2", "help3", "help4", "help5", "help6", "help7", "help8",
      "help9", "help10", "help12", "help13", "help15", "help16", "popup1", "popup2", "popup4", "popup8",
      "popup9", "popup10", "popup11", "popup12", "popupEditor3", "popupEditor4", "popupEditor6",
      "popupEditor7", "popupEditor8", "popupEditor11", "popupEditor12", "myLevelsPopup1", "deletePopup",
      "t2", "t3", "t4", "t7", "checkScore"};
  const std::set<std::string> turkishOneLineMore = {"help17", "help18"};
  for (const std::string& id : kIds) {
    // English is the measure, and the two sets are exact: a listed text whose line count does not
    // differ by one fails too. "t4" has two lines in English and one in Chinese.
    const int english = Lines(Text(EN, id));
    EXPECT_EQ(Lines(Text(ZH, id)), english - (chineseOneLineFewer.contains(id) ? 1 : 0)) << id;
    EXPECT_EQ(Lines(Text(TR, id)), english + (turkishOneLineMore.contains(id) ? 1 : 0)) << id;
  }
}

TEST(LumevardLocalization, ChineseKeepsToFullWidthPunctuationAndHasNoBullets) {
  for (const auto& [id, text] : LumevardLocalization::languages()[ZH].entries()) {
    // A Chinese text can open with a hair space, as "prize2" does, so they are removed before
    // looking at its start.
    const std::string plain = Unspaced(text);
    // ASCII bytes never occur inside a longer UTF-8 character, so a search by bytes cannot hit
    // part of a Chinese one.
    EXPECT_EQ(plain.find_first_of(",?!:;."), std::string::npos) << id << ": " << plain;
    EXPECT_FALSE(plain.starts_with("•")) << id;
  }
  for (int k = 1; k <= 8; ++k) {
    const std::string id = "help" + std::to_string(k);
    // Turkish bullets take exactly one blank where the English ones take two; a hair space stands
    // between bullet and blank until Unspaced removes it.
    EXPECT_TRUE(Unspaced(Text(TR, id)).starts_with("• ") && !Unspaced(Text(TR, id)).starts_with("•  ")) << id;
  }
}

TEST(LumevardLocalization, SharedNamesAndGivenTranslations) {
  struct Case {
    std::string id;
    std::string english, chinese, turkish;
  } cases[] = {
      {"lumevard", "lumevard", "lumevard", "lumevard"},
      {"facebook", "facebook", "facebook", "facebook"},
      {"google", "google+", "google+", "google+"},
      {"candyDark", "candy dark", "黑暗糖果", "candy dark"},
      {"neon", "neon", "霓虹灯", "neon"},
      {"swap", "swap", "交换", "joker"},
      {"game1", "more swaps needed!", "需要更多交换！", "daha fazla joker!"},
      {"t4", "use the swap option\nto change the place of two dots", "使用交换选项更改两个点的位置",
       "iki noktanın yerini değiştirmek için\njoker seçeneğini kullan"},
      {"language", "english", "中文", "türkçe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unspaced(Text(EN, c.id)), c.english) << c.id;
    EXPECT_EQ(Unspaced(Text(ZH, c.id)), c.chinese) << c.id;
    EXPECT_EQ(Unspaced(Text(TR, c.id)), c.turkish) << c.id;
  }
}

}  // namespace
}  // namespace lumevard
