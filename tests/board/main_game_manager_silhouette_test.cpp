/*
 * Checks the two layouts a board gets from a level: the silhouette, made of the target shape's
 * dots and lines, and the arrangement the player starts from. The silhouette is followed from its
 * place under the cells, through the materials of its lines, to the fade that ends by starting the
 * clock. The start-layout tests open one level text through different kinds of board and tell a
 * stored start from a rearranged one. Silhouette objects are pooled and carry over to the next
 * level, while the cutout value of the dots' shared material decides how far they have appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/silhouette_circle_info.h"
#include "board_scene.h"
#include "engine/line_renderer.h"
#include "engine/sprite_renderer.h"
#include "presentation/sound_effect.h"
#include "presentation/theme_sprites.h"

namespace lumevard::board_test {
namespace {

engine::Vector2 World(const engine::Object* object) { return object->transform().position().xy(); }

// Allows 0.0001 world units per axis, as positions reached through parent transforms carry
// rounding errors.
void ExpectNear(engine::Vector2 a, engine::Vector2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(SilhouetteScene, PutsATargetDotUnderEveryDotOfTheShapeAndHidesItsLines) {
  BoardScene s({});
  s.Start();
  // The first tutorial board: colour 1 in (0,1), (2,0) and (2,2); lines 1-2, 2-3, 3-1.
  s.board->SetPromoTheme(-1, true);
  // The last argument selects the tutorial boards, so the scene's empty level list is enough.
  ASSERT_TRUE(s.board->GenerateLevel(0, false, true));
  // Grid coordinates in reading order: level cell (0, 1) is {1, 2} here. Dots are numbered in this
  // order, and lines name their ends by those numbers.
  const struct {
    int row, column;
  } cells[] = {{1, 2}, {3, 1}, {3, 3}};
  for (int n = 0; n < 3; ++n) {
    const engine::Object* dot = s.board->silhouetteShapes[static_cast<std::size_t>(n)];
    EXPECT_EQ(dot->name, "Silhouette Circle " + std::to_string(n + 1));
    EXPECT_TRUE(dot->activeSelf());
    ExpectNear(World(dot), s.CellWorld(cells[n].row, cells[n].column), dot->name);
    const auto* info = dot->GetComponent<SilhouetteCircleInfo>();
    // The info keeps level coordinates, one less than the grid's each way, because the level has
    // no ghost ring.
    EXPECT_EQ(info->row, cells[n].row - 1);
    EXPECT_EQ(info->column, cells[n].column - 1);
    EXPECT_EQ(info->colorCode, 1);
    const auto* sr = dot->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(sr->sortingOrder, s.Cell(1, 2)->sr->sortingOrder) << "under the dots";
    EXPECT_EQ(sr->material, s.board->silhouetteCircleMat);
  }
  ASSERT_EQ(s.board->silhouetteLineCount, 3);
  for (int n = 0; n < 3; ++n) {
    const engine::LineRenderer* line = s.board->silhouetteLines[static_cast<std::size_t>(n)];
    EXPECT_EQ(line->object().name, "Silhouette Line " + std::to_string(n + 1));
    EXPECT_FALSE(line->object().activeSelf()) << "drawn only by the closing";
  }
  // The first line runs from dot 1 towards dot 2, coloured by its ends.
  const engine::LineRenderer& first = *s.board->silhouetteLines[0];
  ExpectNear(World(&first.object()), World(s.board->silhouetteShapes[0]), "line start");
  ASSERT_EQ(first.points.size(), 4u);
  // The points are local to the line's object, which stands on the first dot, so the last point is
  // brought into world space before it is compared with the second dot.
  const engine::Vector2 end = first.transform().TransformPoint(first.points[3]).xy();
  ExpectNear(end, World(s.board->silhouetteShapes[1]), "line end");
  // The inner points lie at 40 and 60 percent of the way: with the end at 1 they would be at 0.4
  // and 0.6.
  EXPECT_NEAR(first.points[1].x, 0.4f * first.points[3].x, 1e-5f);
  EXPECT_NEAR(first.points[2].y, 0.6f * first.points[3].y, 1e-5f);
}

TEST(SilhouetteScene, EveryLineAndPieceRevealsWithAMaterialOfItsOwnKeptAcrossLevels) {
  auto twelve = Level("0|3x3|111111111|1_2:0,2_3:0,3_4:1,4_5:1,5_6:2,6_7:2,7_8:3,8_9:3,9_1:4,1_5:4,2_6:0,3_7:1|111111111");
  auto three = Level("0|3x3|010000101|1_2:0,2_3:1,3_1:2|100110000");
  BoardScene s({twelve, three});
  // A theme with three strokes: every line gets two pieces behind it.
  ThemeContainer::ThemePreset& preset = s.manager->GetComponent<ThemeContainer>()->themePresets[0];
  // Set before a level is opened, so that its lines are built from these sprites. The pieces take
  // the second and third, which is why piece index p is compared with sprite p + 1.
  preset.lineSprites = {ThemeSprites::LineStroke(18, 2), ThemeSprites::LineStroke(26, 3, {1, 1, 1, 0.5f}),
                        ThemeSprites::LineStroke(34, 6, {0, 0, 0, 0.2f})};
  s.Start();
  ASSERT_TRUE(s.Open(0, 0));
  std::set<const engine::Material*> materials;
  for (const engine::LineRenderer* line : s.board->silhouetteLines) {
    ASSERT_EQ(line->object().childCount(), 2);
    materials.insert(line->material.get());
    for (int p = 0; p < 2; ++p) {
      const engine::Object* piece = line->object().child(p);
      EXPECT_EQ(piece->name, "Line Piece " + std::to_string(p + 1));
      const auto* renderer = piece->GetComponent<engine::LineRenderer>();
      // The pieces lie behind their line, the first one order lower and the second two.
      EXPECT_EQ(renderer->sortingOrder, line->sortingOrder - (p + 1));
      EXPECT_EQ(renderer->material->mainTexture, preset.lineSprites[static_cast<std::size_t>(p + 1)]->texture);
      materials.insert(renderer->material.get());
    }
  }
  // Twelve lines with one renderer of their own and two pieces make 12 * 3 = 36. The set holds
  // pointers, so a material shared by two renderers would lower the count, and revealing one would
  // reveal the other.
  EXPECT_EQ(materials.size(), 36u) << "one material per line renderer";
  EXPECT_EQ(materials.count(s.board->lineRendererMat.get()), 0u) << "the scene's base stays untouched";

  ASSERT_TRUE(s.Open(1, 0));
  std::set<const engine::Material*> reused;
  for (const engine::LineRenderer* line : s.board->silhouetteLines) reused.insert(line->material.get());
  // Covers the three lines in use and the nine spares: a pooled line keeps its material when the
  // next level is shown.
  for (const engine::Material* material : reused) EXPECT_EQ(materials.count(material), 1u) << "reused, not made anew";
  for (std::size_t k = 3; k < 12; ++k) EXPECT_EQ(s.board->silhouetteLines[k]->object().name, "Unused");
}

TEST(SilhouetteScene, FadesInAfterASecondAndThenStartsTheClock) {
  BoardScene s({Level("0|3x3|010000101|1_2:0|100110000")});
  s.Start();
  ASSERT_TRUE(s.Open(0));
  // Reads the material afresh at each call. The default of -1 makes a missing property fail the
  // check for 0.
  const auto cutout = [&] { return s.board->silhouetteCircleMat->GetFloat(engine::Material::kCutout, -1); };
  EXPECT_EQ(cutout(), 0);
  s.driver.Step(55);  // under a second
  EXPECT_EQ(cutout(), 0);
  EXPECT_TRUE(s.PlayedSounds().empty());
  s.driver.Step(20);
  EXPECT_GT(cutout(), 0);
  EXPECT_LT(cutout(), 1);
  EXPECT_EQ(s.PlayedSounds(), std::vector<std::string>{BoardScene::SoundName(SoundEffect::OPENING_ANIMATION)});
  EXPECT_FALSE(s.board->timeStarted);
  // This makes 105 frames in all. At 55 the silhouette was still hidden, at 75 partly shown with
  // the clock off, and now it is complete and the clock runs.
  s.driver.Step(30);
  EXPECT_EQ(cutout(), 1);
  EXPECT_TRUE(s.board->timeStarted);

  // A restart shows the silhouette whole at once and leaves the clock to the restart.
  ASSERT_TRUE(s.board->GenerateLevel(0, true, false));
  EXPECT_EQ(cutout(), 1);
  // GenerateLevel is called directly with its restart flag set. It leaves the clock off, and 120
  // frames later nothing has started it; in play, RestartButtonClicked sees to that.
  s.driver.Step(120);
  EXPECT_FALSE(s.board->timeStarted);
}

TEST(StartLayoutScene, EachKindOfBoardStartsFromItsStoredLayoutOrRearranged) {
  const char* text = "0|3x3|010000101|1_2:0,2_3:1|100110000";
  const std::vector<int> stored = {1, 0, 0, 1, 1, 0, 0, 0, 0};
  const std::vector<int> target = {0, 1, 0, 0, 0, 0, 1, 0, 1};
  enum Kind { BUILT_IN, WEEKLY, FAVORITE, CUSTOM, EXPLORE, START_LAYOUT };
  // A built-in level keeps its stored start in play mode 0 and is rearranged in mode 1. A weekly
  // level is rearranged in both modes, and the other four kinds keep the stored start even in mode
  // 1.
  struct Case {
    Kind kind;
    int playmode;
    bool rearranged;
  } cases[] = {
      {BUILT_IN, 0, false}, {BUILT_IN, 1, true},  {WEEKLY, 0, true},   {WEEKLY, 1, true},
      {FAVORITE, 1, false}, {CUSTOM, 1, false},   {EXPLORE, 1, false}, {START_LAYOUT, 1, false},
  };
  for (const Case& c : cases) {
    BoardScene s({Level(text)}, 720, 1280, /*withProfile=*/true);
    s.Start();
    s.settings->playmode = c.playmode;
    auto level = Level(text);
    // Weekly and explore boards find their level on the profile, since their setters take a flag
    // alone. The other special kinds receive it through the setter.
    s.profile->weeklyGameData = std::make_shared<WeeklyGameData>("W1", text, "TH002", 0);
    s.profile->selectedGameDataGlobal = std::make_shared<CustomGameData>("7", text, "c", "n", 0, 0, 0);
    // As the openers call them: the setter that brings the level comes last.
    s.board->SetIsWeeklyLevel(c.kind == WEEKLY);
    s.board->SetIsExploreLevel(c.kind == EXPLORE);
    s.board->SetIsStartLayoutScreen(false, nullptr);
    s.board->SetIsCustomShapePlayScreen(false, nullptr);
    s.board->SetIsFavoriteLevel(false, nullptr);
    if (c.kind == START_LAYOUT) s.board->SetIsStartLayoutScreen(true, level);
    if (c.kind == CUSTOM) s.board->SetIsCustomShapePlayScreen(true, level);
    if (c.kind == FAVORITE) s.board->SetIsFavoriteLevel(true, level);
    s.board->SetPromoTheme(-1, c.kind != BUILT_IN);
    ASSERT_TRUE(s.board->GenerateLevel(0, false, false)) << c.kind;
    const std::vector<int> start = s.LevelCodes();
    if (c.rearranged) {
      // A rearranged start may happen to equal the stored one, so it is compared with the target
      // alone. The count of three dots shows that none was lost or added.
      EXPECT_NE(start, target) << c.kind;
      EXPECT_EQ(std::count(start.begin(), start.end(), 1), 3) << c.kind;
    } else {
      EXPECT_EQ(start, stored) << c.kind << " " << c.playmode;
    }
  }
}

TEST(StartLayoutScene, ALevelOfOneCodeStartsAsItsTargetAndAnyOtherDiffersFromIt) {
  BoardScene s({Level("0|3x3|111111111|1_2:0|111111111"), Level("1|3x3|120000101|1_2:0|120000101")});
  s.Start();
  s.settings->playmode = 1;
  // No arrangement of nine equal dots can differ from the target, so the dealing has to accept the
  // same layout and come to an end.
  ASSERT_TRUE(s.Open(0));
  EXPECT_EQ(s.LevelCodes(), std::vector<int>(9, 1));
  for (int seed = 0; seed < 30; ++seed) {
    // Seeding each round makes a failure repeatable, and the message names the seed.
    engine::Random::InitState(seed);
    ASSERT_TRUE(s.Open(1));
    std::vector<int> start = s.LevelCodes();
    EXPECT_NE(start, (std::vector<int>{1, 2, 0, 0, 0, 0, 1, 0, 1})) << seed;
    // Sorting takes the places out of the comparison: the start must hold the target's stock of
    // five empty cells, three of code 1 and one of code 2.
    std::sort(start.begin(), start.end());
    EXPECT_EQ(start, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 2})) << seed;
  }
}

}  // namespace
}  // namespace lumevard::board_test
