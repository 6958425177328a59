#include "board/tutorial_builder.h"

#include <cmath>
#include <string>

#include "board/block_scale_updater.h"
#include "board/board_grid.h"
#include "board/game_screen_parts.h"
#include "board/main_game_manager.h"
#include "board/swap_arrow_animator.h"
#include "board/tutorial_hand_animators.h"
#include "board/tutorial_pages.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/anchor_object.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/fade_group_animator.h"
#include "presentation/icon_glyphs.h"
#include "presentation/theme_presets.h"
#include "presentation/theme_sprites.h"

namespace lumevard {

namespace {

// A page is drawn in the board's own units: the board gives it its scale, so a page's pieces
// stand on the cells they point at and the page shrinks with the board on a narrow view.
constexpr int kHandCount = 11;
constexpr float kTextY = 372;      // the page's text, above the board
constexpr float kPictureY = -356;  // the page's picture, below the board
constexpr float kPictureGap = 96;  // between the picture's pieces
constexpr int kPictureDot = 64;
constexpr int kPictureIconSize = 40;
constexpr int kTrackThickness = 140;  // the outline round the line a slide page teaches
constexpr int kTrackLineWidth = 5;
constexpr int kChoiceRing = 150;  // the ring round a dot to choose
constexpr int kChoiceRingWidth = 7;
constexpr float kTapFrom = 1.15f;  // the tap hand comes down from this size...
constexpr float kTapTo = 0.9f;     // ... to this one
constexpr float kHandDelay = 0.4f;
constexpr float kHandLoopDelay = 0.7f;
constexpr float kPageFadeSpeed = 2;  // a page fades in or out in half a second
// One size per language (English, Chinese, Turkish): the longest line of every page fits a
// board's width.
const std::vector<int> kTextSizes = {27, 34, 27};

// The bar under the board, in the bottom bar's units.
constexpr float kSkipEdge = 24;  // the skip button's outer side from the view's side
constexpr int kSkipWidth = 156;
constexpr int kSkipHeight = 64;
constexpr int kSkipFontSize = 28;
constexpr int kBlockSize = 88;  // the cover over the swap button
constexpr int kArrowSize = 44;     // the arrow pointing at the swap button
constexpr float kArrowBeside = 96;  // its place left of the button's centre
constexpr float kArrowSwing = 24;   // how far it swings towards the button
constexpr float kArrowSwingSpeed = 2;

// Draw order of the tutorial's layers: the outline lies under the board's dots, the rest above the
// board's frame and bars.
constexpr int kTrackOrder = -5;
constexpr int kPictureOrder = 12;
constexpr int kHandOrder = 14;
constexpr int kBarOrder = 16;

engine::Vector2 CellPlace(const BoardGrid& grid, TutorialCell cell) {
  return CellPosition(grid, {cell.row + 1, cell.column + 1}, ThemeSprites::kDotSize, ThemeSprites::kDotSize);
}

class TutorialPart {
 public:
  TutorialPart(engine::Object& screenRoot, MainGameManager& board, MainGameManager::ThemeUpdateGroup& group,
               const TutorialBarPlace& bar, int viewWidth)
      : board_(board), group_(group), bar_(bar), viewWidth_(viewWidth), root_(PlaceChild(screenRoot, "Tutorial", 0, 0)) {}

  void Build() {
    board_.tutorialParent = &root_->transform();
    board_.handContainers.assign(kHandCount, nullptr);
    BuildPages(0, "Linear Pages");
    BuildPages(1, "Diagonal Pages");
    BuildBar();
    root_->SetActive(false);
  }

