/*
 * Adds the controls for edited boards to the game screen: back buttons, a start layout button set,
 * a test button set, popups and help pages. BuildEditedLevelBoards makes a short-lived
 * EditedLevelBoards and calls Build, which runs the steps in order. Pointers to the finished parts
 * go into MainGameManager, whose methods also receive the clicks. Bars and side-anchored parts are
 * registered with the screen's BarLayout, which therefore has to exist first. The back buttons,
 * both button sets and the publish hint are left inactive, for other code to show.
 */
#include <string>
#include <utility>

#include "board/bar_layout.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// The game screen's bars, in reference pixels: the same places as the board's own buttons.
constexpr float kBarY = 442;
constexpr float kBarEdge = 70;
constexpr int kButton = 84;
constexpr int kGlyph = 36;
// Centre to centre: buttons 84 wide leave a gap of 20 between neighbours.
constexpr float kButtonPitch = 104;
constexpr int kBarOrder = LAYER_SCREEN + 2;
constexpr int kHintWidth = 190;
constexpr int kHintHeight = 92;
constexpr int kHintRadius = 30;
constexpr int kHintFontSize = 24;
// Measured from the publish button's centre: the hint's lower edge is at 110 - 46 = 64, which
// clears the button's top at 42.
constexpr float kHintRise = 110;
constexpr float kHintBob = 10;
constexpr int kPopupWidth = 440;
constexpr int kPopupHeight = 300;
constexpr float kPopupTextY = 40;
constexpr float kPopupButtonY = -80;
constexpr int kPopupButtonWidth = 150;
constexpr int kHelpHeight = 540;
constexpr int kHelpFontSize = 20;

constexpr const char* kQuestionGlyph = "\uf128";
constexpr const char* kShuffleGlyph = "\uf074";
constexpr const char* kRewindGlyph = "\uf0e2";
constexpr const char* kRestartGlyph = "\uf01e";
constexpr const char* kFastForwardGlyph = "\uf050";
constexpr const char* kPublishGlyph = "\uf0ee";

using Operation = void (MainGameManager::*)();

// Lives only for one Build call. The click bindings written here hold the board, not this object,
// so they stay usable after it is gone.
class EditedLevelBoards {
 public:
  EditedLevelBoards(MainGameManager& board, engine::Object& screen)
      : board_(board), screen_(screen), layout_(screen.GetComponent<BarLayout>()) {}

  void Build() {
    engine::Object* topBar = screen_.FindChild("Top Bar");
    // Bar and AtSide use layout_ without a check, so this test has to come before the first
    // button. When it fails nothing is built and the board's pointers keep their earlier values.
    if (!topBar || !layout_) return;
    // Both back buttons get the same place, 70 from the left side, so they would cover each other
    // if shown together. They differ only in the board method they call.
    board_.startLayoutBackButton =
        AtSide(Button(*topBar, "Start Layout Back Button", IconGlyph::CHEVRON_LEFT, &MainGameManager::StartLayoutBackButtonClicked),
               kBarEdge, false);
    board_.levelEditorBackButton =
        AtSide(Button(*topBar, "Level Editor Back Button", IconGlyph::CHEVRON_LEFT, &MainGameManager::LevelEditorBackButtonClicked),
               kBarEdge, false);
    for (engine::Object* back : {board_.startLayoutBackButton, board_.levelEditorBackButton}) back->SetActive(false);
    BuildStartLayoutButtons();
    BuildTestButtons();
    BuildPopups();
    BuildHelp();
  }

