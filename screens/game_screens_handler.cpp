/*
 * Moves the game from one screen to another. ChangeScreen logs the visit, looks up the pair's
 * transition and starts it as a fade or a slide; the routine then switches the two root objects on
 * and off over several frames. Both animators turn the shared input flag off when they start and
 * on when they end, and StopTransitions does that closing work for a routine cut short. The
 * handles in `transitions` tell which routines may still run. Awake has to run before the rest,
 * because it finds the level manager and the settings that later steps use.
 */
#include "screens/game_screens_handler.h"

#include <algorithm>
#include <string>

#include "board/board_grid.h"
#include "board/main_game_manager.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/game_analytics.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"
#include "presentation/stored_settings.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_tint.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

// A plain flag, not a count: the last call decides, however many routines are running. Without an
// input manager nothing happens.
void SetAllowInput(bool allow) {
  if (CustomInputManager* input = CustomInputManager::Instance()) input->allowInput = allow;
}

// A scene without an input manager counts as one with input allowed.
bool InputAllowed() {
  const CustomInputManager* input = CustomInputManager::Instance();
  return !input || input->allowInput;
}

bool Shown(const engine::Object* object) { return object && object->activeInHierarchy(); }

// Null both without a theme handler and while the handler has no theme, so callers need only one
// check.
const ThemeContainer::ThemePreset* CurrentTheme() {
  const ThemeHandler* themes = ThemeHandler::Instance();
  return themes ? themes->currentTheme : nullptr;
}

}  // namespace

// Either component may be missing, so later uses check for null. The scaling at the end also
// stores the screen size, which keeps the first Update from scaling again unless the size has
// changed.
void GameScreensHandler::Awake() {
  levelMan = GetComponent<LevelManager>();
  sm = GetComponent<SettingsManager>();
  if (fadePanel) fadePanel->object().SetActive(false);
  ScreenSizeChanged();
}

// The home screen is the first one shown.
void GameScreensHandler::Start() {
  LogScreenVisit(ScreenName(ScreenType::HOME));
}

void GameScreensHandler::Update() {
  if (engine::Screen::width != preWidth || engine::Screen::height != preHeight) ScreenSizeChanged();
  if (BackKeyOpensExitPopup()) exitPopup->SetActive(true);
}

// True only in the frame the key goes down, with home on show and input allowed, so a running fade
// or slide blocks it. An exit popup already open, or one of the level manager's three popups
// listed here, blocks it too.
bool GameScreensHandler::BackKeyOpensExitPopup() const {
  if (!engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) return false;
  if (!exitPopup || !Shown(ScreenObject(ScreenType::HOME)) || !InputAllowed() || Shown(exitPopup)) return false;
  return !(levelMan && (Shown(levelMan->weeklyGuestPopup) || Shown(levelMan->myLevelsGuestPopup) ||
                        Shown(levelMan->winnerPopup)));
}

void GameScreensHandler::ExitButtonClicked() { engine::Application::Quit(); }

void GameScreensHandler::ScreenSizeChanged() {
  preWidth = engine::Screen::width;
  preHeight = engine::Screen::height;
  const int width = ReferenceViewWidth(engine::Screen::width, engine::Screen::height);
  for (engine::SpriteRenderer* background : backgrounds) {
    // A background without a sprite, or with an empty one, is skipped: the sprite's size is a
    // divisor below.
    if (!background || !background->sprite) continue;
    const engine::Rect& pixels = background->sprite->rect;
    if (pixels.width <= 0 || pixels.height <= 0) continue;
    // A screen shrunk to a narrow view still has its background cover the whole view.
    const engine::Object* screen = background->object().parent();
    const FitToViewWidth* fit = screen ? screen->GetComponent<FitToViewWidth>() : nullptr;
    // The parent's own shrinking is divided out. For a view 473 wide and a sprite 100 wide the
    // scale is 475 / 100 = 4.75; under a parent scaled to 0.5 it becomes 9.5, which is 4.75 again
    // on the screen.
    const float shrink = fit ? fit->ScaleFor(engine::Screen::width, engine::Screen::height) : 1;
    // The view's width is rounded down to the reference pixel: a pixel more on each side.
    background->transform().localScale = {static_cast<float>(width + 2) / pixels.width / shrink,
                                          kReferenceViewHeight / pixels.height / shrink, 1};
  }
}

