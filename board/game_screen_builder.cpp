#include "board/game_screen_builder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/bar_layout.h"
#include "board/board_frame_builder.h"
#include "board/game_screen_parts.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "board/tutorial_builder.h"
#include "engine/collider.h"
#include "engine/font.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/fade_group_animator.h"
#include "presentation/icon_glyphs.h"
#include "presentation/position_animator.h"
#include "presentation/rewarded_ad_button_handler.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "presentation/settings_manager.h"
#include "presentation/simple_button_handler_custom.h"
#include "presentation/simple_button_handler_custom2.h"
#include "presentation/builder_parts.h"
#include "presentation/theme_presets.h"
#include "presentation/theme_updater_custom.h"

namespace lumevard {

namespace {

// Layout in reference pixels (0.01 world units) on a view 1024 high; x of the bars from the
// view's edges. The board itself is laid out by the manager for every level.
constexpr float kUnit = kReferencePixel;
constexpr float kViewHeight = 1024;
constexpr float kDesignWidth = 576;  // the bars' width at 9:16; narrower views shrink them
constexpr float kBarY = 442;         // the bars' centres from the view's middle
constexpr float kBarEdge = 70;       // a round button's centre from the view's side
constexpr int kButtonSize = 84;
constexpr int kIconFontSize = 38;
constexpr int kLevelFontSize = 46;
// The week's clock takes the moves' place, so that place leaves room for the wider clock before
// the gift button.
constexpr float kPanelsEdge = 14;   // the clock panel's outer side from the view's side
constexpr float kPanelGap = 8;
constexpr int kPanelHeight = 76;
constexpr int kPanelRadius = 38;
constexpr int kTimePanelWidth = 192;
constexpr int kMovePanelWidth = 132;
constexpr int kDigitFontSize = 34;
constexpr int kPanelIconFontSize = 28;
constexpr float kDigitPitch = 21;
constexpr float kSeparatorPitch = 13;
constexpr int kHintWidth = 190;
constexpr int kHintHeight = 92;
constexpr int kHintRadius = 30;
constexpr int kHintFontSize = 26;
constexpr float kHintBob = 10;
constexpr float kHintRise = 110;  // above the joker button
constexpr int kBadgeSize = 40;
constexpr float kBadgeOffset = 30;
constexpr int kGiftSize = 72;
constexpr float kGiftFromJoker = 86;  // the gift button's centre left of the joker button's
constexpr int kPlusSize = 36;
constexpr int kPlusTouch = 52;
constexpr int kBackdropTexture = 16;   // a small square stretched over any screen
constexpr float kBackdropStretch = 4096.f / kBackdropTexture;
constexpr int kPopupCardWidth = 440;
constexpr int kPopupCardHeight = 400;
constexpr int kPopupCardRadius = 36;
constexpr float kPopupTitleY = 95;
constexpr float kPopupIconY = 20;
constexpr float kRewardRowY = -110;
constexpr int kRewardRowWidth = 320;
constexpr int kRewardRowHeight = 84;
constexpr float kPopupCloseX = 182;
constexpr float kPopupCloseY = 162;
constexpr int kPopupCloseTouch = 80;
constexpr int kPopupTitleSize = 30;
constexpr int kPopupCloseSize = 34;
constexpr int kPopupIconSize = 64;
constexpr float kPopupFadeSpeed = 4;  // a quarter of a second in or out
constexpr float kPopupRise = 60;       // how far below its place the card comes in from
constexpr float kPopupNearer = -1;     // world units: the popup's touch areas come before the board's
constexpr float kStepNearer = -0.1f;   // the card before the backdrop, its buttons before the card
constexpr int kMaskSpriteSize = 10;   // 0.1 world units: the manager scales it to the board
constexpr int kFadeSpriteSize = 10;
constexpr float kFadeCover = 40;      // world units: the fade covers any view

// Draw order of the screen's layers.
constexpr int kBackgroundOrder = -10;
constexpr int kOutsidePanelsOrder = 5;
constexpr int kFrameOrder = 6;
constexpr int kBarOrder = 10;
constexpr int kPopupOrder = 20;
constexpr int kFadeOrder = 30;

// Icon glyphs of the icon font.
constexpr const char* kBackIcon = "\uf053";
constexpr const char* kRestartIcon = "\uf01e";
constexpr const char* kCrownIcon = "\uf091";
constexpr const char* kClockIcon = "\uf017";
constexpr const char* kMovesIcon = "\uf047";

engine::TextMesh* Text(engine::Object& on, std::string text, int fontSize, int order, bool icon = false) {
  engine::TextMesh* mesh = AddText(on, std::move(text), fontSize, order);
  if (icon) mesh->font = engine::Font::Find(engine::Font::kIconFamily);
  return mesh;
}

// Builds the screen and keeps the themed widgets for the manager's groups.
class GameScreen {
 public:
  GameScreen(engine::Scene& scene, MainGameManager& board, int viewWidth)
      : board_(board),
        viewWidth_(std::max(viewWidth, 1)),
        halfWidth_(static_cast<float>(viewWidth_) / 2),
        barScale_(std::min(1.f, static_cast<float>(std::max(viewWidth, 1)) / kDesignWidth)),
        root_(scene.CreateObject("Game Screen")),
        layout_(root_->AddComponent<BarLayout>()) {
    layout_->designWidth = kDesignWidth;
  }

