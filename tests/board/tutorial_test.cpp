#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tutorial_run.h"
#include "engine/collider.h"
#include "engine/text_mesh.h"
#include "presentation/settings_manager.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"

namespace lumevard::board_test {
namespace {

constexpr int kSecond = 60;  // frames

// The codes of the 3 x 3 playing field, row by row; -1 for the diagonal board's ghost below its
// lowered column.
std::vector<int> Field(const TutorialRun& t) {
  std::vector<int> codes;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) codes.push_back(t.Dot({r, c}).isOffScreen ? -1 : t.CodeAt({r, c}));
  return codes;
}

bool HandShown(const TutorialRun& t, int hand) { return t.board->handContainers[static_cast<std::size_t>(hand)]->activeInHierarchy(); }

bool Touchable(const TutorialRun& t, TutorialCell cell) {
  const auto* collider = t.Dot(cell).GetComponent<engine::Collider>();
  return collider && collider->enabled();
}

// The tutorial's end: the pack's level screen, its tutorial done, nothing saved or spent.
void ExpectEndOnLevelScreen(TutorialRun& t, int pack) {
  EXPECT_TRUE(t.sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "the tutorial ends on the level screen";
  EXPECT_FALSE(t.sh->ScreenObject(ScreenType::GAME)->activeSelf());
  EXPECT_FALSE(t.board->isTutorial);
  EXPECT_TRUE(UserManager::Instance()->IsTutorialDone(pack == 0));
  EXPECT_EQ(t.sh->levelMan->orientation, pack);
  CustomScroll* carousel = pack == 0 ? t.sh->levelMan->linearScroll : t.sh->levelMan->diagonalScroll;
  EXPECT_TRUE(carousel->object().activeSelf());
  EXPECT_EQ(carousel->GetCurrentIndex(), 0) << "level 1 first";
  EXPECT_EQ(UserManager::Instance()->GetLinearUnlockedIndex() + UserManager::Instance()->GetDiagonalUnlockedIndex(), 0)
      << "the tutorial saves no level";
  EXPECT_EQ(UserManager::Instance()->GetUserJokerAmount(), 3) << "the tutorial's swap costs no joker";
  EXPECT_TRUE(t.InputOn());
}

TEST(Tutorial, TheLinearTutorialIsPlayedPageByPageAndEndsOnTheLevelScreen) {
  TutorialRun t;
  ASSERT_TRUE(t.OpenPack(0));
  const std::vector<int> start = Field(t);

  // Page 0: the introduction stays 4.5 s; no dot answers meanwhile.
  t.run.driver.Step(2 * kSecond);
  EXPECT_EQ(t.board->tutorialPageIndex, 0);
  EXPECT_FALSE(Touchable(t, {0, 0}));
  t.DragCell({0, 0}, {0, 1});
  EXPECT_EQ(Field(t), start) << "the introduction takes no slide";

  // Page 1: the top row, sideways only. It fades in from nothing: no frame shows it whole first.
  engine::Object& pageOne = t.board->tutorialParent->GetChild(0)->GetChild(1)->object();
  for (int frame = 0; frame < 2 * kSecond && !pageOne.activeSelf(); ++frame) t.run.driver.Step();
  EXPECT_LT(pageOne.FindChild("Text")->GetComponent<engine::TextMesh>()->color.a, 0.05f);
  ASSERT_TRUE(t.StepUntilPage(1));
  EXPECT_TRUE(HandShown(t, 0));
  t.DragCell({1, 1}, {1, 2});
  EXPECT_EQ(Field(t), start) << "a dot the page does not name starts nothing";
  t.TapSwapButton();
  EXPECT_FALSE(t.board->swapActivated) << "the swap button stays covered until its page";
  // A drag mostly downwards on the top row's dot moves the row by its sideways part only.
  const engine::Vector2 pitch = t.At({0, 1}) - t.At({0, 0});
  t.Drag(t.At({0, 0}), {0, -1}, {-pitch.x, -pitch.x * 2});
  EXPECT_EQ(t.CodeAt({0, 2}), 1) << "the row went left one place";
  EXPECT_EQ(t.CodeAt({1, 0}), 1) << "the column did not move";
  EXPECT_EQ(t.CodeAt({0, 1}), 0);
  t.run.driver.Step(kSecond);
  EXPECT_EQ(t.board->tutorialPageIndex, 1) << "a slide that misses the slot does not pass";
  EXPECT_TRUE(HandShown(t, 0)) << "the hand comes back";
  EXPECT_TRUE(t.InputOn());
  t.DragCell({0, 2}, {0, 1});
  EXPECT_EQ(t.CodeAt({0, 1}), 1);
  EXPECT_FALSE(t.InputOn()) << "input waits for the next page";

  // Page 2: the left column.
  ASSERT_TRUE(t.StepUntilPage(2));
  EXPECT_TRUE(Touchable(t, {2, 0}));
  EXPECT_FALSE(Touchable(t, {0, 1})) << "the last page's dots are off again";
  // Passed while the page still fades in: the fades leave the input switch to the tutorial.
  t.DragCell({1, 0}, {2, 0});
  EXPECT_EQ(t.CodeAt({2, 0}), 1);
  for (int frame = 0; frame < 20 && t.board->tutorialPageIndex == 2; ++frame) {
    EXPECT_FALSE(t.InputOn()) << "frame " << frame << " before the next page";
    t.run.driver.Step();
  }

  // Page 3: the swap button, uncovered, with no joker asked.
  ASSERT_TRUE(t.StepUntilPage(3));
  EXPECT_FALSE(t.board->tutorialLinearBottomBlock->activeSelf());
  EXPECT_TRUE(HandShown(t, 2));
  t.TapSwapButton();
  EXPECT_TRUE(t.board->swapActivated);
  EXPECT_TRUE(t.board->tutorialLinearBottomBlock->activeSelf()) << "covered again once pressed";

  // Pages 4 and 5: the two dots of the swap, which solves the board.
  ASSERT_TRUE(t.StepUntilPage(4));
  EXPECT_FALSE(Touchable(t, {2, 2}));
  t.Tap(t.At({1, 1}));
  ASSERT_TRUE(t.StepUntilPage(5));
  t.Tap(t.At({2, 2}));
  t.run.driver.Step(kSecond / 2);
  EXPECT_EQ(Field(t), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0, 1}));
  EXPECT_FALSE(t.board->swapActivated);
  EXPECT_EQ(t.board->tutorialPageIndex, 6);