// Null for a value outside the enum as well as for a screen whose root was not set; callers treat
// both alike.
engine::Object* GameScreensHandler::ScreenObject(ScreenType screen) const {
  return IsScreenType(static_cast<int>(screen)) ? screenObjects[static_cast<std::size_t>(screen)] : nullptr;
}

void GameScreensHandler::SetScreenObject(ScreenType screen, engine::Object* root) {
  if (IsScreenType(static_cast<int>(screen))) screenObjects[static_cast<std::size_t>(screen)] = root;
}

bool GameScreensHandler::IsScreen(const engine::Object* object, ScreenType screen) const {
  // The first test matters: without it a null object would match a screen whose root is not set.
  return object && object == ScreenObject(screen);
}

// `fromScreenType` is taken on the caller's word and is not compared with the screen actually on
// show. It picks the transition and decides whether the board is stopped.
void GameScreensHandler::ChangeScreen(ScreenType fromScreenType, ScreenType toScreenType) {
  if (!IsScreenType(static_cast<int>(toScreenType))) return;
  // Every request counts as a visit, even one that then changes nothing.
  const std::string_view name = ScreenName(toScreenType);
  LogScreenVisit(name);
  // Has to come before StartTransition, or the new routine would be among those stopped.
  if (StopsRunningTransitions(toScreenType)) StopTransitions();
  // Nothing of the level left behind runs on: no clock, no hint on the next screen.
  if (fromScreenType == ScreenType::GAME && toScreenType != ScreenType::GAME)
    if (MainGameManager* board = GetComponent<MainGameManager>()) board->StopWorkingCoroutine();
  StartTransition(ScreenTransitionFor(fromScreenType, toScreenType));
}

// The roots come from the transition's own two screens. A pair that is not animated has kind NONE
// and ends here, leaving both screens as they are.
void GameScreensHandler::StartTransition(const ScreenTransition& transition) {
  if (transition.kind == ScreenTransition::Kind::NONE) return;
  engine::Object* from = ScreenObject(transition.outgoing);
  engine::Object* to = ScreenObject(transition.incoming);
  // Both animators use the two roots without checking them, so a missing one has to end the change
  // here, before input is turned off.
  if (!from || !to) {
    engine::Log::Error("Screens: no screen object for the change from " + std::string(ScreenName(transition.outgoing)) +
                       " to " + std::string(ScreenName(transition.incoming)));
    return;
  }
  // A transition may bring its own fade speed; otherwise the field is used. At 4 the panel takes a
  // quarter of a second to cover the screen and as long to clear it.
  const engine::RoutineHandle handle =
      transition.kind == ScreenTransition::Kind::FADE
          ? StartRoutine(FadeAnimator(from, to, transition.fadeSpeed.value_or(fadeSpeed), transition.poolIndex))
          : StartRoutine(PositionAnimator(from, to, transition.side));
  // Finished handles are dropped at each start, so the list does not grow with the number of
  // changes. The new one is kept only if it is still running.
  std::erase_if(transitions, [this](engine::RoutineHandle h) { return !IsRoutineRunning(h); });
  if (IsRoutineRunning(handle)) transitions.push_back(handle);
}

bool GameScreensHandler::IsTransitionRunning() const {
  // The list may still hold finished handles, so its being non-empty proves nothing; each handle
  // is asked.
  return std::any_of(transitions.begin(), transitions.end(), [this](engine::RoutineHandle h) { return IsRoutineRunning(h); });
}

void GameScreensHandler::StopTransitions() {
  bool stoppedOne = false;
  for (const engine::RoutineHandle handle : transitions) {
    if (!IsRoutineRunning(handle)) continue;
    StopRoutine(handle);
    stoppedOne = true;
  }
  transitions.clear();
  // With nothing stopped, the panel and the input flag are left alone, since they may be in use by
  // someone else: the board fades this same panel for its own return.
  if (!stoppedOne) return;
  if (fadePanel) fadePanel->object().SetActive(false);
  SetAllowInput(true);
}

