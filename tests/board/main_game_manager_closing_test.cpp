#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_scene.h"
#include "engine/collider.h"
#include "presentation/sound_effect.h"

namespace lumevard::board_test {
namespace {

// Dots 1, 2, 3 in the top row, started one place to the left: one slide of that row to the right
// solves the board.
constexpr const char* kOneSlideFromSolved = "0|3x3|123000000|1_2:0,2_3:0,3_1:2|231000000";

class ClosingTest : public ::testing::Test {
 protected:
  void Open(const char* text, int playmode = 0) {
    scene.reset();  // one game scene at a time: the old one takes its sound output along
    scene = std::make_unique<BoardScene>(std::vector{Level(text)}, 360, 640);
    scene->Start();
    ASSERT_TRUE(scene->Open(0));
    scene->settings->playmode = playmode;  // from the stored start: what the solved test reads
    scene->driver.Step(100);
  }

  // Slides the top row one step to the right and lets go.
  void SolveBySlide() { scene->DragLine({1, 1}, MoveDirection::X, 1); }

  float Shown(int line) const {
    return scene->board->silhouetteLines[static_cast<std::size_t>(line)]->material->GetFloat(
        engine::Material::kMaskPercentage, -1);
  }
  std::vector<std::string> SoundsFrom(std::size_t first) const {
    const std::vector<std::string> all = scene->PlayedSounds();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
  }