  engine::Object* Build() {
    BuildBoard();
    BuildTopBar();
    BuildBottomBar();
    BuildTutorial(*root_, board_, group_, {-kBarY, barScale_, FromSide(kBarEdge, true)}, viewWidth_);
    BuildJokerPopup();
    BuildFadePanel();
    SetCurvesAndMaterials();
    board_.gameFieldGroup = std::move(group_);
    board_.jokerPopupGroup = std::move(popupGroup_);
    return root_;
  }

 private:
  void Tinted(engine::Object& on, RendererTypeForTheme type, int poolEntry) { TintWithLevel(group_, on, type, poolEntry); }

  void BuildBoard() {
    engine::Object* area = PlaceChild(*root_, "Board", 0, 0);
    board_.gameplayBackground = AddSprite(*PlaceChild(*area, "Background", 0, 0), nullptr, kBackgroundOrder);
    board_.gameplayBackground->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
    board_.spriteMask = PlaceChild(*area, "Board Mask", 0, 0)->AddComponent<engine::SpriteMask>();
    board_.spriteMask->sprite = engine::TextureFactory::Square(kMaskSpriteSize);
    board_.silhouetteContainer = PlaceChild(*area, "Silhouette", 0, 0);
    board_.circleContainer = PlaceChild(*area, "Circles", 0, 0);
    board_.tempContainer = PlaceChild(*area, "Held Line", 0, 0);

    BuildBoardFrame(*area, board_, kFrameOrder, kOutsidePanelsOrder);
  }

  // A round button with an icon, coloured by the level's theme.
  engine::Object* Button(engine::Object& bar, std::string name, float x, const char* icon) {
    engine::Object* button = PlaceChild(bar, std::move(name), x, 0);
    AddSprite(*button, engine::TextureFactory::Circle(kButtonSize), kBarOrder);
    Touchable(*button, kButtonSize, kButtonSize);
    engine::Object* glyph = PlaceChild(*button, "Icon", 0, 0);
    Text(*glyph, icon, kIconFontSize, kBarOrder + 1, true);
    auto* events = button->AddComponent<CustomButtonEvent>();
    AddButtonFace(group_, *events, *button, TIER_SECONDARY);
    AddButtonInk(group_, *events, *glyph, TIER_ICON);
    return button;
  }

  // A way back through the board's own handler; without one the screens give the button its
  // change of screen.
  engine::Object* BackButton(engine::Object& bar, std::string name, float x, void (MainGameManager::*handler)()) {
    engine::Object* button = Button(bar, std::move(name), x, kBackIcon);
    if (handler) button->GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&board_, handler);
    return button;
  }

  engine::Object* Bar(std::string name, float y) {
    engine::Object* bar = PlaceChild(*root_, std::move(name), 0, y);
    bar->transform().localScale = {barScale_, barScale_, 1};
    layout_->scaled.push_back(&bar->transform());
    return bar;
  }

  // Keeps a part of a bar `fromEdge` in from a side, whatever the window's width.
  engine::Object* AtSide(engine::Object* part, float fromEdge, bool right) {
    layout_->sidePlaces.push_back({&part->transform(), fromEdge, right});
    return part;
  }

  // x of a point `fromEdge` in from the left (negative) or right side, in the bar's own units.
  float FromSide(float fromEdge, bool right) const {
    const float x = halfWidth_ / barScale_ - fromEdge;
    return right ? x : -x;
  }