// Covers the screen with the panel, swaps the roots behind it and uncovers again. At 60 frames a
// second and speed 4 each frame adds about 0.067 to the timer, so each half takes some 15 frames.
// The lambda's references stay valid across the waits because the locals live in the routine's own
// frame.
engine::Routine GameScreensHandler::FadeAnimator(engine::Object* from, engine::Object* to, float _fadeSpeed,
                                                 int poolIndex) {
  SetAllowInput(false);
  // A slide leaves its outgoing screen standing beside the view, so a screen that returns by a
  // fade must first be put back in the middle.
  to->transform().SetPosition({0, 0, 0});
  float timer = 0;
  // Black when the theme gives no colour. It is read once, so a theme change during the fade does
  // not alter it.
  const engine::Color color = PoolColor(CurrentTheme(), poolIndex).value_or(engine::Color{0, 0, 0, 1});
  auto showAlpha = [&](float alpha) {
    if (fadePanel) fadePanel->color = color.WithAlpha(alpha);
  };
  // Made transparent before its object is shown, or the panel would appear with the alpha it had
  // last.
  showAlpha(0);
  if (fadePanel) fadePanel->object().SetActive(true);

  // The wait follows the drawing, so the full panel at alpha 1 gets a frame of its own before the
  // swap below.
  while (timer < 1) {
    timer = engine::mathf::Clamp01(timer + engine::Time::deltaTime * _fadeSpeed);
    showAlpha(timer);
    co_await engine::NextFrame{};
  }

  // Behind the full panel.
  const bool toAList = IsScreen(to, ScreenType::LEVEL) || IsScreen(to, ScreenType::EXPLORE) ||
                       IsScreen(to, ScreenType::MY_LEVELS) || IsScreen(to, ScreenType::FAVORITES);
  if (IsScreen(from, ScreenType::GAME) && toAList) {
    // The interstitial this point could make due is never shown: the game shows none.
    if (UserManager* profile = UserManager::Instance()) profile->AddLevelOpenPoint();
  }
  if (IsScreen(from, ScreenType::GAME) && IsScreen(to, ScreenType::MY_LEVELS) && levelMan)
    levelMan->UpdateMyLevelsScrollContent();
  if (IsScreen(from, ScreenType::GAME) && IsScreen(to, ScreenType::EXPLORE) && levelMan)
    levelMan->ScheduleExploreAddToFavoritesMiniPopup();
  from->SetActive(false);
  to->SetActive(true);
  ApplySnowRule(to);

  // Starts from the 1 the first loop ended on and runs back to exactly 0, thanks to the clamp.
  while (timer > 0) {
    timer = engine::mathf::Clamp01(timer - engine::Time::deltaTime * _fadeSpeed);
    showAlpha(timer);
    co_await engine::NextFrame{};
  }

  if (fadePanel) fadePanel->object().SetActive(false);
  // Input returns before the arrival step, so whatever that step does to the input flag is not
  // overwritten here.
  SetAllowInput(true);
  ArriveByFade(to);
}

// Reached only by a fade that ran to its end; one that was stopped skips it. On the weekly screen
// a clock that is not ticking is taken as time having run out.
void GameScreensHandler::ArriveByFade(const engine::Object* incoming) {
  if (!levelMan) return;
  if (IsScreen(incoming, ScreenType::HOME)) levelMan->ShowWinnerPopup();
  if (IsScreen(incoming, ScreenType::WEEKLY_LEVEL) && !levelMan->isTimeTicking) levelMan->TimeIsUp();
}