  std::unique_ptr<BoardScene> scene;
};

TEST_F(ClosingTest, ASolvedBoardFadesItsSilhouetteAndDrawsTheLinesGroupByGroup) {
  Open(kOneSlideFromSolved, /*playmode=*/1);
  const std::size_t before = scene->PlayedSounds().size();
  SolveBySlide();
  MainGameManager& board = *scene->board;
  EXPECT_EQ(scene->LevelCodes(), board.currentGameData->shapeData);
  EXPECT_FALSE(scene->input->allowInput) << "the closing holds the input";
  const float time = board.timePassed();
  EXPECT_EQ(SoundsFrom(before).back(), BoardScene::SoundName(SoundEffect::LEVEL_SOLVED));

  scene->driver.Step(60 + 40);  // a second, and the dots' fade
  EXPECT_EQ(board.timePassed(), time) << "the clock stopped at the solving move";
  for (int dot = 0; dot < 3; ++dot) EXPECT_FALSE(board.silhouetteShapes[static_cast<std::size_t>(dot)]->activeSelf());
  for (int line = 0; line < 3; ++line) EXPECT_FALSE(board.silhouetteLines[static_cast<std::size_t>(line)]->object().activeSelf());

  // Group 0 (lines 1 and 2) together, then group 2 right after it: no pause for the missing group 1.
  int frames = 0;
  while (Shown(0) < 0 || Shown(0) == 0) {
    scene->driver.Step();
    ASSERT_LT(++frames, 200);
  }
  EXPECT_EQ(Shown(0), Shown(1));
  EXPECT_EQ(Shown(2), 0);
  int groupFrames = 0;
  while (Shown(2) == 0) {
    scene->driver.Step();
    ++groupFrames;
  }
  EXPECT_EQ(Shown(0), 1);
  EXPECT_LE(groupFrames, 26) << "about 0.4 s a group";
  scene->driver.Step(30);
  for (int line = 0; line < 3; ++line) EXPECT_EQ(Shown(line), 1);
  // The route after the pack's last level: a second's wait, the fade to the level list and back.
  for (int frame = 0; frame < 300 && !scene->input->allowInput; ++frame) scene->driver.Step();
  EXPECT_TRUE(scene->input->allowInput) << "handed over";

  std::vector<std::string> tones = SoundsFrom(before);
  tones.erase(tones.begin(), std::find(tones.begin(), tones.end(), BoardScene::SoundName(SoundEffect::CLOSING_ANIMATION)));
  ASSERT_EQ(tones.size(), 3u) << "the fade's sound and one tone a group";
  std::set<std::string> allTones;
  for (int tone = 0; tone < SoundEffect::LINE_TONES; ++tone) allTones.insert(BoardScene::SoundName(SoundEffect::LineTone(tone)));
  EXPECT_EQ(allTones.count(tones[1]), 1u);
  EXPECT_EQ(allTones.count(tones[2]), 1u);
  EXPECT_NE(tones[1], tones[2]);
}

TEST_F(ClosingTest, AnyGroupNumbersReachTheHandOff) {
  struct Case {
    const char* name;
    std::vector<GameData::Line> lines;  // the level's record, edited in place after the board was built
  } cases[] = {
      {"numbers past the five tones and below zero", {{1, 2, 7}, {2, 3, -2}, {3, 1, 7}}},
      {"one far group", {{1, 2, 12}, {2, 3, 12}, {3, 1, 12}}},
      {"lines taken away", {}},
  };
  for (const Case& c : cases) {
    Open(kOneSlideFromSolved);
    scene->board->currentGameData->lines = c.lines;
    const std::size_t before = scene->PlayedSounds().size();
    SolveBySlide();
    EXPECT_FALSE(scene->input->allowInput) << c.name;
    scene->driver.Step(60 * 6);
    EXPECT_TRUE(scene->input->allowInput) << c.name;
    for (std::size_t line = 0; line < c.lines.size(); ++line) EXPECT_EQ(Shown(static_cast<int>(line)), 1) << c.name;
    std::set<int> groups;
    for (const GameData::Line& line : c.lines) groups.insert(line.stateIndex);
    const std::vector<std::string> sounds = SoundsFrom(before);
    const auto fade = std::find(sounds.begin(), sounds.end(), BoardScene::SoundName(SoundEffect::CLOSING_ANIMATION));
    ASSERT_NE(fade, sounds.end()) << c.name << " " << testing::PrintToString(sounds);
    EXPECT_EQ(sounds.end() - fade - 1, static_cast<std::ptrdiff_t>(groups.size())) << c.name << ": a tone a group";
  }
}

TEST_F(ClosingTest, OnlyACompleteBoardIsSolved) {
  // An empty target cell must stay empty: a dot there fails like a wrong colour.
  Open("0|3x3|123000000|1_2:0|231100000");
  SolveBySlide();
  EXPECT_TRUE(scene->input->allowInput);
  scene->driver.Step(60 * 4);
  EXPECT_FALSE(scene->board->silhouetteLines[0]->object().activeSelf());

  // A diagonal board never compares its held-aside cells, whatever the record says of them.
  Open("1|3x3|110000101|1_2:0|110000101");
  scene->board->currentGameData->shapeData[7] = 5;
  scene->board->CheckCompleteStatus();
  EXPECT_FALSE(scene->input->allowInput);

  // The editor's start-layout board is never tested.
  Open(kOneSlideFromSolved);
  auto edited = scene->board->currentGameData;
  scene->board->SetIsStartLayoutScreen(true, edited);
  ASSERT_TRUE(scene->board->GenerateLevel(0, false, false));
  scene->driver.Step(100);
  SolveBySlide();
  EXPECT_TRUE(scene->input->allowInput);
  scene->driver.Step(60 * 4);
  EXPECT_FALSE(scene->board->silhouetteLines[0]->object().activeSelf());
}

TEST_F(ClosingTest, TheEditorsTestBoardCanNoLongerBePlayedOnceSolved) {
  Open(kOneSlideFromSolved);
  scene->board->isLevelEditorTestScreen = true;
  SolveBySlide();
  scene->driver.Step(60 * 5);
  EXPECT_TRUE(scene->input->allowInput);
  for (const CircleElement* cell : scene->board->circleObjs)
    EXPECT_FALSE(cell->GetComponent<engine::Collider>()->enabled());
}

}  // namespace
}  // namespace lumevard::board_test