 private:
  void BuildPages(int tutorial, const char* name) {
    engine::Object* holder = PlaceChild(*root_, name, 0, 0);
    const BoardGrid grid(3, 3, tutorial == 1);
    // The board's scale on this view: the swap button's hand finds the button from it.
    pageScale_ = ComputeBoardLayout(grid, ThemeSprites::kDotSize, ThemeSprites::kDotSize, viewWidth_).scale;
    tutorialPackOfPage_ = tutorial;
    int number = 0;
    for (const TutorialPage& page : TutorialPages(tutorial)) {
      engine::Object* pageObject = PlaceChild(*holder, "Page " + std::to_string(number++), 0, 0);
      Text(*pageObject, page.textId);
      switch (page.step) {
        case TutorialStep::INTRODUCTION: Picture(*pageObject, true); break;
        case TutorialStep::SLIDE: SlidePage(*pageObject, grid, page); break;
        case TutorialStep::SWAP_BUTTON: SwapButtonPage(*pageObject, page); break;
        case TutorialStep::FIRST_SWAP_DOT:
        case TutorialStep::SECOND_SWAP_DOT: ChoicePage(*pageObject, grid, page); break;
      }
      Fade(*pageObject);
      pageObject->SetActive(false);
    }
  }

  void Tint(engine::Object& on, RendererTypeForTheme type, int poolEntry) { TintWithLevel(group_, on, type, poolEntry); }

  // A page fades in when it is shown and out when it is left, with everything on it but its hand,
  // which fades by itself. The tutorial turns input on and off page by page itself: a fade that
  // took the input switch and gave it back at its end would let the finger in while a passed step
  // waits for its next page.
  void Fade(engine::Object& page) {
    auto* fade = page.AddComponent<FadeGroupAnimator>(kPageFadeSpeed);
    fade->disableInputDuringAnim = false;
    std::vector<engine::Object*> pieces{&page};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      engine::Object& piece = *pieces[i];
      if (piece.GetComponent<TutorialHandAnimator>()) continue;
      if (auto* sprite = piece.GetComponent<engine::SpriteRenderer>()) fade->spriteRenderers.push_back(sprite);
      if (auto* text = piece.GetComponent<engine::TextMesh>()) fade->textMeshes.push_back(text);
      for (int k = 0; k < piece.childCount(); ++k) pieces.push_back(piece.child(k));
    }
  }