// Slides the incoming screen in from one side while pushing the outgoing one out at the other. At
// speed 2 it lasts about half a second.
engine::Routine GameScreensHandler::PositionAnimator(engine::Object* from, engine::Object* to,
                                                     AnimStartPos animStartPos) {
  SetAllowInput(false);
  // Taken once: a change of the screen's width during the slide does not change its distances.
  const float width = static_cast<float>(ReferenceViewWidth(engine::Screen::width, engine::Screen::height)) * 0.01f;
  // A hundred reference pixels make one unit, so a view 473 wide gives a distance of 4.73.
  const float height = kReferenceViewHeight * 0.01f;
  // Only the axis of the chosen side is replaced. The others start from the incoming screen's
  // present position, and the slide brings them to 0.
  const engine::Vector3 current = to->transform().position();
  engine::Vector3 start = current;
  switch (animStartPos) {
    case AnimStartPos::LEFT: start.x = -width; break;
    case AnimStartPos::RIGTH: start.x = width; break;
    case AnimStartPos::UP: start.y = height; break;
    case AnimStartPos::DOWN: start.y = -height; break;
  }
  // Placed before it is activated, so it is not seen for a frame where it stood before.
  to->transform().SetPosition(start);
  to->SetActive(true);
  ApplySnowRule(to);
  const engine::Vector3 origin{0, 0, 0};
  // The mirror of the start keeps the two screens one view apart: with a start at x 4.73 and half
  // the movement done, the outgoing one is at -2.365 and the incoming one at 2.365.
  const engine::Vector3 away{-start.x, -start.y, -start.z};
  float timer = 0;

  while (timer < 1) {
    timer = engine::mathf::Clamp01(timer + engine::Time::smoothDeltaTime * positionSpeed);
    const float eased = positionEasing.Evaluate(timer);
    from->transform().SetPosition(engine::mathf::Lerp(origin, away, eased));
    to->transform().SetPosition(engine::mathf::Lerp(start, origin, eased));
    co_await engine::NextFrame{};
  }

  // The outgoing screen is switched off where it ended, beside the view; whichever animator shows
  // it next sets its position anew.
  from->SetActive(false);
  SetAllowInput(true);
  if (IsScreen(to, ScreenType::HOME) && levelMan) levelMan->ShowWinnerPopup();
  if (IsScreen(from, ScreenType::HOME) && IsScreen(to, ScreenType::LEVEL)) AskPlaymodeQuestion();
}

// The snow of theme "TH008" falls everywhere but on the board and in the editor.
void GameScreensHandler::ApplySnowRule(const engine::Object* incoming) const {
  const ThemeContainer::ThemePreset* theme = CurrentTheme();
  // Under another theme the snow object is left as it is, not switched off.
  if (!theme || theme->themeId != ThemeHandler::kSnowThemeId || !levelMan || !levelMan->snow) return;
  levelMan->snow->SetActive(!IsScreen(incoming, ScreenType::GAME) && !IsScreen(incoming, ScreenType::LEVEL_EDITOR));
}

// Asked once, in soft play, when the shown pack's progress has reached the ask factor.
void GameScreensHandler::AskPlaymodeQuestion() {
  UserManager* profile = UserManager::Instance();
  if (!profile || profile->isPlaymodeAsked || !sm || sm->playmode != 0) return;
  // Without a level manager the linear progress is the one compared. With an ask factor of 10, an
  // unlocked index of 9 asks nothing and 10 asks.
  const bool linear = !levelMan || levelMan->IsLinearPackShown();
  const int unlocked = linear ? profile->GetLinearUnlockedIndex() : profile->GetDiagonalUnlockedIndex();
  if (unlocked < profile->GetPlaymodeAskFactor()) return;
  if (playmodePopup) playmodePopup->SetActive(true);
  // The flag prevents a second question in this run; the stored value, saved at once, keeps the
  // answer to "already asked" beyond it.
  profile->isPlaymodeAsked = true;
  engine::Prefs::SetInt(kPlaymodeAskedKey, 1);
  engine::Prefs::Save();
}

void GameScreensHandler::GameTypeSelected(int orientation) {
  if (!levelMan) return;
  const UserManager* profile = UserManager::Instance();
  switch (orientation) {
    case 0:
    case 1:
      // Each of the two packs has its own tutorial, which takes the place of the sound and the
      // screen change while it is not done. Without a profile the tutorial is skipped.
      if (profile && !profile->IsTutorialDone(orientation == 0)) {
        levelMan->TutorialSelected(orientation);
        return;
      }
      if (sm) sm->PlaySFX(SoundEffect::BOARD_TYPE_CHOSEN);
      // The pack is chosen before the change starts, because the end of a slide from home to the
      // levels asks which pack is shown.
      levelMan->LevelTypeSelected(orientation);
      ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
      return;
    // These three only hand over to the level manager; no screen change is started here.
    case 2: levelMan->WeeklyChallengeButtonClicked(false); return;
    case 3: levelMan->MyLevelsButtonClicked(); return;
    case 4: levelMan->ExploreButtonClicked(); return;
    default: engine::Log::Warning("Screens: there is no game mode " + std::to_string(orientation)); return;
  }
}

}  // namespace lumevard
