/*
 * Runs the level carousels and the pooled parts their thumbnails are drawn with. Awake subscribes
 * to the profile, fills the pools and fixes the card width; when the player's data is taken, a
 * card is made for each usable level and laid out by that width. As a carousel scrolls,
 * SetActiveGroup keeps the slots whose level is still wanted and redraws just the others. A theme
 * change rebuilds the line materials and then redraws the filled slots in place.
 */
#include "screens/level_manager.h"

#include <algorithm>
#include <cmath>

#include "board/game_data_manager.h"
#include "board/main_game_manager.h"
#include "board/silhouette_circle_info.h"
#include "engine/application.h"
#include "engine/collider.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/game_analytics.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_container.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// World units per layout pixel: a card step of 200 + 30 pixels is 2.3 units.
constexpr float kPixel = 0.01f;
// Dots are ordered one above a line's main stroke; the further strokes count down from that
// stroke.
constexpr int kDotOrder = LAYER_SCREEN + 4;
constexpr int kLineOrder = LAYER_SCREEN + 3;

// The screen's aspect in the reference height of 1024 pixels.
int AspectWidth() {
  // A 1080 × 1920 screen gives 576. The cast to double keeps the division from being done in
  // integers, which would give 0 on a portrait screen.
  return static_cast<int>(std::nearbyint(static_cast<double>(engine::Screen::width) / engine::Screen::height * 1024));
}

engine::Transform* PoolParent(engine::Object& owner, const char* name) {
  engine::Object* parent = owner.scene().CreateObject(name);
  parent->SetActive(false);  // idle dots and lines stay out of sight
  return &parent->transform();
}

}  // namespace

void LevelManager::Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void LevelManager::Awake() {
  mgm = GetComponent<MainGameManager>();
  themeContainer = GetComponent<ThemeContainer>();
  gsh = GetComponent<GameScreensHandler>();
  settingsMan = GetComponent<SettingsManager>();
  // The level lists are built from the player's record once it is taken.
  if (auto* profile = GetComponent<UserManager>()) {
    profile->onUserDataTaken.Subscribe([this] { GenerateLevelsByTheme(); });
    winnerToken = profile->onWinnerPopup.Subscribe(
        [this](const std::string& prizeId, const std::string& weekId) { SetWinnerPopup(prizeId, weekId); });
  }
  pauseToken = engine::Application::onApplicationPause().Subscribe([this](bool paused) { OnApplicationPause(paused); });
  notExistIndexes.clear();
  willChangeIndexes.clear();
  shapeContainers.assign(kPackSlots, ShapeContainer{});
  for (CustomScroll* scroll : {linearScroll, diagonalScroll, myLevelsScroll, favoritesScroll})
    if (scroll) scroll->SetLevelManager(this);
  // Needs themeContainer, found above: the number of strokes made for each line comes from its
  // presets.
  FillPool();
  const int a = AspectWidth();
  // 576 is the width at which cards keep their set size. A 1536 × 2048 screen has 768, a ratio of
  // 1.33 held to 1.1, so 200 and 30 become 220 and 33. Both fields are scaled in place, so a
  // second run would scale them again.
  const double k = std::clamp(a / 576.0, 0.5, 1.1);
  shapeWidth = static_cast<int>(std::nearbyint(shapeWidth * k));
  widthOffset = static_cast<int>(std::nearbyint(widthOffset * k));
  // Comes after the scaling, as the frame widths are worked out from shapeWidth and widthOffset.
  ScreenSizeChanged();
}

void LevelManager::OnEnable() {
  // The flag keeps one subscription at a time. If there is no theme handler yet, it stays false
  // and the next enabling tries again.
  if (ThemeHandler* themes = ThemeHandler::Instance(); themes && !subscribed) {
    themeToken = themes->OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
    subscribed = true;
  }
}

void LevelManager::OnDisable() {
  if (ThemeHandler* themes = ThemeHandler::Instance(); themes && subscribed) themes->OnThemeChanged.Unsubscribe(themeToken);
  subscribed = false;
}

void LevelManager::OnDestroy() {
  engine::Application::onApplicationPause().Unsubscribe(pauseToken);
  if (auto* profile = GetComponent<UserManager>()) profile->onWinnerPopup.Unsubscribe(winnerToken);
}

void LevelManager::Update() {
  // ScreenSizeChanged stores the size it worked with, so the layout runs once per change and not
  // every frame.
  if (engine::Screen::width != preWidth || engine::Screen::height != preHeight) ScreenSizeChanged();
}

