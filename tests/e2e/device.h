#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/service.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "player.h"
#include "screens/account_dialog.h"
#include "support/test_cloud_service.h"

namespace lumevard::e2e_testing {

using testing_support::StartSharedService;

// One device of a player: its data folder, the game on it, and the shared cloud service.
class Device {
 public:
  static constexpr int kSearchedSlides = 8;

  Device(const std::filesystem::path& data, const std::string& url) : player(data, url) {}

  UserManager& profile() { return *UserManager::Instance(); }
  engine::HeadlessDriver& driver() { return player.run.driver; }
  engine::Object* Screen(ScreenType type) { return player.sh->ScreenObject(type); }
  AccountDialog& dialog() { return *driver().runtime().scenes().front()->FindAll<AccountDialog>().front(); }

  // Frames, with real time let pass for the cloud, until `done` or `seconds`.
  bool StepUntil(const std::function<bool()>& done, int seconds = 20) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      driver().Step();
    }
    return true;
  }

  // Taps the centred card and solves the level; `wasted` slides back and forth come first.
  void PlayCentredLevel(int wasted = 0) {
    player.TapCentredCard();
    ASSERT_TRUE(Screen(ScreenType::GAME)->activeSelf());
    for (int i = 0; i < wasted; ++i) SlideFirstRow(i % 2 == 0 ? 1 : -1);
    SolveBoard(false);
  }
  // Solves the shown board with slides, after a joker when asked or when challenge play's start
  // cannot be slid into the shape; the next level is built in place.
  void SolveBoard(bool withAJoker) {
    if (withAJoker || player.SolveShownLevel(kSearchedSlides) < 0) {
      const bool solvedBySwap = SwapWithAJoker();
      if (!solvedBySwap) {
        ASSERT_GE(player.SolveShownLevel(kSearchedSlides), 0);
      }
    }
    player.StepUntilInput();
    driver().Step(90);
  }
  // One joker: a swap of two dots of different colours after which the board is still solved in
  // a few slides; true when the swap itself solved it.
  bool SwapWithAJoker() {
    const GameData& level = *player.board->currentGameData;
    std::vector<GridCell> cells;
    std::vector<int> shown;
    for (int r = 1; r <= level.row; ++r)
      for (int c = 1; c <= level.column; ++c) {
        cells.push_back({r, c});
        shown.push_back(player.Dot({r, c})->colorCode);
      }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i] == 0 || shown[j] == 0 || shown[i] == shown[j]) continue;
        std::vector<int> swapped = shown;
        std::swap(swapped[i], swapped[j]);
        const auto slides = testing_support::SolvingSlides(level, swapped, kSearchedSlides);
        if (!slides) continue;
        driver().Tap(player.board->swapButtonSR->transform().position().xy());
        driver().Tap(player.Dot(cells[i])->transform().position().xy());
        driver().Tap(player.Dot(cells[j])->transform().position().xy());
        driver().Step(40);
        return slides->empty();
      }
    ADD_FAILURE() << "no swap leaves the board solvable";
    return false;
  }
  // Back from the game screen to the level screen, and from there home.
  void BackHome() {
    driver().Tap(player.board->backButton->transform().position().xy());
    driver().Step(90);
    player.TapNamed(Screen(ScreenType::LEVEL), "Back Button", 60);
  }

  // The settings screen's Google button, and the account dialog as a player types into it.
  void SignInWithGoogle(const std::string& email, const std::string& password, bool newAccount) {
    player.TapNamed(Screen(ScreenType::HOME), "Settings Button", 60);
    player.TapNamed(Screen(ScreenType::SETTINGS), "Google", 10);
    ASSERT_TRUE(dialog().IsOpen());
    TypeInto("E-mail", email);
    TypeInto("Password", password);
    if (newAccount) {
      // A Chinese name through the input method: its reading first, then the chosen characters.
      player.TapNamed(dialog().window, "Display Name", 2);
      driver().Compose("li");
      driver().Step();
      driver().Compose("li ming");
      driver().Step();
      EXPECT_NE(dialog().fields[AccountDialog::DISPLAY_NAME].value->text.find("li ming"), std::string::npos);
      driver().Type("李明");
      driver().Step();
      EXPECT_EQ(dialog().FieldText(AccountDialog::DISPLAY_NAME), "李明");
    }
    EXPECT_EQ(dialog().fields[AccountDialog::PASSWORD].value->text.find(password), std::string::npos)
        << "the password shows masked";
    player.TapNamed(dialog().window, newAccount ? "Create Account" : "Sign In", 2);
    ASSERT_TRUE(StepUntil([&] { return !dialog().IsOpen() && !profile().socialLoadingObj->activeSelf(); }));
    EXPECT_EQ(profile().GetUserType(), 2);
    player.TapNamed(Screen(ScreenType::SETTINGS), "Back Button", 60);
  }

  // The merge after a sign-in or a start runs on its own worker and reaches the cloud later.
  void Settle() { driver().Step(30); }

  Player player;

  // One step of the board's first row, to the right or back.
  void SlideFirstRow(int direction) {
    const engine::Vector2 from = player.Dot({1, 1})->transform().position().xy();
    const engine::Vector2 next = player.Dot({1, 2})->transform().position().xy();
    const engine::Vector2 to = from + (next - from) * static_cast<float>(direction);
    driver().TouchDown(from);
    driver().Step();
    for (int i = 1; i <= 12; ++i) {
      driver().TouchMove(from + (to - from) * (static_cast<float>(i) / 12));
      driver().Step();
    }
    driver().TouchUp(to);
    driver().Step(20);
  }

 private:
  void TypeInto(const char* field, const std::string& text) {
    player.TapNamed(dialog().window, field, 2);
    driver().Type(text);
    driver().Step();
    EXPECT_EQ(dialog().FieldText(static_cast<AccountDialog::FieldIndex>(dialog().focusedField())), text);
  }
};

}  // namespace lumevard::e2e_testing