  // Past the last page, faded out, a further page advance finds nothing to do.
  t.run.driver.Step(kSecond);
  t.board->TutorialPass();
  EXPECT_EQ(t.board->tutorialPageIndex, 6);
  engine::Transform* pages = t.board->tutorialParent->GetChild(0);
  for (int page = 0; page < pages->childCount(); ++page) EXPECT_FALSE(pages->GetChild(page)->object().activeSelf());

  // The closing, 2 s, and the fade to the level screen.
  t.run.driver.Step(8 * kSecond);
  ExpectEndOnLevelScreen(t, 0);
}

TEST(Tutorial, TheDiagonalTutorialTeachesTheColumnAndBothDiagonals) {
  TutorialRun t;
  ASSERT_TRUE(t.OpenPack(1));
  struct Slide {
    TutorialCell from, to;  // the dot carried and the place it is carried to
    TutorialCell filled;    // the slot the slide fills
  };
  const Slide slides[] = {
      {{1, 1}, {0, 1}, {0, 1}},  // the middle column, up
      {{2, 0}, {1, 1}, {2, 0}},  // the rising diagonal, one place up: its top dot comes round
      {{1, 1}, {1, 0}, {2, 2}},  // the falling diagonal, one place up: its bottom dot comes round
  };
  ASSERT_TRUE(t.StepUntilPage(1));
  t.DragCell(slides[0].from, slides[0].to);
  // On the rising diagonal's page a drag straight across that diagonal carries its line nowhere.
  ASSERT_TRUE(t.StepUntilPage(2));
  const std::vector<int> before = Field(t);
  EXPECT_FALSE(Touchable(t, {0, 1}));
  const engine::Vector2 along = t.At({1, 2}) - t.At({2, 0});
  const engine::Vector2 across{-along.y / 2, along.x / 2};
  t.Drag(t.At({1, 1}), across, across);
  t.run.driver.Step(kSecond);
  EXPECT_EQ(t.board->tutorialPageIndex, 2);
  EXPECT_EQ(Field(t), before);
  for (int page = 2; page <= 3; ++page) {
    ASSERT_TRUE(t.StepUntilPage(page));
    const Slide& slide = slides[page - 1];
    t.DragCell(slide.from, slide.to);
    EXPECT_EQ(t.CodeAt(slide.filled), 1) << "page " << page;
  }
  ASSERT_TRUE(t.StepUntilPage(4));
  EXPECT_FALSE(t.board->tutorialDiagonalBottomBlock->activeSelf());
  t.TapSwapButton();
  ASSERT_TRUE(t.StepUntilPage(5));
  t.Tap(t.At({0, 2}));
  ASSERT_TRUE(t.StepUntilPage(6));
  t.Tap(t.At({0, 0}));
  t.run.driver.Step(kSecond / 2);
  EXPECT_EQ(Field(t), (std::vector<int>{1, 1, 0, 0, 0, 0, 1, -1, 1}));
  t.run.driver.Step(8 * kSecond);
  ExpectEndOnLevelScreen(t, 1);
}