void LevelManager::ScreenSizeChanged() {
  preWidth = engine::Screen::width;
  preHeight = engine::Screen::height;
  const float a = static_cast<float>(AspectWidth());
  // An aspect width of 576 makes the field 5.76 units wide; the other fields then copy its whole
  // size.
  if (linearScrollField) linearScrollField->size.x = a * kPixel;
  for (engine::BoxCollider* field : {diagonalScrollField, myLevelsCollider, favoritesCollider})
    if (field && linearScrollField) field->size = linearScrollField->size;
  if (!cardFrame) return;
  const float scaleCap = linearScroll ? linearScroll->scaleCap : 1;
  // Divided by the frame's own scale, which the transform multiplies in again: 230 pixels at scale
  // 2 need a size of 1.15 to span 2.3 units. The scale must therefore not be zero.
  const float frameWidth = (static_cast<float>(shapeWidth) * scaleCap + static_cast<float>(widthOffset)) * kPixel /
                           cardFrame->transform().localScale.x;
  cardFrame->size.x = frameWidth;
  for (engine::SpriteRenderer* frame : {myLevelsCardFrame, favoritesCardFrame})
    if (frame) frame->size = cardFrame->size;
  if (sliderBackground) sliderBackground->size.x = frameWidth;
  engine::SpriteRenderer* tracks[] = {diagonalScroll ? diagonalScroll->sliderBackground : nullptr,
                                      myLevelSliderBackground, favoritesSliderBackground};
  for (engine::SpriteRenderer* track : tracks)
    if (track && sliderBackground) track->size = sliderBackground->size;
}

int LevelManager::LineChildren() const {
  // The most strokes any preset uses, so a pooled line can serve every theme without being
  // rebuilt. Starting from 2 gives a line at least one child; a preset with three sprites gives
  // two.
  std::size_t strokes = 2;
  if (themeContainer)
    for (const ThemeContainer::ThemePreset& preset : themeContainer->themePresets)
      strokes = std::max(strokes, preset.lineSprites.size());
  return static_cast<int>(strokes) - 1;
}

void LevelManager::FillPool() {
  circlePool = {};
  linePool = {};
  if (!circlePoolParent) circlePoolParent = PoolParent(object(), "Thumbnail Dot Pool");
  if (!linePoolParent) linePoolParent = PoolParent(object(), "Thumbnail Line Pool");
  // The numOf counters hold how many were ever made, the in-pool counters how many lie idle now.
  numOfCircles = numOfLines = inCirclePool = inLinePool = kPoolStart;
  for (int i = 0; i < kPoolStart; ++i) {
    engine::Object* dot = circlePoolParent->object().CreateChild("Thumbnail Dot");
    auto* info = dot->AddComponent<SilhouetteCircleInfo>();
    info->sr = dot->AddComponent<engine::SpriteRenderer>();
    info->sr->sortingOrder = kDotOrder;
    circlePool.push(info);
  }
  const int children = LineChildren();
  for (int i = 0; i < kPoolStart; ++i) {
    engine::Object* line = linePoolParent->object().CreateChild("Thumbnail Line");
    auto* lr = line->AddComponent<engine::LineRenderer>();
    lr->sortingOrder = kLineOrder;
    // Further strokes of the theme lie behind the main one, along the same path.
    for (int j = 0; j < children; ++j) {
      engine::Object* stroke = line->CreateChild("Stroke " + std::to_string(j + 1));
      stroke->AddComponent<engine::LineRenderer>()->sortingOrder = kLineOrder - 1 - j;
      stroke->SetActive(false);
    }
    linePool.push(lr);
  }
}

// The borrower has to place the dot and switch it on: a pooled one still hangs under the inactive
// pool parent, and one given back earlier is inactive itself. With the pool empty a new dot is
// made, which joins the pool when it is given back.
SilhouetteCircleInfo* LevelManager::GetFromCirclePool() {
  if (circlePool.empty()) {
    ++numOfCircles;
    engine::Object* dot = object().scene().CreateObject("Thumbnail Dot");
    auto* info = dot->AddComponent<SilhouetteCircleInfo>();
    info->sr = dot->AddComponent<engine::SpriteRenderer>();
    info->sr->sortingOrder = kDotOrder;
    return info;
  }
  --inCirclePool;
  SilhouetteCircleInfo* info = circlePool.top();
  circlePool.pop();
  return info;
}

// Give a dot back once only: a second push would later lend the same dot to two thumbnails.
void LevelManager::SendToCirclePool(SilhouetteCircleInfo* sci) {
  sci->transform().SetParent(circlePoolParent, true);
  sci->object().SetActive(false);
  circlePool.push(sci);
  ++inCirclePool;
}