 private:
  // A part of the container that stands where a bar stands, scaled with the bars.
  engine::Object* Bar(engine::Object& container, std::string name, float y) {
    // The layout keeps the transform's address, so the bar must live as long as the layout uses
    // its list.
    engine::Object* bar = PlaceChild(container, std::move(name), 0, y);
    layout_->scaled.push_back(&bar->transform());
    return bar;
  }
  engine::Object* AtSide(engine::Object* part, float fromSide, bool right) {
    // Button creates its part at x 0; this entry gives the layout the distance and the side to
    // place it by. Returning the part lets the call wrap Button directly.
    layout_->sidePlaces.push_back({&part->transform(), fromSide, right});
    return part;
  }
  engine::Object* Button(engine::Object& bar, std::string name, const char* glyph, Operation operation) {
    auto* button = MakeButton<SimpleButtonHandler>(bar, std::move(name), 0, 0, kButton, kButton, TIER_SECONDARY, kBarOrder);
    AddButtonLabel(button->object(), glyph, false, 0, 0, kGlyph, TIER_ICON, kBarOrder + 2);
    // The event component is used unchecked: MakeButton has to have put it on the button's object.
    button->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&board_, operation);
    return &button->object();
  }
  // The buttons of a bottom bar from its left side, the last at its right side.
  void BottomRow(std::initializer_list<engine::Object*> buttons) {
    float fromSide = kBarEdge;
    const std::size_t count = buttons.size();
    std::size_t i = 0;
    for (engine::Object* button : buttons) {
      const bool last = ++i == count;
      // Four buttons stand at 70, 174 and 278 from the left, and the last at 70 from the right. A
      // single button counts as the last and goes to the right; an empty list places nothing.
      AtSide(button, last ? kBarEdge : fromSide, last);
      fromSide += kButtonPitch;
    }
  }
  // The swap button of an edited board: swaps cost nothing there.
  engine::Object* SwapButton(engine::Object& bar, std::string name, engine::SpriteRenderer*& face) {
    engine::Object* swap = Button(bar, std::move(name), IconGlyph::EXCHANGE, &MainGameManager::SwapButtonClicked);
    // The caller passes one of the board's own pointers by reference, so each edited board mode
    // gets its own swap face stored.
    face = swap->GetComponent<engine::SpriteRenderer>();
    return swap;
  }

  void BuildStartLayoutButtons() {
    engine::Object* container = PlaceChild(screen_, "Start Layout Buttons", 0, 0);
    // The container hangs under the screen with its own top and bottom bars, so one SetActive on
    // it switches the whole set, help button included.
    board_.startLayoutContainer = container;
    engine::Object* top = Bar(*container, "Top", kBarY);
    AtSide(Button(*top, "Start Layout Help Button", kQuestionGlyph, &MainGameManager::StartLayoutHelpButtonClicked),
           kBarEdge, true);
    engine::Object* bottom = Bar(*container, "Bottom", -kBarY);
    // A braced list is evaluated from left to right, so the buttons are also created in the order
    // in which they stand in the row.
    BottomRow({Button(*bottom, "Shuffle Button", kShuffleGlyph, &MainGameManager::StartLayoutShuffleButtonClicked),
                        Button(*bottom, "Reset Button", kRewindGlyph, &MainGameManager::StartLayoutReset),
                        SwapButton(*bottom, "Start Layout Swap Button", board_.swapButtonStartLayoutSR),
                        Button(*bottom, "Start Layout Next Button", IconGlyph::ARROW_RIGHT,
                               &MainGameManager::StartLayoutNextButtonClicked)});
    container->SetActive(false);
  }

  void BuildTestButtons() {
    engine::Object* container = PlaceChild(screen_, "Test Buttons", 0, 0);
    board_.levelEditorTestContainer = container;
    engine::Object* top = Bar(*container, "Top", kBarY);
    AtSide(Button(*top, "Test Help Button", kQuestionGlyph, &MainGameManager::LevelEditorTestHelpClicked), kBarEdge, true);
    engine::Object* bottom = Bar(*container, "Bottom", -kBarY);
    // Made ahead of the row because the hint below becomes its child; passing it last still puts
    // it at the right side.
    engine::Object* publish = Button(*bottom, "Publish Button", kPublishGlyph, &MainGameManager::ShowPublishPopup);
    BottomRow({Button(*bottom, "Test Restart Button", kRestartGlyph, &MainGameManager::LevelEditorTestRestartClicked),
                        Button(*bottom, "Final Form Button", kFastForwardGlyph, &MainGameManager::LevelEditorSetToFinalForm),
                        SwapButton(*bottom, "Test Swap Button", board_.swapButtonLevelEditorTestSR), publish});

    // The publish hint over the publish button, after a solved test: its text is its first child.
    engine::Object* hint = PlaceChild(*publish, "Publish Hint", -kHintWidth / 2.f + kButton / 2.f, kHintRise, -0.02f);
    // The hint's x is -190 / 2 + 84 / 2 = -53, so its right edge is at -53 + 95 = 42, level with
    // the button's right edge. It grows to the left, away from the screen's side.
    AddSprite(*hint, engine::TextureFactory::RoundedRect(kHintWidth, kHintHeight, kHintRadius), LAYER_POPUP);
    TintFromTheme(*hint, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
    engine::Object* text = PlaceChild(*hint, "Text", 0, 0);
    AddText(*text, {}, kHintFontSize, LAYER_POPUP + 1)->lineSpacing = 1.1f;
    Localize(*text, "readyToPublish");
    TintFromTheme(*text, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
    auto* animator = hint->AddComponent<SwapMiniPopupAnimator>();
    // Read after PlaceChild has set the position, so the movement starts from the hint's resting
    // place. The end lies 10 reference pixels higher, converted because local positions are in
    // world units.
    animator->fromPos = hint->transform().localPosition;
    animator->toPos = animator->fromPos + engine::Vector3{0, kHintBob * kReferencePixel, 0};
    board_.publishMiniPopup = animator;
    hint->SetActive(false);
    container->SetActive(false);
  }

  engine::Object* EditorPopup(std::string name, std::string textId) {
    // A later push may move the vector's elements, so a reference to a Popup holds only until the
    // next EditorPopup call. The returned root is a plain pointer and is not affected.
    popups_.push_back(BuildFittedPopup(screen_, std::move(name), std::move(textId), kPopupWidth, kPopupHeight, kPopupTextY));
    return popups_.back().root;
  }
  // A button of the popup made last; every button of these popups closes its popup first.
  CustomButtonEvent* PopupButton(float x, const char* glyph, bool primary) {
    // Works on popups_.back(), so an EditorPopup call must come first, and a popup's buttons must
    // be added before the next popup is made.
    return AddClosingButton(popups_.back(), primary ? "OK Button" : "Cancel Button", x, kPopupButtonY, kPopupButtonWidth,
                            primary ? TIER_PRIMARY : TIER_POPUP, glyph, primary ? TIER_LABEL : TIER_ICON);
  }

  void BuildPopups() {
    // 150 / 2 + 12 = 87: two buttons at -87 and 87 leave 24 between them, and their outer edges at
    // 162 stay within the popup's half width of 220.
    const float side = kPopupButtonWidth / 2.f + 12;
    // The popups are appended in the order shuffle first, publish, published, failed. Code that
    // picks one by index depends on that order, so a new popup belongs at the end.
    board_.levelEditorWarningPopups.push_back(EditorPopup("Shuffle First Popup", "popupEditor8"));
    PopupButton(0, IconGlyph::CHECK, true);

    board_.levelEditorWarningPopups.push_back(EditorPopup("Publish Popup", "popupEditor1"));
    PopupButton(side, IconGlyph::CHECK, true)->onPointerClick.Bind(&board_, &MainGameManager::PublishButtonClicked);
    // Gets no handler of the board: cancelling only closes the popup.
    PopupButton(-side, IconGlyph::TIMES, false);

    board_.levelEditorWarningPopups.push_back(EditorPopup("Published Popup", "popupEditor5"));
    PopupButton(0, IconGlyph::CHECK, true)->onPointerClick.Bind(&board_, &MainGameManager::PublishCompletedPopupOkClicked);

    // The failure popup stays while a retry is asked: its answer closes or keeps it.
    board_.levelEditorWarningPopups.push_back(EditorPopup("Publish Failed Popup", "popupEditor10"));
    const Popup& failed = popups_.back();
    // Uses AddPopupButton instead of PopupButton, which would close the popup on the press.
    CustomButtonEvent* retry = AddPopupButton(failed, "Retry Button", side, kPopupButtonY, kPopupButtonWidth, TIER_PRIMARY,
                                              kRestartGlyph, false, TIER_LABEL);
    // Both answers go to one handler, told apart by the bound number: 1 for retry, 0 for back.
    retry->onPointerClick.Bind(&board_, &MainGameManager::PublishFailedPopupButtonClicked, 1);
    CustomButtonEvent* back = PopupButton(-side, IconGlyph::CHEVRON_LEFT, false);
    back->onPointerClick.Bind(&board_, &MainGameManager::PublishFailedPopupButtonClicked, 0);
  }

  // The start layout's help for each kind of board: how to arrange, shuffle and reset.
  void BuildHelp() {
    // Both pages share these texts and sizes; only the object's name and the id after it differ.
    const std::vector<const char*> texts = {"help5", "help12", "help13"};
    board_.startLayoutLinearTutorial =
        BuildHelpPage(screen_, "Start Layout Linear Help", "help3", texts, kPopupWidth + 40, kHelpHeight, 180, 80, 90, kHelpFontSize);
    board_.startLayoutDiagonalTutorial =
        BuildHelpPage(screen_, "Start Layout Diagonal Help", "help2", texts, kPopupWidth + 40, kHelpHeight, 180, 80, 90, kHelpFontSize);
  }

  MainGameManager& board_;
  engine::Object& screen_;
  BarLayout* layout_;
  std::vector<Popup> popups_;
};

}  // namespace

void BuildEditedLevelBoards(GameScreensHandler& sh) {
  // The board manager is looked up on the switcher's own object. Without it, or without a
  // registered game screen, nothing is added.
  MainGameManager* board = sh.GetComponent<MainGameManager>();
  engine::Object* screen = sh.ScreenObject(ScreenType::GAME);
  if (board && screen) EditedLevelBoards(*board, *screen).Build();
}

}  // namespace lumevard