  void BuildTopBar() {
    engine::Object* bar = Bar("Top Bar", kBarY);
    const float left = FromSide(kBarEdge, false), right = FromSide(kBarEdge, true);
    // Every kind of level has its own way back; they share one place.
    board_.backButton = AtSide(BackButton(*bar, "Back Button", left, &MainGameManager::BackButtonClicked), kBarEdge, false);
    board_.weeklybackButton =
        AtSide(BackButton(*bar, "Weekly Back Button", left, &MainGameManager::WeeklyBackButtonClicked), kBarEdge, false);
    board_.exploreBackButton = AtSide(BackButton(*bar, "Explore Back Button", left, nullptr), kBarEdge, false);
    board_.favoriteBackButton = AtSide(BackButton(*bar, "Favorite Back Button", left, nullptr), kBarEdge, false);
    board_.restartButton = AtSide(Button(*bar, "Restart Button", right, kRestartIcon), kBarEdge, true);
    board_.restartButton->GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&board_,
                                                                                 &MainGameManager::RestartButtonClicked);

    engine::Object* number = PlaceChild(*bar, "Level Number", 0, 0);
    board_.gameLevelText = Text(*number, "", kLevelFontSize, kBarOrder, false);
    board_.gameLevelText->fontStyle = engine::FontStyle::BOLD;
    Tinted(*number, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
    engine::Object* crown = PlaceChild(*bar, "Crown", 0, 0);
    Text(*crown, kCrownIcon, kLevelFontSize, kBarOrder, true);
    Tinted(*crown, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
    board_.crownIconObj = crown;
  }

  engine::Object* Panel(engine::Object& holder, std::string name, float x, int width, const char* icon, float iconX) {
    engine::Object* panel = PlaceChild(holder, std::move(name), x, 0);
    AddSprite(*panel, engine::TextureFactory::RoundedRect(width, kPanelHeight, kPanelRadius), kBarOrder);
    Tinted(*panel, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
    engine::Object* glyph = PlaceChild(*panel, "Icon", iconX, 0);
    Text(*glyph, icon, kPanelIconFontSize, kBarOrder + 1, true);
    Tinted(*glyph, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
    return panel;
  }

  engine::TextMesh* PanelText(engine::Object& panel, std::string name, float x, std::string text) {
    engine::Object* holder = PlaceChild(panel, std::move(name), x, 0);
    engine::TextMesh* mesh = Text(*holder, std::move(text), kDigitFontSize, kBarOrder + 1);
    mesh->fontStyle = engine::FontStyle::BOLD;
    Tinted(*holder, RendererTypeForTheme::TEXT_MESH, POOL_CARD_TEXT);
    return mesh;
  }

  void BuildBottomBar() {
    engine::Object* bar = Bar("Bottom Bar", -kBarY);
    // The panels move as one, so the places the board keeps for them stay true.
    const float panelsFromSide = kPanelsEdge + kTimePanelWidth / 2.f;
    engine::Object* panels =
        AtSide(PlaceChild(*bar, "Time And Moves", FromSide(panelsFromSide, false), 0), panelsFromSide, false);
    board_.timeAndMoveParent = panels;
    const float timeX = 0;
    const float moveX = timeX + (kTimePanelWidth + kMovePanelWidth) / 2.f + kPanelGap;

    // The clock: minutes, seconds and tenths in five texts of their own, so the digits stand still.
    engine::Object* time = Panel(*panels, "Time Panel", timeX, kTimePanelWidth, kClockIcon, -72);
    float x = -44;
    const char* parts[] = {"m", "m", ":", "s", "s", ".", "d"};
    std::vector<engine::TextMesh*> digits;
    for (const char* part : parts) {
      const bool separator = part[0] == ':' || part[0] == '.';
      const float width = separator ? kSeparatorPitch : kDigitPitch;
      engine::TextMesh* mesh = PanelText(*time, separator ? "Separator" : "Digit", x + width / 2, separator ? part : "0");
      if (!separator) digits.push_back(mesh);
      if (part[0] == ':') board_.timerText = mesh;
      x += width;
    }
    board_.timerTextsArray.assign(digits.rbegin(), digits.rend());  // tenths first

    engine::Object* moves = Panel(*panels, "Move Panel", moveX, kMovePanelWidth, kMovesIcon, -36);
    board_.movesText = PanelText(*moves, "Moves", 18, "0");

    // The joker button with the player's jokers; its extensions are the count badge.
    const float jokerX = FromSide(kBarEdge, true);
    engine::Object* joker = AtSide(Button(*bar, "Joker Button", jokerX, IconGlyph::EXCHANGE), kBarEdge, true);
    joker->GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&board_, &MainGameManager::SwapButtonClicked);
    board_.swapButtonSR = joker->GetComponent<engine::SpriteRenderer>();
    board_.swapButtonSprites = {engine::TextureFactory::Circle(kButtonSize),
                                engine::TextureFactory::Ring(kButtonSize, 8)};
    engine::Object* badge = PlaceChild(*joker, "Joker Count", kBadgeOffset, kBadgeOffset);
    AddSprite(*badge, engine::TextureFactory::Circle(kBadgeSize), kBarOrder + 2);
    Tinted(*badge, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    engine::Object* count = PlaceChild(*badge, "Amount", 0, 0);
    board_.jokerAmountText = Text(*count, "0", 24, kBarOrder + 3);
    board_.jokerAmountText->fontStyle = engine::FontStyle::BOLD;
    Tinted(*count, RendererTypeForTheme::TEXT_MESH, POOL_CARD);
    // The plus button opens the joker popup whatever the count.
    engine::Object* plus = PlaceChild(*badge, "Plus Button", -2 * kBadgeOffset, 0, kStepNearer);
    AddSprite(*plus, engine::TextureFactory::Circle(kPlusSize), kBarOrder + 2);
    Tinted(*plus, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    engine::Object* plusGlyph = PlaceChild(*plus, "Icon", 0, 0);
    Text(*plusGlyph, IconGlyph::PLUS, kPanelIconFontSize * 2 / 3, kBarOrder + 3, true);
    Tinted(*plusGlyph, RendererTypeForTheme::TEXT_MESH, POOL_CARD);
    Touchable(*plus, kPlusTouch, kPlusTouch);
    plusButton_ = plus->AddComponent<CustomButtonEvent>();
    plusButton_->onPointerClick.Bind(&board_, &MainGameManager::PlusButtonClicked);
    board_.jokerButtonExtentions = badge;
    BuildGiftButton(*badge, -kGiftFromJoker - kBadgeOffset, -kBadgeOffset);

    // The joker hint over the joker button, shown by the clock: its text is its first child.
    const float hintX = jokerX - kHintWidth / 2.f + kButtonSize / 2.f;
    engine::Object* hint = PlaceChild(*bar, "Joker Hint", hintX, kHintRise);
    AddSprite(*hint, engine::TextureFactory::RoundedRect(kHintWidth, kHintHeight, kHintRadius), kPopupOrder);
    Tinted(*hint, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
    engine::Object* hintText = PlaceChild(*hint, "Text", 0, 0);
    AddText(*hintText, {}, kHintFontSize, kPopupOrder + 1)->lineSpacing = 1.1f;
    Localize(*hintText, "game2");
    Tinted(*hintText, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
    auto* hintAnimator = hint->AddComponent<SwapMiniPopupAnimator>();
    hintAnimator->fromPos = hint->transform().localPosition;
    hintAnimator->toPos = hintAnimator->fromPos + engine::Vector3{0, kHintBob * kUnit, 0};
    board_.swapPopupAnimator = hintAnimator;
    hint->SetActive(false);
  }

  // A rewarded video for a joker, beside the joker button, in the count badge's company: shown
  // where jokers count.
  void BuildGiftButton(engine::Object& holder, float x, float y) {
    engine::Object* gift = PlaceChild(holder, "Gift Button", x, y);
    AddSprite(*gift, engine::TextureFactory::Circle(kGiftSize), kBarOrder);
    Touchable(*gift, kGiftSize, kGiftSize);
    auto* face = gift->AddComponent<RewardedAdButtonHandler>();
    face->settingsMan = board_.GetComponent<SettingsManager>();
    face->buttonTier = TIER_SECONDARY;
    face->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.rewardButton = face;
    engine::Object* glyph = PlaceChild(*gift, "Icon", 0, 0);
    Text(*glyph, IconGlyph::GIFT, kPanelIconFontSize, kBarOrder + 1, true);
    Tinted(*glyph, RendererTypeForTheme::TEXT_MESH, POOL_ICON);
    auto* events = gift->AddComponent<CustomButtonEvent>();
    events->onPointerDown.Bind(face, &RewardedAdButtonHandler::OnPointerDown);
    events->onPointerUp.Bind(face, &RewardedAdButtonHandler::OnPointerUp);
    events->onPointerClick.Bind(face, &RewardedAdButtonHandler::OnPointerClick);
  }

  // The popup's rewarded-video row: a primary button with its icon and label.
  void BuildRewardRow(engine::Object& card) {
    engine::Object* row = PlaceChild(card, "Reward Row", 0, kRewardRowY, kStepNearer);
    Touchable(*row, kRewardRowWidth, kRewardRowHeight);
    auto* handler = row->AddComponent<RewardedJokerAdButtonHandler>();
    handler->settingsMan = board_.GetComponent<SettingsManager>();
    handler->buttonTier = TIER_PRIMARY;
    board_.rewardJokerRow = handler;
    engine::Object* face = PlaceChild(*row, "Face", 0, 0);
    AddSprite(*face, engine::TextureFactory::RoundedRect(kRewardRowWidth, kRewardRowHeight, kRewardRowHeight / 2),
              kPopupOrder + 2);
    auto* faceButton = face->AddComponent<SimpleButtonHandlerCustom2>();
    faceButton->buttonTier = TIER_PRIMARY;
    handler->buttons.push_back(faceButton);
    engine::Object* icon = PlaceChild(*row, "Icon", -kRewardRowWidth / 2.f + kRewardRowHeight / 2.f + 10, 0);
    Text(*icon, IconGlyph::VIDEO_CAMERA, kPopupTitleSize, kPopupOrder + 3, true);
    engine::Object* label = PlaceChild(*row, "Label", kRewardRowHeight / 3.f, 0);
    AddText(*label, {}, kPopupTitleSize, kPopupOrder + 3)->fontStyle = engine::FontStyle::BOLD;
    Localize(*label, "gamePopup2");
    for (engine::Object* ink : {icon, label}) {
      auto* inkButton = ink->AddComponent<SimpleButtonHandlerForTextCustom2>();
      inkButton->buttonTier = TIER_LABEL;
      handler->textButtons.push_back(inkButton);
    }
    auto* events = row->AddComponent<CustomButtonEvent>();
    events->onPointerDown.Bind(handler, &RewardedJokerAdButtonHandler::OnPointerDown);
    events->onPointerUp.Bind(handler, &RewardedJokerAdButtonHandler::OnPointerUp);
    events->onPointerClick.Bind(handler, &RewardedJokerAdButtonHandler::OnPointerClick);
  }

  // Over the whole screen: more jokers are a rewarded video away; the backdrop keeps every touch
  // off the board and its buttons while the popup is open.
  void BuildJokerPopup() {
    engine::Object* popup = PlaceChild(*root_, "Joker Popup", 0, 0, kPopupNearer);
    board_.jokerStorePopup = popup;
    auto open = [popup] { ShowFadingIn(*popup); };
    auto close = [popup] { HideFadingOut(*popup); };
    plusButton_->onPointerClick.Bind(open);

    engine::Object* backdrop = PlaceChild(*popup, "Backdrop", 0, 0);
    backdrop->transform().localScale = {kBackdropStretch, kBackdropStretch, 1};
    AddSprite(*backdrop, engine::TextureFactory::Square(kBackdropTexture), kPopupOrder);
    TintWithLevel(popupGroup_, *backdrop, RendererTypeForTheme::SPRITE_RENDERER, POOL_BACKDROP);
    Touchable(*backdrop, kBackdropTexture, kBackdropTexture);
    backdrop->AddComponent<CustomButtonEvent>();

    engine::Object* card = PlaceChild(*popup, "Card", 0, 0, kStepNearer);
    card->transform().localScale = {barScale_, barScale_, 1};
    layout_->scaled.push_back(&card->transform());
    AddSprite(*card, engine::TextureFactory::RoundedRect(kPopupCardWidth, kPopupCardHeight, kPopupCardRadius),
              kPopupOrder + 1);
    TintWithLevel(popupGroup_, *card, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
    Touchable(*card, kPopupCardWidth, kPopupCardHeight);
    card->AddComponent<CustomButtonEvent>();

    engine::Object* title = PlaceChild(*card, "Title", 0, kPopupTitleY);
    AddText(*title, {}, kPopupTitleSize, kPopupOrder + 2)->fontStyle = engine::FontStyle::BOLD;
    Localize(*title, "game1");
    TintWithLevel(popupGroup_, *title, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
    engine::Object* icon = PlaceChild(*card, "Icon", 0, kPopupIconY);
    Text(*icon, IconGlyph::EXCHANGE, kPopupIconSize, kPopupOrder + 2, true);
    TintWithLevel(popupGroup_, *icon, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);

    BuildRewardRow(*card);

    engine::Object* closeButton = PlaceChild(*card, "Close", kPopupCloseX, kPopupCloseY, kStepNearer);
    Text(*closeButton, IconGlyph::TIMES, kPopupCloseSize, kPopupOrder + 2, true);
    auto* closeInk = closeButton->AddComponent<SimpleButtonHandlerForTextCustom>();
    closeInk->buttonTier = TIER_POPUP;
    popupGroup_.simpleButtonForTexts.push_back(closeInk);
    Touchable(*closeButton, kPopupCloseTouch, kPopupCloseTouch);
    auto* events = closeButton->AddComponent<CustomButtonEvent>();
    events->onPointerDown.Bind(closeInk, &PresetButton<engine::TextMesh>::OnPointerDown);
    events->onPointerUp.Bind(closeInk, &PresetButton<engine::TextMesh>::OnPointerUp);
    events->onPointerClick.Bind(close);
    events->onPointerClick.Bind(&board_, &MainGameManager::JokerPopupCloseClicked);

    // The card fades in as it rises into place and fades out as the popup goes; the backdrop,
    // see-through in every theme, comes and goes with the popup.
    auto* fade = popup->AddComponent<FadeGroupAnimator>(kPopupFadeSpeed);
    fade->spriteRenderers = card->GetComponentsInChildren<engine::SpriteRenderer>(true);
    fade->textMeshes = card->GetComponentsInChildren<engine::TextMesh>(true);
    fade->disableInputDuringAnim = true;
    auto* rise = card->AddComponent<PositionAnimator>();
    rise->animObj = &card->transform();
    rise->fromPos = card->transform().localPosition - engine::Vector3{0, kPopupRise * kUnit, 0};
    rise->toPos = card->transform().localPosition;
    rise->animSpeed = kPopupFadeSpeed;
    rise->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
    rise->playOnEnable = true;
    popup->SetActive(false);
  }

  void BuildFadePanel() {
    engine::Object* fade = PlaceChild(*root_, "Fade Panel", 0, 0);
    board_.gameFadePanel = AddSprite(*fade, engine::TextureFactory::Square(kFadeSpriteSize), kFadeOrder);
    board_.gameFadePanel->color = engine::Color{0, 0, 0, 0};
    fade->transform().localScale = {kFadeCover * 10, kViewHeight * kUnit * 10, 1};
    fade->SetActive(false);
  }

  void SetCurvesAndMaterials() {
    board_.sequenceEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.shadowMoveEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.scaleSilhouetteEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.scaleAndFadeOutSilhouetteEasing = engine::Curve::EaseInOut(0, 1, 1, 0);
    board_.lineMoveEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.silhouetteCircleInEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.circlePingPongEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
    board_.circleSwapEasing = engine::Curve::EaseInOut(0, 1, 1, 0);  // at 0 the dots' own size
    board_.lineRendererMat = std::make_shared<engine::Material>();
    board_.lineRendererMat->SetFloat(engine::Material::kMaskPercentage, 1);
    board_.silhouetteCircleMat = std::make_shared<engine::Material>();
    board_.silhouetteCircleMat->SetFloat(engine::Material::kCutout, 1);
  }

  MainGameManager& board_;
  int viewWidth_;
  float halfWidth_;
  float barScale_;
  engine::Object* root_;
  BarLayout* layout_;
  MainGameManager::ThemeUpdateGroup group_;
  MainGameManager::ThemeUpdateGroup popupGroup_;
  CustomButtonEvent* plusButton_ = nullptr;
};

}  // namespace

engine::Object* BuildGameScreen(engine::Scene& scene, MainGameManager& board, int viewWidth) {
  return GameScreen(scene, board, viewWidth).Build();
}

}  // namespace lumevard