  void Text(engine::Object& page, std::string_view textId) {
    engine::Object* holder = PlaceChild(page, "Text", 0, kTextY);
    AddText(*holder, std::string(textId), kTextSizes[0], kPictureOrder);
    Localize(*holder, std::string(textId), kTextSizes);
    Tint(*holder, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  }

  // Under the board, a dot going to its slot, or two dots changing places.
  void Picture(engine::Object& page, bool toSlot) {
    engine::Object* picture = PlaceChild(page, "Picture", 0, kPictureY);
    engine::Object* from = PlaceChild(*picture, "Dot", -kPictureGap, 0);
    AddSprite(*from, engine::TextureFactory::Circle(kPictureDot), kPictureOrder);
    Tint(*from, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    engine::Object* to = PlaceChild(*picture, toSlot ? "Slot" : "Dot", kPictureGap, 0);
    AddSprite(*to, toSlot ? engine::TextureFactory::Ring(kPictureDot, 6) : engine::TextureFactory::Circle(kPictureDot),
              kPictureOrder);
    Tint(*to, RendererTypeForTheme::SPRITE_RENDERER, POOL_TEXT_SOFT);
    engine::Object* between = PlaceChild(*picture, "Sign", 0, 0);
    AddText(*between, toSlot ? IconGlyph::ARROW_RIGHT : IconGlyph::EXCHANGE, kPictureIconSize, kPictureOrder);
    Tint(*between, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
  }

  // An outline round the line to slide, and a hand that drags along it.
  void SlidePage(engine::Object& page, const BoardGrid& grid, const TutorialPage& slide) {
    const std::span<const TutorialCell> cells = slide.TouchableCells();
    const engine::Vector2 first = CellPlace(grid, cells.front()), last = CellPlace(grid, cells.back());
    const engine::Vector2 middle = (first + last) * 0.5f;
    const engine::Vector2 along = last - first;
    const float pitch = along.Magnitude() / static_cast<float>(cells.size() - 1);
    engine::Object* track = PlaceChild(page, "Track", middle.x, middle.y);
    const int length = static_cast<int>(std::lround(along.Magnitude() + pitch * 0.8f));
    AddSprite(*track, engine::TextureFactory::RoundedRect(length, kTrackThickness, kTrackThickness / 2, kTrackLineWidth),
              kTrackOrder);
    Tint(*track, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    track->transform().localRotation = std::atan2(along.y, along.x) * engine::mathf::kRadToDeg;

    engine::Object* container = PlaceChild(page, "Hand " + std::to_string(slide.hand), 0, 0);
    auto* hand = container->AddComponent<TutorialHandFadeAndPositionAnimator>();
    const engine::Vector2 from = CellPlace(grid, cells[static_cast<std::size_t>(slide.handFrom)]) * kReferencePixel;
    const engine::Vector2 to = CellPlace(grid, cells[static_cast<std::size_t>(slide.handTo)]) * kReferencePixel;
    hand->fromPos = {from.x, from.y, 0};
    hand->toPos = {to.x, to.y, 0};
    hand->easing = engine::Curve({{0, 0}, {0.2f, 0}, {0.85f, 1}, {1, 1}});
    hand->fadeEasing = engine::Curve({{0, 0}, {0.15f, 1}, {0.85f, 1}, {1, 0}});
    Hand(*container, *hand, slide.hand);
  }

  // The hand presses the swap button, which the page uncovers.
  void SwapButtonPage(engine::Object& page, const TutorialPage& swap) {
    Picture(page, false);
    // The bottom bar's place in the page's units.
    const float x = bar_.swapButtonX * bar_.scale / pageScale_, y = bar_.y / pageScale_;
    // From above: the bar stands at the view's foot.
    TapHand(page, swap.hand, {x, y})->transform().localRotation = 180;
    SwapArrow(page);
  }

  // Beside the swap button, an arrow swinging towards it: placed from the screen's lower right
  // corner and kept at its own size, whatever the board's scale.
  void SwapArrow(engine::Object& page) {
    engine::Object* arrow = PlaceChild(page, "Swap Arrow", 0, 0);
    AddText(*arrow, IconGlyph::ARROW_RIGHT, kArrowSize, kHandOrder);
    Tint(*arrow, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
    arrow->AddComponent<BlockScaleUpdater>();
    // The game scene's own camera: while the scene is built, the one in use is the loader's.
    const std::vector<engine::Camera*> cameras = page.scene().FindAll<engine::Camera>(true);
    auto* anchor = arrow->AddComponent<AnchorObject>(cameras.empty() ? nullptr : cameras.front());
    anchor->anchor = AnchorObject::ScreenAnchor::BottomRight;
    // Reference pixels to the screen's own.
    const float screenPixels = static_cast<float>(engine::Screen::height) / 1024;
    anchor->pixelInsetX = (static_cast<float>(viewWidth_) / 2 - bar_.swapButtonX * bar_.scale + kArrowBeside) * screenPixels;
    anchor->pixelInsetY = (512 + bar_.y) * screenPixels;
    anchor->viewOnUpdateInGame = true;
    auto* swing = arrow->AddComponent<SwapArrowAnimator>();
    swing->toPos = {kArrowSwing * kReferencePixel, 0};
    swing->speed = kArrowSwingSpeed;
    swing->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
    (tutorialPackOfPage_ == 0 ? board_.tutorialLinearSwapArrow : board_.tutorialDiagonalSwapArrow) = arrow;
  }

  // A ring round the dot to choose, and the hand tapping it.
  void ChoicePage(engine::Object& page, const BoardGrid& grid, const TutorialPage& choice) {
    const engine::Vector2 at = CellPlace(grid, choice.TouchableCells().front());
    engine::Object* ring = PlaceChild(page, "Choice", at.x, at.y);
    AddSprite(*ring, engine::TextureFactory::Ring(kChoiceRing, kChoiceRingWidth), kPictureOrder);
    Tint(*ring, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    if (choice.step == TutorialStep::FIRST_SWAP_DOT) Picture(page, false);
    TapHand(page, choice.hand, at);
  }

  engine::Object* TapHand(engine::Object& page, int index, engine::Vector2 at) {
    engine::Object* container = PlaceChild(page, "Hand " + std::to_string(index), at.x, at.y);
    auto* hand = container->AddComponent<TutorialHandFadeAndScaleAnimator>();
    hand->fromScale = {kTapFrom, kTapFrom, 1};
    hand->toScale = {kTapTo, kTapTo, 1};
    hand->easing = engine::Curve::EaseInOut(0.1f, 0, 0.6f, 1);
    hand->fadeEasing = engine::Curve({{0, 0}, {0.25f, 1}, {0.8f, 1}, {1, 0}});
    Hand(*container, *hand, index);
    return container;
  }

  // The hand's picture hangs from its fingertip, the point that moves or presses.
  void Hand(engine::Object& container, TutorialHandAnimator& animator, int index) {
    engine::Object* hand = PlaceChild(container, "Hand", 0, 0);
    engine::Object* picture = PlaceChild(*hand, "Picture", 8, -ThemeSprites::kHandTipY);
    animator.animObj = &hand->transform();
    animator.handSR = AddSprite(*picture, ThemeSprites::PointingHand(), kHandOrder);
    animator.delay = kHandDelay;
    animator.loopDelay = kHandLoopDelay;
    board_.handContainers[static_cast<std::size_t>(index)] = &container;
  }

  // The skip button and the covers over the swap button, in the bottom bar's place.
  void BuildBar() {
    engine::Object* bar = PlaceChild(*root_, "Tutorial Bar", 0, bar_.y);
    bar->transform().localScale = {bar_.scale, bar_.scale, 1};
    board_.tutorialLinearBottomBlock = Block(*bar, "Linear Bottom Block");
    board_.tutorialDiagonalBottomBlock = Block(*bar, "Diagonal Bottom Block");

    const float halfWidth = static_cast<float>(viewWidth_) / 2 / bar_.scale;
    engine::Object* skip = PlaceChild(*bar, "Skip Button", -(halfWidth - kSkipEdge - kSkipWidth / 2.f), 0);
    AddSprite(*skip, engine::TextureFactory::RoundedRect(kSkipWidth, kSkipHeight, kSkipHeight / 2), kBarOrder);
    Touchable(*skip, kSkipWidth, kSkipHeight);
    engine::Object* label = PlaceChild(*skip, "Label", -14, 0);
    AddText(*label, "skip", kSkipFontSize, kBarOrder + 1);
    Localize(*label, "skip");
    engine::Object* glyph = PlaceChild(*skip, "Icon", kSkipWidth / 2.f - 34, 0);
    AddText(*glyph, IconGlyph::STEP_FORWARD, kSkipFontSize - 6, kBarOrder + 1);
    auto* events = skip->AddComponent<CustomButtonEvent>();
    // The way out works on every page, also while a page change holds input off.
    events->answersWhileInputOff = true;
    AddButtonFace(group_, *events, *skip, TIER_SECONDARY);
    AddButtonInk(group_, *events, *label, TIER_ICON);
    AddButtonInk(group_, *events, *glyph, TIER_ICON);
    events->onPointerClick.Bind(&board_, &MainGameManager::TutorialSkipButtonClicked);
  }

  // A see-through cover that takes the touches meant for the swap button: nearer the camera than
  // the button, and with no button of its own.
  engine::Object* Block(engine::Object& bar, const char* name) {
    engine::Object* block = PlaceChild(bar, name, bar_.swapButtonX, 0, -0.5f);
    AddSprite(*block, engine::TextureFactory::Circle(kBlockSize), kBarOrder);
    Tint(*block, RendererTypeForTheme::SPRITE_RENDERER, POOL_BACKDROP);
    Touchable(*block, kBlockSize, kBlockSize);
    block->SetActive(false);
    return block;
  }

  MainGameManager& board_;
  MainGameManager::ThemeUpdateGroup& group_;
  TutorialBarPlace bar_;
  int viewWidth_;
  engine::Object* root_;
  float pageScale_ = 1;
  int tutorialPackOfPage_ = 0;  // the tutorial whose pages are being built
};

}  // namespace

void BuildTutorial(engine::Object& screenRoot, MainGameManager& board, MainGameManager::ThemeUpdateGroup& group,
                   const TutorialBarPlace& bar, int viewWidth) {
  TutorialPart(screenRoot, board, group, bar, viewWidth).Build();
}

}  // namespace lumevard