// Lends lines as GetFromCirclePool lends dots; a line made here gets the same strokes as those
// from FillPool.
engine::LineRenderer* LevelManager::GetFromLinePool() {
  if (linePool.empty()) {
    ++numOfLines;
    engine::Object* line = object().scene().CreateObject("Thumbnail Line");
    auto* lr = line->AddComponent<engine::LineRenderer>();
    lr->sortingOrder = kLineOrder;
    for (int j = 0; j < LineChildren(); ++j) {
      engine::Object* stroke = line->CreateChild("Stroke " + std::to_string(j + 1));
      stroke->AddComponent<engine::LineRenderer>()->sortingOrder = kLineOrder - 1 - j;
      stroke->SetActive(false);
    }
    return lr;
  }
  --inLinePool;
  engine::LineRenderer* lr = linePool.top();
  linePool.pop();
  return lr;
}

void LevelManager::SendToLinePool(engine::LineRenderer* lr) {
  lr->transform().SetParent(linePoolParent, true);
  lr->object().SetActive(false);
  if (lr->object().childCount() > 0) lr->object().child(0)->SetActive(false);
  linePool.push(lr);
  ++inLinePool;
}

void LevelManager::GenerateLevelsByTheme() {
  ThemeHandler* themes = ThemeHandler::Instance();
  if (themes) themes->SetThemeAndUpdate(ThemeHandler::StoredThemeId());
  // Linear cards already present mean the carousels were built, so a repeated call only applies
  // the stored theme.
  if (!scrollFieldContents[0] || scrollFieldContents[0]->childCount() > 0) return;
  // The order matters: positions and content size can be worked out only once the cards exist.
  GenerateShapeParents();
  OrderShapes();
  ThemeUpdated();
  for (CustomScroll* scroll : {linearScroll, diagonalScroll})
    if (scroll) scroll->CalculateContentSize(shapeWidth, shapeHeight, widthOffset);
}

void LevelManager::GenerateShapeParents() {
  const GameDataManager* levels = GameDataManager::Instance();
  if (!levels) return;
  for (const std::shared_ptr<GameData>& d : levels->gameData) {
    // The range check stands before the array access, since orientation is the index into
    // scrollFieldContents.
    if (!d || d->orientation < 0 || d->orientation > 1 || !scrollFieldContents[static_cast<std::size_t>(d->orientation)])
      continue;
    // Cards are appended in gameData's order, so a card's place among its siblings is its index
    // within the pack.
    engine::Transform* content = scrollFieldContents[static_cast<std::size_t>(d->orientation)];
    engine::Object* card = content->object().CreateChild(std::to_string(d->level) + " : " + d->id);
    card->SetActive(false);
    // The thumbnail's scale sits on this child, leaving the card's own scale untouched.
    engine::Object* scaler = card->CreateChild("Scale Object");
    const float s = ThumbnailScale(*d);
    scaler->transform().localScale = {s, s, 1};
  }
}

void LevelManager::OrderShapes() {
  for (engine::Transform* content : scrollFieldContents) {
    if (!content) continue;
    float x = 0;
    for (int k = 0; k < content->childCount(); ++k) {
      // With a width of 200 and an offset of 30 the cards stand at 0, 2.3, 4.6 and so on.
      content->GetChild(k)->localPosition = {x, 0, 0};
      x += static_cast<float>(shapeWidth + widthOffset) * kPixel;
    }
  }
}

void LevelManager::ThemeUpdated() {
  lineMats.clear();
  const ThemeHandler* themes = ThemeHandler::Instance();
  if (themes && themes->currentTheme)
    for (const engine::SpritePtr& sprite : themes->currentTheme->lineSprites) {
      // Each sprite gets its own copy, so setting the texture does not alter the shared material.
      // A missing sprite still adds one, which keeps lineMats in step with lineSprites.
      auto mat = mgm && mgm->lineRendererMat ? std::make_shared<engine::Material>(*mgm->lineRendererMat)
                                             : std::make_shared<engine::Material>();
      mat->mainTexture = sprite ? sprite->texture : nullptr;
      lineMats.push_back(std::move(mat));
    }
  g = engine::Gradient{};
  alphaKeys = {{1, 0}, {1, 1}};
  colorKeys = {{{}, 0.4f}, {{}, 0.6f}};
}

float LevelManager::GetTextWidth(const engine::TextMesh& text) { return text.width(); }

int LevelManager::LinearLevelCount() const { return scrollFieldContents[0] ? scrollFieldContents[0]->childCount() : 0; }

