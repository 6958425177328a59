/*
 * Draws the solved shape as a silhouette below the board: a dot for each coloured cell and lines
 * between the dots. GenerateSilhouette takes the dots' places from the board's cells, so the grid
 * must be laid out first. Dots and lines are pooled, and what a smaller shape does not need is
 * switched off. The lines are prepared but left hidden; PlaySilhouetteInAnimation brings in the
 * dots alone and then sees that the level's clock is running.
 */
#include <string>

#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/silhouette_circle_info.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/sound_effect.h"

namespace lumevard {

namespace {

// Negative orders put the silhouette below the board's dots and their shadows. A line's extra
// strokes go lower still, from -3 down.
constexpr int kSilhouetteDotOrder = -1;
constexpr int kSilhouetteLineOrder = -2;
constexpr float kSilhouetteFadeRate = 2;  // per second: half a second

// A hundredth of the sprite's height in pixels: a stroke 20 pixels high is 0.2 wide. A missing
// sprite gives 0.
float StrokeWidth(const engine::SpritePtr& stroke) { return stroke ? stroke->rect.height * 0.01f : 0.f; }

}  // namespace

// Reuses the line at this index or appends a new one, so the caller must count up without gaps.
engine::LineRenderer* MainGameManager::SilhouetteLine(int index) {
  if (index < static_cast<int>(silhouetteLines.size())) return silhouetteLines[static_cast<std::size_t>(index)];
  engine::Object* made = silhouetteContainer->CreateChild("Silhouette Line");
  auto* line = made->AddComponent<engine::LineRenderer>();
  // Every line reveals on its own: a material shared between lines would reveal them all at once.
  line->material = std::make_shared<engine::Material>(*lineRendererMat);
  silhouetteLines.push_back(line);
  return line;
}

// Pieces are numbered from 1, because stroke 0 is the line itself; piece 1 is therefore child 0.
// They too must be asked for in ascending order.
engine::LineRenderer* MainGameManager::LinePiece(engine::LineRenderer& line, int pieceNumber) {
  if (pieceNumber <= line.object().childCount()) {
    return line.object().child(pieceNumber - 1)->GetComponent<engine::LineRenderer>();
  }
  engine::Object* made = line.object().CreateChild("Line Piece " + std::to_string(pieceNumber));
  auto* piece = made->AddComponent<engine::LineRenderer>();
  // Pieces carry different stroke textures, so a shared material would show the last one set on
  // all of them.
  piece->material = std::make_shared<engine::Material>(*lineRendererMat);
  return piece;
}

// Places the dots first and the lines second, since a line finds its ends by dot number. It needs
// a level, a preset and a board that is already laid out.
void MainGameManager::GenerateSilhouette() {
  const ThemeContainer::ThemePreset& preset = *CurrentPreset();
  const GameData& level = *currentGameData;
  silhouetteContainer->transform().localScale = circleContainer->transform().localScale;

  std::size_t dots = 0;
  for (int a = 0; a < level.row; ++a) {
    for (int b = 0; b < level.column; ++b) {
      const int code = level.shapeData[static_cast<std::size_t>(a * level.column + b)];
      // Empty cells get no dot and use up no number, which matters for the line ends below.
      if (code < 1) continue;
      if (dots == silhouetteShapes.size()) {
        engine::Object* made = silhouetteContainer->CreateChild("Silhouette Circle");
        made->AddComponent<engine::SpriteRenderer>();
        made->AddComponent<SilhouetteCircleInfo>();
        silhouetteShapes.push_back(made);
      }
      // The count moves on here, so the name given further down starts at 1 while the list starts
      // at 0.
      engine::Object& dot = *silhouetteShapes[dots++];
      auto* info = dot.GetComponent<SilhouetteCircleInfo>();
      info->row = a;
      info->column = b;
      info->colorCode = code;
      auto* sr = dot.GetComponent<engine::SpriteRenderer>();
      dot.transform().localScale = {1, 1, 1};
      // The silhouette lists have no entry for the empty cell, so code 1 reads entry 0. The
      // board's own circleSprites are indexed by the code itself.
      sr->sprite = preset.silhouetteCircleSprites[static_cast<std::size_t>(code - 1)];
      sr->color = preset.silhouetteCircleColors[static_cast<std::size_t>(code - 1)];
      sr->sortingOrder = kSilhouetteDotOrder;
      sr->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
      silhouetteCircleMat->SetFloat(engine::Material::kCutout, 0);
      sr->material = silhouetteCircleMat;
      dot.name = "Silhouette Circle " + std::to_string(dots);
      // The grid has a border one cell wide around the level, so level cell (0, 0) lies at grid
      // cell {1, 1}. The world position is used because dot and cell sit in different containers.
      dot.transform().SetPosition(CellAt({a + 1, b + 1})->transform().position());
      dot.SetActive(true);
    }
  }
  for (std::size_t k = dots; k < silhouetteShapes.size(); ++k) {
    // Being inactive also keeps a spare dot out of the opening animation, which picks the active
    // ones.
    silhouetteShapes[k]->SetActive(false);
    silhouetteShapes[k]->name = "Unused";
  }

  const int strokes = static_cast<int>(preset.lineSprites.size());
  silhouetteLineCount = 0;
  for (const GameData::Line& shapeLine : level.lines) {
    // Line ends number the coloured cells from 1, row by row. In a row 0, 2, 1 the end 1 is the
    // second cell and 2 is the third. Both ends must lie between 1 and the number of dots.
    engine::Object& from = *silhouetteShapes[static_cast<std::size_t>(shapeLine.lineFrom - 1)];
    engine::Object& to = *silhouetteShapes[static_cast<std::size_t>(shapeLine.lineTo - 1)];
    engine::LineRenderer& line = *SilhouetteLine(silhouetteLineCount);
    line.material->mainTexture = preset.lineSprites[0]->texture;
    line.material->SetFloat(engine::Material::kMaskPercentage, 0);
    line.sortingOrder = kSilhouetteLineOrder;
    line.widthMultiplier = StrokeWidth(preset.lineSprites[0]);
    line.transform().localScale = {1, 1, 1};
    line.transform().SetPosition(from.transform().position());
    const engine::Vector3 D = to.transform().localPosition - from.transform().localPosition;
    // The points are relative to the first dot, where the line's origin lies. For a distance of 10
    // they fall at 0, 4, 6 and 10, so the inner two coincide with the colour keys at 0.4 and 0.6.
    line.SetPositions({{0, 0, 0}, D * 0.4f, D * 0.6f, D});

    // A theme with more strokes may have left extra pieces, so they are all switched off and the
    // loop below turns on those this theme uses.
    for (int c = 0; c < line.object().childCount(); ++c) line.object().child(c)->SetActive(false);
    for (int s = 1; s < strokes; ++s) {
      engine::LineRenderer& piece = *LinePiece(line, s);
      piece.material->mainTexture = preset.lineSprites[static_cast<std::size_t>(s)]->texture;
      piece.material->SetFloat(engine::Material::kMaskPercentage, 0);
      piece.sortingOrder = line.sortingOrder - s;
      piece.transform().localPosition = {};
      piece.transform().localRotation = 0;
      piece.transform().localScale = {1, 1, 1};
      piece.widthMultiplier = StrokeWidth(preset.lineSprites[static_cast<std::size_t>(s)]);
      piece.points = line.points;
      piece.object().SetActive(true);
    }

    const int fromCode = from.GetComponent<SilhouetteCircleInfo>()->colorCode;
    const int toCode = to.GetComponent<SilhouetteCircleInfo>()->colorCode;
    // The first dot's colour holds up to 0.4 of the way, the second's from 0.6 on, and they blend
    // in between. Alpha stays at 1 throughout.
    line.colorGradient.SetKeys({{preset.lineColors[static_cast<std::size_t>(fromCode - 1)], 0.4f},
                                {preset.lineColors[static_cast<std::size_t>(toCode - 1)], 0.6f}},
                               {{1, 0}, {1, 1}});
    line.object().name = "Silhouette Line " + std::to_string(silhouetteLineCount + 1);
    // Lines wait hidden until the level is closed. LevelEditorSetToFinalForm takes an active first
    // line as the sign that this has begun.
    line.object().SetActive(false);
    ++silhouetteLineCount;
  }
  for (std::size_t k = static_cast<std::size_t>(silhouetteLineCount); k < silhouetteLines.size(); ++k) {
    silhouetteLines[k]->object().SetActive(false);
    silhouetteLines[k]->object().name = "Unused";
  }
}

// After the delay it plays the opening sound, fades the dots in and starts the clock if it is not
// yet going. With no dots to show, the clock step follows at once.
engine::Routine MainGameManager::PlaySilhouetteInAnimation(float delay) {
  co_await engine::WaitSeconds{delay};
  PlaySFX(SoundEffect::OPENING_ANIMATION);
  std::vector<engine::SpriteRenderer*> shown;
  for (engine::Object* dot : silhouetteShapes)
    if (dot->activeSelf()) shown.push_back(dot->GetComponent<engine::SpriteRenderer>());
  if (!shown.empty()) {
    float t = 0;
    do {
      t = engine::mathf::Clamp01(t + kSilhouetteFadeRate * engine::Time::smoothDeltaTime);
      // One material serves all the dots, so a single value moves them together. The clamp brings
      // t to exactly 1 and the value for 1 is written before the loop ends: steps of 0.2 seconds
      // give 0.4, 0.8, 1.
      silhouetteCircleMat->SetFloat(engine::Material::kCutout, silhouetteCircleInEasing.Evaluate(t));
      for (engine::SpriteRenderer* sr : shown) sr->material = silhouetteCircleMat;
      co_await engine::NextFrame{};
    } while (t < 1);
  }
  // A clock that has already started is left alone. Otherwise a waiting timer routine is stopped
  // first, so that two do not count for one level.
  if (!timeStarted) {
    if (timerCouroutine) StopRoutine(timerCouroutine);
    timerCouroutine = StartRoutine(SetTimer());
  }
}

}  // namespace lumevard
