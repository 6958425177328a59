/*
 * Draws a puzzle as a small picture of dots and joining lines, using pooled objects.
 * RegenerateShape finds the card and the puzzle for a container, PlaceDrawingRoot hangs the
 * container's root on that card, and DrawShapeInto swaps the old pieces for new ones. DrawLines
 * must follow DrawDots, because it takes its end points and colours from the dots in sc.circles.
 * Sizes are counted in whole pixels of the theme's dot sprite, kept in circleWidth and
 * circleHeight, and become scene units through kPixel.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "board/game_data.h"
#include "board/game_data_manager.h"
#include "board/level_playability.h"
#include "board/silhouette_circle_info.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "presentation/theme_container.h"
#include "presentation/theme_handler.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

constexpr float kPixel = 0.01f;

// Whether the theme has a dot sprite and colour and a line colour for every code of the shape.
bool ThemeCovers(const ThemeContainer::ThemePreset& theme, const GameData& d) {
  for (int code : d.shapeData) {
    // Codes below 1 are empty cells, which DrawDots skips, so they need nothing from the theme.
    if (code < 1) continue;
    const auto c = static_cast<std::size_t>(code);
    // Dot sprites and colours are indexed by the code itself, line colours by the code less one:
    // code 3 needs entry 3 in the first two and entry 2 in the last.
    if (c >= theme.circleSprites.size() || c >= theme.circleColors.size() || c - 1 >= theme.lineColors.size())
      return false;
  }
  return true;
}

}  // namespace

namespace {

// The "Scale Object" of card `k` of a carousel's content; none when there is no such card.
engine::Transform* ScaleObjectOf(engine::Transform* content, int k) {
  if (!content || k < 0 || k >= content->childCount() || content->GetChild(k)->childCount() == 0) return nullptr;
  return content->GetChild(k)->GetChild(0);
}

}  // namespace

void LevelManager::RegenerateShape(ShapeContainer& sc, ShapeOf of) {
  engine::Transform* scaleObject = nullptr;
  const GameData* d = nullptr;
  switch (of) {
    case ShapeOf::PACK: {
      // Diagonal levels follow the linear ones in the pack's single list but have a content of
      // their own. With 40 linear levels, index 43 is card 3 of the diagonal content, while the
      // puzzle is still read at 43.
      scaleObject = ScaleObjectOf(scrollFieldContents[orientation == 1 ? 1 : 0],
                                  orientation == 1 ? sc.index - LinearLevelCount() : sc.index);
      const GameDataManager* levels = GameDataManager::Instance();
      if (levels && sc.index >= 0 && sc.index < static_cast<int>(levels->gameData.size()))
        d = levels->gameData[static_cast<std::size_t>(sc.index)].get();
      break;
    }
    case ShapeOf::MY_LEVELS:
      scaleObject = ScaleObjectOf(myLevelsContent, sc.index);
      // Card 0 is the create card: nothing to draw.
      if (userCustomDataRef && sc.index > 0 && sc.index < static_cast<int>(userCustomDataRef->size()) &&
          (*userCustomDataRef)[static_cast<std::size_t>(sc.index)])
        d = (*userCustomDataRef)[static_cast<std::size_t>(sc.index)]->gameData.get();
      break;
    case ShapeOf::EXPLORE:
      scaleObject = exploreShapeContainer && exploreShapeContainer->childCount() > 0 ? exploreShapeContainer->GetChild(0)
                                                                                      : nullptr;
      if (currentExploreShapeGameData) d = currentExploreShapeGameData->gameData.get();
      break;
    case ShapeOf::FAVORITES: {
      scaleObject = ScaleObjectOf(favoritesContent, sc.index);
      if (const UserData::FavoriteShapeDetail* detail = FavoriteDetailAt(sc.index)) d = detail->gameData.get();
      break;
    }
  }
  PlaceDrawingRoot(sc, scaleObject);
  DrawShapeInto(sc, d);
}

// The root is made once per container and moves from card to card with it. With no card to go to,
// it stays under its present parent.
void LevelManager::PlaceDrawingRoot(ShapeContainer& sc, engine::Transform* scaleObject) {
  if (!sc.parentObj) sc.parentObj = &object().scene().CreateObject("Shape")->transform();
  if (!scaleObject) return;
  sc.parentObj->SetParent(scaleObject, true);
  // Set after the change of parent, so that nothing of the former card's place or size remains.
  sc.parentObj->localScale = {1, 1, 1};
  sc.parentObj->localPosition = {0, 0, 0};
}

void LevelManager::DrawShapeInto(ShapeContainer& sc, const GameData* d) {
  // The old pieces go back before any check, so a container that moves to a card without a
  // drawable puzzle does not carry the last picture along. Emptying sc.circles also matters to
  // DrawLines, which counts dots from its start.
  for (SilhouetteCircleInfo* dot : sc.circles) SendToCirclePool(dot);
  sc.circles.clear();
  for (engine::LineRenderer* line : sc.lines) SendToLinePool(line);
  sc.lines.clear();

  const ThemeHandler* themes = ThemeHandler::Instance();
  // A card whose puzzle cannot be shown stays empty rather than drawing garbage.
  if (!d || !themes || !themes->currentTheme) return;
  // DrawDots and DrawLines index the shape, the theme and sc.circles without bounds checks of
  // their own, so they run after this test and the theme test.
  if (const std::string problem = FindTargetProblem(*d); !problem.empty()) {
    engine::Log::Warning("Level browser: the thumbnail of " + d->id + " is left empty: " + problem);
    return;
  }
  if (!ThemeCovers(*themes->currentTheme, *d)) {
    engine::Log::Warning("Level browser: the theme has no colours for every dot of " + d->id);
    return;
  }
  DrawDots(sc, *d);
  DrawLines(sc, *d);
}

// Gives the factor that fits the puzzle into a card, never above 1, so small puzzles are not
// enlarged; a puzzle without size gets 1. Ten columns and four rows of 50-pixel dots with gaps of
// 10 measure 610 by 250, so a card of 305 by 250 gives 0.5.
float LevelManager::ThumbnailScale(const GameData& d) {
  ReadCircleSize();
  // There is one gap more than there are dots, since a gap also stands at both outer edges.
  const float w = static_cast<float>(circleWidth * d.column + (d.column + 1) * offsetWidth);
  const float h = static_cast<float>(d.row * circleHeight + (d.row + 1) * offsetHeight);
  return w <= 0 || h <= 0 ? 1 : std::clamp(std::min(shapeWidth / w, shapeHeight / h), 0.f, 1.f);
}

// Without a theme or a first dot sprite the sizes read earlier stay in force. DrawDots uses these
// fields as it finds them, so sizing has to come before drawing.
void LevelManager::ReadCircleSize() {
  const ThemeHandler* themes = ThemeHandler::Instance();
  if (themes && themes->currentTheme && !themes->currentTheme->circleSprites.empty() && themes->currentTheme->circleSprites[0]) {
    const engine::Rect rect = themes->currentTheme->circleSprites[0]->rect;
    circleHeight = static_cast<int>(std::nearbyint(rect.height));
    circleWidth = static_cast<int>(std::nearbyint(rect.width));
  }
}

void LevelManager::DrawDots(ShapeContainer& sc, const GameData& d) {
  // Dereferenced unchecked: DrawShapeInto has already made sure that there is a current theme.
  const ThemeContainer::ThemePreset& theme = *ThemeHandler::Instance()->currentTheme;
  const float cw = static_cast<float>(circleWidth), ch = static_cast<float>(circleHeight);
  const float ow = static_cast<float>(offsetWidth), oh = static_cast<float>(offsetHeight);
  const float tw = cw * static_cast<float>(d.column) + ow * static_cast<float>(d.column + 1);
  const float th = ch * static_cast<float>(d.row) + oh * static_cast<float>(d.row + 1);
  for (int r = 0; r < d.row; ++r)
    for (int c = 0; c < d.column; ++c) {
      const int code = d.shapeData[static_cast<std::size_t>(r * d.column + c)];
      if (code < 1) continue;
      SilhouetteCircleInfo* dot = GetFromCirclePool();
      // Dots are stored row by row with empty cells left out, and the puzzle's lines count in this
      // order. A first row of codes 2, 0, 3 gives dot 1 in column 0 and dot 2 in column 2.
      sc.circles.push_back(dot);
      dot->transform().SetParent(sc.parentObj, true);
      dot->transform().localScale = {1, 1, 1};
      dot->row = r;
      dot->column = c;
      dot->colorCode = code;
      // On a diagonal board every odd column stands half a step lower.
      const float shift = c % 2 == 1 && d.orientation >= 1 ? -(ch + oh) * 0.5f : 0;
      // Centres the picture on the root. Three columns of 50 with gaps of 10 are 190 wide, which
      // puts the dots at -60, 0 and 60 pixels. The row formula below is negated, so row 0 is at
      // the top.
      const float x = (cw + ow) * static_cast<float>(c + 1) - cw * 0.5f - tw * 0.5f;
      const float y = shift - ((ch + oh) * static_cast<float>(r + 1) - ch * 0.5f - th * 0.5f);
      dot->transform().localPosition = {x * kPixel, y * kPixel, 0};
      dot->sr->sprite = theme.circleSprites[static_cast<std::size_t>(code)];
      dot->sr->color = theme.circleColors[static_cast<std::size_t>(code)];
      dot->object().SetActive(true);
    }
}

void LevelManager::DrawLines(ShapeContainer& sc, const GameData& d) {
  const ThemeContainer::ThemePreset& theme = *ThemeHandler::Instance()->currentTheme;
  // A material is needed for each line sprite; with fewer, the picture keeps its dots and gets no
  // lines.
  if (theme.lineSprites.empty() || lineMats.size() < theme.lineSprites.size()) return;
  const auto strokeWidth = [&](std::size_t j) {
    return theme.lineSprites[j] ? theme.lineSprites[j]->rect.height * kPixel : 0.f;
  };
  for (const GameData::Line& line : d.lines) {
    // Line ends count from 1 among the drawn dots, so end 1 is sc.circles[0].
    const SilhouetteCircleInfo* from = sc.circles[static_cast<std::size_t>(line.lineFrom - 1)];
    const SilhouetteCircleInfo* to = sc.circles[static_cast<std::size_t>(line.lineTo - 1)];
    engine::LineRenderer* lr = GetFromLinePool();
    sc.lines.push_back(lr);
    lr->transform().SetParent(sc.parentObj, true);
    lr->material = lineMats[0];
    lr->widthMultiplier = strokeWidth(0);
    lr->transform().localScale = {1, 1, 1};
    // The line object sits on its first dot, so its points are offsets from there, beginning at
    // zero.
    lr->transform().SetPosition(from->transform().position());
    const engine::Vector3 a = from->transform().localPosition, b = to->transform().localPosition;
    const engine::Vector3 delta{b.x - a.x, b.y - a.y, b.z - a.z};
    lr->SetPositions({{0, 0, 0}, {delta.x * 0.4f, delta.y * 0.4f, 0}, {delta.x * 0.6f, delta.y * 0.6f, 0}, delta});
    lr->object().SetActive(true);
    engine::Object& lineObject = lr->object();
    // A pooled line may still show a stroke from its last use; the loop below switches it on again
    // if the theme has a second line sprite.
    if (lineObject.childCount() > 0) lineObject.child(0)->SetActive(false);
    // Sprite 0 belongs to the line itself and sprite j to its child j - 1, so three sprites use
    // the line and children 0 and 1. The children reuse the line's points.
    for (std::size_t j = 1; j < theme.lineSprites.size(); ++j) {
      if (static_cast<int>(j) - 1 >= lineObject.childCount()) break;
      engine::Object* strokeObject = lineObject.child(static_cast<int>(j) - 1);
      auto* stroke = strokeObject->GetComponent<engine::LineRenderer>();
      if (!stroke) continue;
      stroke->material = lineMats[j];
      stroke->widthMultiplier = strokeWidth(j);
      stroke->SetPositions(lr->points);
      strokeObject->SetActive(true);
    }
    // The first key takes the starting dot's colour and the second the end dot's; the gradient
    // goes to the main line, not to its child strokes.
    colorKeys[0].color = theme.lineColors[static_cast<std::size_t>(from->colorCode - 1)];
    colorKeys[1].color = theme.lineColors[static_cast<std::size_t>(to->colorCode - 1)];
    g.SetKeys(colorKeys, alphaKeys);
    lr->colorGradient = g;
  }
}

}  // namespace lumevard