// What each page of the linear tutorial asks, from page 1 on.
void DoLinearPage(TutorialRun& t, int page) {
  switch (page) {
    case 1: t.DragCell({0, 0}, {0, 1}); break;
    case 2: t.DragCell({1, 0}, {2, 0}); break;
    case 3: t.TapSwapButton(); break;
    case 4: t.Tap(t.At({1, 1})); break;
    default: t.Tap(t.At({2, 2})); break;
  }
}

// The skip button ends the tutorial at once wherever it is pressed: during the introduction, on a
// page that takes touches, in the half second between two pages while input is off, and while the
// tutorial's swap is still exchanging its dots.
TEST(Tutorial, SkipEndsTheTutorialFromAnyPageAndNothingPendingFiresAfterwards) {
  struct Case {
    const char* when;
    int pack;
    int pagesDone;      // linear pages done before the skip
    bool waitNextPage;  // and the next page shown
  } cases[] = {
      {"the introduction", 0, 0, false},
      {"the diagonal introduction", 1, 0, false},
      {"a page that takes touches", 0, 1, true},
      {"between two pages", 0, 1, false},
      {"during the swap's exchange", 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    TutorialRun t;
    ASSERT_TRUE(t.OpenPack(c.pack));
    t.run.driver.Step(kSecond);
    for (int page = 1; page <= c.pagesDone; ++page) {
      ASSERT_TRUE(t.StepUntilPage(page));
      DoLinearPage(t, page);
    }
    if (c.waitNextPage) {
      ASSERT_TRUE(t.StepUntilPage(c.pagesDone + 1));
    } else if (c.pagesDone > 0) {
      ASSERT_FALSE(t.InputOn()) << "the skip comes while input is off";
    }
    t.TapSkip();
    EXPECT_FALSE(t.board->isTutorial);
    t.run.driver.Step(6 * kSecond);
    ExpectEndOnLevelScreen(t, c.pack);
    EXPECT_FALSE(t.board->IsInvoking());
  }
}

// Every page's text fits the view in each language, on a narrow phone and on a wide tablet.
TEST(Tutorial, EveryPageReadsWithinTheViewInEveryLanguage) {
  struct View {
    int width, height;
  } views[] = {{360, 840}, {768, 1024}};
  for (const View& view : views) {
    TutorialRun t(view.width, view.height);
    ASSERT_TRUE(t.OpenPack(0));
    const float viewWidth = static_cast<float>(view.width) / view.height * 10.24f;
    auto* settings = t.sh->GetComponent<SettingsManager>();
    for (int language = 0; language < 3; ++language) {
      for (int pack = 0; pack < 2; ++pack) {
        engine::Transform* pages = t.board->tutorialParent->GetChild(pack);
        for (int page = 0; page < pages->childCount(); ++page) {
          engine::Object& shown = pages->GetChild(page)->object();
          shown.SetActive(true);
          const auto* text = shown.FindChild("Text")->GetComponent<engine::TextMesh>();
          EXPECT_LT(text->width(), viewWidth * 0.94f)
              << view.width << "x" << view.height << " language " << language << " tutorial " << pack << " page " << page
              << ": " << text->text;
          EXPECT_GT(text->width(), viewWidth * 0.25f) << "and is not tiny";
          shown.SetActive(false);
        }
      }
      settings->SwitchLanguage();
    }
  }
}

}  // namespace
}  // namespace lumevard::board_test
