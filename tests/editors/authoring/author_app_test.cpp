/*
 * Drives the level authoring tool from outside: controls are found by name, SDL events are sent to
 * their centres, and the editor's state, the window and the saved file are checked. The input
 * helpers push events and run frames, so an action has been handled by the time they return. A
 * frame advances time by a fixed 1/60 second, which makes durations countable. Numbers in control
 * names are zero-based list positions, so "Level 1" is L2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "authoring_fixture.h"
#include "board/level_list_file.h"
#include "editors/authoring/ui/author_app.h"

namespace lumevard {
namespace {

using authoring_test::AuthoringFolder;
using authoring_test::kFourLevels;
using authoring_test::ReadWhole;

// The tool in an off-screen window on its own folder, driven by events pushed into SDL's queue
// as a mouse and a keyboard would send them.
class AuthorAppTest : public ::testing::Test {
 protected:
  // `folder_` must stay declared before `app_`: Options() reads its path while `app_` is being
  // initialised, and the folder has to outlive the tool.
  AuthorAppTest() : folder_(kFourLevels), app_(Options()) {}

  AuthorOptions Options() const {
    AuthorOptions options;
    options.assetsFolder = folder_.dir.path();
    options.headless = true;
    return options;
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(app_.RunFrame(1.f / 60));
  }

  SDL_FPoint Centre(const std::string& control) {
    const auto& controls = app_.window().controls();
    const auto it = controls.find(control);
    // ASSERT cannot be used in a function that returns a value, so a missing control is reported
    // and the test carries on with a point off the window.
    EXPECT_NE(it, controls.end()) << control << " is not on the screen";
    if (it == controls.end()) return {-1, -1};
    return {it->second.x + it->second.w / 2, it->second.y + it->second.h / 2};
  }

  void Push(Uint32 type, SDL_FPoint at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&event);
  }

  void MoveTo(const std::string& control) {
    Push(SDL_MOUSEMOTION, Centre(control));
    Frames();
  }

  // Motion, press and release are handled in separate frames. The centre is looked up once, so the
  // release lands where the press did even if the controls move.
  void Click(const std::string& control) {
    const SDL_FPoint at = Centre(control);
    Push(SDL_MOUSEMOTION, at);
    Frames();
    Push(SDL_MOUSEBUTTONDOWN, at);
    Frames();
    Push(SDL_MOUSEBUTTONUP, at);
    Frames(2);
  }

  void Drag(const std::string& from, const std::string& to) {
    // Both ends are looked up before the press, in case the rows shift during the drag. Eight
    // moves split the distance evenly: from y 100 to 180 they stop at 110, 120 and so on up to
    // 180.
    const SDL_FPoint start = Centre(from);
    const SDL_FPoint end = Centre(to);
    Push(SDL_MOUSEMOTION, start);
    Frames();
    Push(SDL_MOUSEBUTTONDOWN, start);
    Frames();
    for (int step = 1; step <= 8; ++step) {
      Push(SDL_MOUSEMOTION, {start.x + (end.x - start.x) * step / 8, start.y + (end.y - start.y) * step / 8});
      Frames();
    }
    Push(SDL_MOUSEBUTTONUP, end);
    Frames(2);
  }

  void PressKey(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
    Frames();
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    Frames();
  }

  // LUMEVARD_TEST_SCREENSHOTS=DIR keeps a picture of the window for a person to look at.
  void Picture(const std::string& name) {
    if (const char* dir = std::getenv("LUMEVARD_TEST_SCREENSHOTS")) {
      EXPECT_TRUE(app_.SaveScreenshot(std::filesystem::path(dir) / (name + ".png")));
    }
  }

  AuthoringFolder folder_;
  AuthorApp app_;
};

TEST_F(AuthorAppTest, TheMakerSelectsALevelEditsItsBoardAndSavesAListTheGameReads) {
  ASSERT_EQ(app_.error(), "");
  Frames();
  Picture("lists");
  Click("Level 1");
  EXPECT_FALSE(app_.window().listShown());
  ASSERT_EQ(app_.editor().currentGameDataIndex, 1);

  Click("Tool 0");  // silhouette dots
  Click("Colour 1");
  Click("Cell 2_2");
  EXPECT_FALSE(app_.editor().indicatorPassed) << "the start layout lacks the new dot";
  // Colour 1 stays chosen when the tool changes. The target went from 120000000 to 120000001, and
  // a dot at index 4 turns the start layout 210000000 into 210010000, so the colours match again.
  Click("Tool 2");  // start-layout dots
  Click("Cell 1_1");
  EXPECT_TRUE(app_.editor().indicatorPassed) << app_.editor().validationProblem;
  Click("Tool 1");  // lines
  Click("Cell 0_1");
  Click("Cell 2_2");
  // Dots are numbered from 1 in reading order, so cells 0_1 and 2_2 are dots 2 and 3. W acts on
  // the line under the mouse, hence the move first.
  MoveTo("Line 2_3");
  PressKey(SDL_SCANCODE_W);
  Picture("board");

  Click("Save");
  const LevelListReading reading = ReadLevelListFile(folder_.paths.list);
  ASSERT_EQ(reading.error, "") << app_.editor().statusText;
  EXPECT_EQ(WriteLevelList({reading.levels[1]}), "L2|0|2|3x3|120000001|1_2:0,2_3:1|210010000");
  EXPECT_FALSE(std::filesystem::exists(folder_.paths.backup));
}

TEST_F(AuthorAppTest, ALevelDraggedWithinItsListMovesAndCannotCrossToTheOtherList) {
  Frames();
  Drag("Level 0", "Level 1");
  Drag("Level 0", "Level 2");  // onto the diagonal list
  std::string order;
  for (const auto& level : app_.editor().gameDataClone) order += level->id + " ";
  EXPECT_EQ(order, "L2 L1 D1 D2 ");
  EXPECT_EQ(app_.editor().currentGameDataIndex, -1) << "the release that ends a drag selects nothing";
  EXPECT_TRUE(app_.window().listShown());
}

TEST_F(AuthorAppTest, ListButtonsDuplicateAndDeleteAndTheirPicturesAreFreed) {
  Frames();
  const std::size_t textures = app_.window().thumbnailTextureCount();
  Click("Duplicate 3");
  EXPECT_EQ(app_.editor().gameDataClone[4]->id, "D2-D4");
  EXPECT_EQ(app_.window().thumbnailTextureCount(), textures) << "a copy shows the same picture";
  Click("Delete 0");
  // Positions close up after a deletion, so this second click removes the former level 1: L1 and
  // L2 go, with a picture each.
  Click("Delete 0");
  EXPECT_EQ(app_.editor().gameDataClone.size(), 3u);
  EXPECT_EQ(app_.window().thumbnailTextureCount(), textures - 2);
}

TEST_F(AuthorAppTest, EPreviewsTheLinesOnlyWithoutATool) {
  Frames();
  Click("Level 0");
  Click("Tool 1");
  PressKey(SDL_SCANCODE_E);
  EXPECT_FALSE(app_.window().preview().running());
  Click("Tool 1");  // off again
  PressKey(SDL_SCANCODE_E);
  EXPECT_TRUE(app_.window().preview().running());
  // 30 frames are 0.5 seconds, which outlasts the level's single step.
  Frames(30);
  EXPECT_FALSE(app_.window().preview().running()) << "one step of 0.4 seconds";
}

}  // namespace
}  // namespace lumevard