int LevelManager::GlobalIndex(int scrollIndex) const {
  // Diagonal levels are numbered after the linear ones: with 40 linear levels, diagonal card 3 is
  // level 43.
  return orientation == 1 ? scrollIndex + LinearLevelCount() : scrollIndex;
}

void LevelManager::SetActiveGroup(int _fromIndex, int _toIndex) {
  if (IsMyLevelsShown()) {
    SetActiveGroupForCustomLevels(_fromIndex, _toIndex);
    return;
  }
  if (IsFavoritesShown()) {
    SetActiveGroupForFavoriteLevels(_fromIndex, _toIndex);
    return;
  }
  const int f = GlobalIndex(_fromIndex);
  // The window is known by its first level, so scrolling that does not change it costs no redraw.
  if (f == preActualIndex) return;
  preActualIndex = f;
  notExistIndexes.clear();
  for (int i = 0; i < _toIndex - _fromIndex; ++i) notExistIndexes.push_back(f + i);
  willChangeIndexes.clear();
  for (int i = 0; i < static_cast<int>(shapeContainers.size()); ++i) willChangeIndexes.push_back(i);
  // Say the slots hold 0 to 4 and the window becomes [1, 6). Levels 1 to 4 are found and struck
  // from both lists, which leaves level 5 wanted and the slot of level 0 free; that one slot is
  // redrawn.
  for (int i = 0; i < static_cast<int>(shapeContainers.size()); ++i) {
    const auto slot = std::find_if(shapeContainers.begin(), shapeContainers.end(),
                                   [&](const ShapeContainer& sc) { return sc.index == f + i; });
    if (slot == shapeContainers.end()) continue;
    std::erase(notExistIndexes, f + i);
    std::erase(willChangeIndexes, static_cast<int>(slot - shapeContainers.begin()));
  }
  // Pairs wanted levels with free slots until either list runs out, so spare slots keep their old
  // drawing.
  for (std::size_t k = 0; k < notExistIndexes.size() && k < willChangeIndexes.size(); ++k) {
    ShapeContainer& sc = shapeContainers[static_cast<std::size_t>(willChangeIndexes[k])];
    sc.index = notExistIndexes[k];
    RegenerateShape(sc);
  }
}

void LevelManager::UpdateScrollIndex(int userLevel) {
  if (orientation == 0) {
    if (linearScroll) linearScroll->SetScrollPos(userLevel);
  } else if (diagonalScroll) {
    // The reverse of GlobalIndex: level 43 with 40 linear levels is diagonal card 3.
    diagonalScroll->SetScrollPos(userLevel - LinearLevelCount());
  }
}

void LevelManager::UpdateContainersByTheme() {
  // Slots that hold no level yet or have no drawing root are passed over; the rest keep their
  // index and are redrawn where they stand.
  for (ShapeContainer& sc : shapeContainers)
    if (sc.index != -1 && sc.parentObj) RegenerateShape(sc);
  const UserManager* profile = UserManager::Instance();
  const std::shared_ptr<WeeklyGameData> week = profile ? profile->GetWeeklyGameData() : nullptr;
  // The weekly puzzle is redrawn only if it was drawn before and the profile still has the week's
  // data.
  if (week && week->gameData && weeklyShape.parentObj) {
    ScaleWeeklyShapeParent(*week->gameData);
    DrawShapeInto(weeklyShape, week->gameData.get());
  }
  for (ShapeContainer& sc : customShapeContainers)
    if (sc.index != -1 && sc.parentObj) RegenerateShape(sc, ShapeOf::MY_LEVELS);
  if (exploreShapeObjectContainer.parentObj) RegenerateShape(exploreShapeObjectContainer, ShapeOf::EXPLORE);
}

void LevelManager::OnThemeChanged() {
  // Comes first, so that no slot is redrawn while lineMats still holds the former theme's
  // materials.
  ThemeUpdated();
  UpdateContainersByTheme();
  const ThemeHandler* themes = ThemeHandler::Instance();
  // With no handler or no current theme this is false, which selects the usual logo and hides the
  // snow.
  const bool snowTheme = themes && themes->currentTheme && themes->currentTheme->themeId == "TH008";
  // The logo keeps its present sprite when the chosen one is not set.
  if (lumevardLogo && lumevardLogoSprites[snowTheme ? 1 : 0]) lumevardLogo->sprite = lumevardLogoSprites[snowTheme ? 1 : 0];
  if (snow) snow->SetActive(snowTheme);
}

}  // namespace lumevard
