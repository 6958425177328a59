/*
 * Builds the level editor's screen once, as a hidden tree of objects, and hands its parts to the
 * LevelEditorManager that will run it. The board comes first, then the top bar, the dot and line
 * panels that share the bottom place, the popups and the help page. Buttons are bound straight to
 * the manager's operations, and the manager later reaches panels, popups and board buttons by
 * their place in its arrays, so the order in which they are stored matters. Positions are in
 * reference pixels, and side distances are handed to a BarLayout.
 */
#include "editors/player/level_editor_screen_builder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/bar_layout.h"
#include "board/board_frame_builder.h"
#include "editors/player/edited_puzzle.h"
#include "editors/player/level_editor_manager.h"
#include "engine/collider.h"
#include "engine/font.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/position_animator.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_container.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_changer.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Reference pixels on a view 1024 high; the bars are laid out for a view 576 wide and shrink on
// a narrower one.
constexpr float kDesignWidth = 576;
// The view runs from -512 to 512, so a bar's middle is 54 in from the edge and a 72 pixel button
// leaves 18 free beyond it.
constexpr float kBarY = 458;
constexpr float kBarEdge = 56;
constexpr int kButton = 72;
constexpr int kSmallButton = 58;
constexpr int kGlyph = 32;
constexpr int kSmallGlyph = 26;
constexpr int kSwitchWidth = 150;
constexpr int kSwitchHeight = 64;
constexpr int kKnob = 56;
constexpr int kIndicator = 26;
// Raised by 44, the 26 pixel disc spans 31 to 57 above the button's middle. The button reaches 36,
// so it covers the lowest 5 and the rest peeks out.
constexpr float kIndicatorRise = 44;
// Seven pixels wider than the button on each side, which is the ring seen when a tool is on.
constexpr int kToolHalo = kButton + 14;
constexpr int kPopupWidth = 440;
constexpr int kPopupHeight = 300;
constexpr float kPopupTextY = 40;
constexpr float kPopupButtonY = -80;
constexpr int kPopupButtonWidth = 150;
constexpr int kHelpHeight = 760;
constexpr int kHelpFontSize = 20;

// Draw order: the board under the bars, the bars under the popups.
constexpr int kBackgroundOrder = -10;
constexpr int kPanelsOrder = 5;
constexpr int kFrameOrder = 6;
// Within a bar, halos and the next-colour disc are one below this, button faces on it, the knob
// and the dot picture one above, and labels two above.
constexpr int kBarOrder = LAYER_SCREEN + 2;

constexpr const char* kEraserGlyph = "\uf12d";
constexpr const char* kQuestionGlyph = "\uf128";
constexpr const char* kCircleGlyph = "\uf111";
constexpr const char* kLineGlyph = "\uf040";
constexpr const char* kPlayGlyph = "\uf04b";
constexpr const char* kMinusGlyph = "\uf068";
constexpr const char* kRowsGlyph = "\uf07d";
constexpr const char* kColumnsGlyph = "\uf07e";
constexpr const char* kSquareGlyph = "\uf0c8";
constexpr const char* kDiamondGlyph = "\uf219";

// Used for a single Build and then dropped. The screen outlives it, so callbacks must bind the
// manager or a scene object, not this builder.
class EditorScreen {
 public:
  // Members are initialised in the order they are declared, and layout_ is made on root_, so root_
  // has to stay declared before it.
  EditorScreen(engine::Scene& scene, LevelEditorManager& editor, GameScreensHandler& sh)
      : editor_(editor),
        sh_(sh),
        root_(scene.CreateObject("Level Editor Screen")),
        layout_(root_->AddComponent<BarLayout>()) {
    layout_->designWidth = kDesignWidth;
  }

  // BuildTopBar must run before BuildHelp, which binds the help button stored in help_. The root
  // is switched off at the end, and the finished screen stays hidden until it is activated.
  engine::Object* Build() {
    BuildBoard();
    BuildTopBar();
    BuildDotPanel();
    BuildLinePanel();
    BuildPopups();
    BuildHelp();
    SetThemeColors();
    root_->SetActive(false);
    return root_;
  }

 private:
  void BuildBoard() {
    engine::Object* area = PlaceChild(*root_, "Board", 0, 0);
    // Made without a sprite: the picture depends on the theme, which isn't applied here.
    editor_.gameplayBackground = AddSprite(*PlaceChild(*area, "Background", 0, 0), nullptr, kBackgroundOrder);
    // Lines and cells hang side by side at the same origin. The drawing code copies cell positions
    // and scale straight to the lines, so moving one container alone would pull lines off their
    // dots.
    editor_.silhouetteContainer = PlaceChild(*area, "Silhouette", 0, 0);
    editor_.circleContainer = PlaceChild(*area, "Circles", 0, 0);
    BuildBoardFrame(*area, editor_, kFrameOrder, kPanelsOrder);
    // A template: each stroke copies it, so masking one line leaves this one and the other lines
    // untouched.
    editor_.lineRendererMat = std::make_shared<engine::Material>();
    editor_.lineRendererMat->SetFloat(engine::Material::kMaskPercentage, 1);
  }

  // A bar before the board, shrunk with the others on a narrow view.
  engine::Object* Bar(std::string name, float y) {
    engine::Object* bar = PlaceChild(*root_, std::move(name), 0, y, -0.5f);
    layout_->scaled.push_back(&bar->transform());
    return bar;
  }
  // Keeps a part of a bar `fromSide` in from the left or the right side, whatever the width.
  engine::Object* AtSide(engine::Object* part, float fromSide, bool right) {
    // The layout keeps the part's transform, so the part must live as long as the screen.
    layout_->sidePlaces.push_back({&part->transform(), fromSide, right});
    return part;
  }

  // A round icon button bound to an editor operation, `fromSide` in from a side of its bar.
  CustomButtonEvent* Button(engine::Object& parent, std::string name, float fromSide, bool right, const char* glyph,
                            int size, void (LevelEditorManager::*operation)()) {
    // Created at x 0, since the distance from the side is given to the layout on the next line.
    auto* button = MakeButton<SimpleButtonHandler>(parent, std::move(name), 0, 0, size, size, TIER_SECONDARY, kBarOrder);
    AtSide(&button->object(), fromSide, right);
    AddButtonLabel(button->object(), glyph, false, 0, 0, size == kButton ? kGlyph : kSmallGlyph, TIER_ICON, kBarOrder + 2);
    auto* events = button->object().GetComponent<CustomButtonEvent>();
    // Null is passed when the operation takes an argument or the button has none of its own. The
    // caller then binds the click on the returned events.
    if (operation) events->onPointerClick.Bind(&editor_, operation);
    return events;
  }
  // A halo behind a tool's button that shows whether the tool is on.
  engine::SpriteRenderer* ToolHalo(CustomButtonEvent& button) {
    // Set slightly back in depth and one draw order lower, so that just the rim beyond the button
    // shows.
    engine::Object* halo = PlaceChild(button.object(), "Tool Mark", 0, 0, 0.01f);
    engine::SpriteRenderer* sr = AddSprite(*halo, engine::TextureFactory::Circle(kButton), kBarOrder - 1);
    TintFromTheme(*halo, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    return sr;
  }

  void BuildTopBar() {
    engine::Object* bar = Bar("Top Bar", kBarY);
    // The back button asks first when there is something to lose; its screen change is clicked
    // from code.
    Button(*bar, "Back Button", kBarEdge, false, IconGlyph::CHEVRON_LEFT, kButton,
           &LevelEditorManager::BackButtonClicked);
    editor_.backButtonSC = PlaceChild(*root_, "Back To My Levels", 0, 0)->AddComponent<ScreenChanger>();
    editor_.backButtonSC->sh = &sh_;
    editor_.backButtonSC->fromScreenType = ScreenType::LEVEL_EDITOR;
    editor_.backButtonSC->toScreenType = ScreenType::MY_LEVELS;
    // Kept because its click gets a second binding in BuildHelp, where the page exists: this one
    // reports the click, that one opens the page.
    help_ = Button(*bar, "Help Button", kBarEdge + kButton + 16, false, kQuestionGlyph, kButton,
                   &LevelEditorManager::HelpButtonClicked);
    Button(*bar, "Next Button", kBarEdge, true, IconGlyph::ARROW_RIGHT, kButton,
           &LevelEditorManager::NextButtonClicked);

    // The switch between the dot panel and the line panel: its knob slides under the chosen one.
    auto* toggle = MakeButton<SimpleButtonHandler>(*bar, "Switch Button", 40, 0, kSwitchWidth, kSwitchHeight,
                                                   TIER_SECONDARY, kBarOrder);
    toggle->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&editor_, &LevelEditorManager::SwitchButtonClicked);
    // Half the free width less a margin of 4: (150 - 56) / 2 - 4 = 43, so the knob rests 43 left
    // or right of the middle.
    const float knobX = (kSwitchWidth - kKnob) / 2.f - 4;
    engine::Object* knob = PlaceChild(toggle->object(), "Knob", -knobX, 0, -0.005f);
    AddSprite(*knob, engine::TextureFactory::Circle(kKnob), kBarOrder + 1);
    TintFromTheme(*knob, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
    auto* slide = toggle->object().AddComponent<PositionAnimator>();
    slide->animObj = &knob->transform();
    slide->fromPos = knob->transform().localPosition;
    // PlaceChild takes reference pixels but an animator works on local positions, so the end has
    // to be converted by hand. The z is carried over to keep the knob at its depth.
    slide->toPos = {knobX * kReferencePixel, 0, knob->transform().localPosition.z};
    slide->animSpeed = 4;
    slide->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
    editor_.switchBgAnimator = slide;
    // Both labels stay in place above the knob, each at one of its two resting points.
    AddButtonLabel(toggle->object(), kCircleGlyph, false, -knobX, 0, kSmallGlyph, TIER_ICON, kBarOrder + 2);
    AddButtonLabel(toggle->object(), kLineGlyph, false, knobX, 0, kSmallGlyph, TIER_ICON, kBarOrder + 2);
  }

  // Parts are set out from the left by a running x holding each button's middle: dot 56, dot
  // eraser 140, then the size buttons at 219, 283, 357 and 421. The last ends at 450, and on the
  // 576 wide design the board button begins at 484.
  void BuildDotPanel() {
    engine::Object* panel = Bar("Dot Panel", -kBarY);
    editor_.buttonContainers[0] = panel;
    float x = kBarEdge;
    // No glyph and no operation: the dot picture below takes the label's place, and ColorSelected
    // needs the argument bound on the next line.
    CustomButtonEvent* dot = Button(*panel, "Dot Button", x, false, "", kButton, nullptr);
    dot->onPointerClick.Bind(&editor_, &LevelEditorManager::ColorSelected, 0);
    engine::Object* picture = PlaceChild(dot->object(), "Dot", 0, 0, -0.005f);
    editor_.circleSR = AddSprite(*picture, nullptr, kBarOrder + 1);
    picture->transform().localScale = {0.5f, 0.5f, 1};
    // The next colour peeks out above the dot button while the dot tool is on.
    engine::Object* next = PlaceChild(dot->object(), "Next Color", 0, 0, 0.005f);
    // At rest the disc lies behind the button, which is larger and drawn above it, so it is out of
    // sight until the animator lifts it.
    editor_.nextColorSR = AddSprite(*next, engine::TextureFactory::Circle(kIndicator), kBarOrder - 1);
    auto* peek = next->AddComponent<PositionAnimator>();
    peek->animObj = &next->transform();
    peek->fromPos = next->transform().localPosition;
    peek->toPos = peek->fromPos + engine::Vector3{0, kIndicatorRise * kReferencePixel, 0};
    peek->animSpeed = 4;
    peek->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
    editor_.nextColorAnimator = peek;
    x += kButton + 12;
    CustomButtonEvent* eraser =
        Button(*panel, "Dot Eraser Button", x, false, kEraserGlyph, kButton, &LevelEditorManager::EraserButtonClicked);
    editor_.eraserSR_1 = ToolHalo(*eraser);
    // The two pictures a tool's halo switches between: a 2 pixel dot lost behind the button, and a
    // disc wide enough to show round it.
    editor_.dotEraserSprites = {engine::TextureFactory::Circle(2), engine::TextureFactory::Circle(kToolHalo)};
    // Steps from the middle of a large button to that of a small one: half of each plus a gap of
    // 14, so 65 + 14 = 79.
    x += (kButton + kSmallButton) / 2.f + 14;
    const struct {
      const char* name;
      const char* glyph;
      bool rows, increase;
    } sizes[] = {{"Remove Row", kMinusGlyph, true, false}, {"Add Row", IconGlyph::PLUS, true, true},
                 {"Remove Column", kMinusGlyph, false, false}, {"Add Column", IconGlyph::PLUS, false, true}};
    for (const auto& size : sizes) {
      CustomButtonEvent* button = Button(*panel, size.name, x, false, size.glyph, kSmallButton, nullptr);
      // Both operations take the same bool, true to add and false to remove, so one binding serves
      // all four buttons.
      button->onPointerClick.Bind(&editor_, size.rows ? &LevelEditorManager::ChangeRowLength : &LevelEditorManager::ChangeColumnLength,
                                  size.increase);
      // Which way the pair resizes: rows up and down, columns across.
      if (size.increase) {
        // Placed on the pair's second button, when both positions are known. Half a step back is
        // the midpoint: 283 - 32 = 251 for the rows.
        engine::Object* mark = AtSide(PlaceChild(*panel, size.rows ? "Rows Mark" : "Columns Mark", 0, kSmallButton * 0.75f),
                                      x - (kSmallButton + 6) / 2.f, false);
        // The mark is an icon glyph, so the text's font is replaced with the icon font.
        AddText(*mark, size.rows ? kRowsGlyph : kColumnsGlyph, kSmallGlyph - 6, kBarOrder)->font =
            engine::Font::Find(engine::Font::kIconFamily);
        TintFromTheme(*mark, RendererTypeForTheme::TEXT_MESH, POOL_ICON);
      }
      // Buttons of a pair are 6 apart, and 10 more separates the row pair from the column pair.
      x += kSmallButton + 6 + (size.increase ? 10 : 0);
    }
    // One board-kind button for each kind: the one shown asks for the other kind.
    CustomButtonEvent* toDiagonal = Button(*panel, "Diagonal Board Button", kBarEdge, true, kDiamondGlyph, kButton, nullptr);
    toDiagonal->onPointerClick.Bind(&editor_, &LevelEditorManager::ChangeBoard, 1);
    CustomButtonEvent* toLinear = Button(*panel, "Linear Board Button", kBarEdge, true, kSquareGlyph, kButton, nullptr);
    toLinear->onPointerClick.Bind(&editor_, &LevelEditorManager::ChangeBoard, 0);
    // Both buttons share one place, and the manager shows one at a time. Index 0 must be the
    // button seen on a linear board, because BoardChangeApproved reads the current kind from it.
    editor_.boardButtons = {&toDiagonal->object(), &toLinear->object()};
  }

  // Takes the same place as the dot panel. SwitchButtonClicked shows one and hides the other.
  void BuildLinePanel() {
    engine::Object* panel = Bar("Line Panel", -kBarY);
    editor_.buttonContainers[1] = panel;
    float x = kBarEdge;
    CustomButtonEvent* line = Button(*panel, "Line Button", x, false, kLineGlyph, kButton, &LevelEditorManager::LineButtonClicked);
    editor_.lineDrawerSR = ToolHalo(*line);
    editor_.lineDrawerSprites = {engine::TextureFactory::Circle(2), engine::TextureFactory::Circle(kToolHalo)};
    x += kButton + 12;
    CustomButtonEvent* eraser =
        Button(*panel, "Line Eraser Button", x, false, kEraserGlyph, kButton, &LevelEditorManager::EraserButtonClicked);
    editor_.eraserSR_2 = ToolHalo(*eraser);
    // Both tools have buttons of the same size, so the same pair of pictures fits.
    editor_.lineEraserSprites = editor_.lineDrawerSprites;
    Button(*panel, "Line Animation Button", kBarEdge, true, kPlayGlyph, kButton,
           &LevelEditorManager::LineAnimButtonClicked);
    // The editor starts on the dot panel, so this one is built hidden.
    panel->SetActive(false);
  }

  // A popup of the editor with its text; OK closes it, or a confirmation runs `confirm` first.
  engine::Object* EditorPopup(std::string name, std::string textId, void (LevelEditorManager::*confirm)()) {
    const Popup popup = BuildFittedPopup(*root_, std::move(name), std::move(textId), kPopupWidth, kPopupHeight, kPopupTextY);
    // With a confirmation, OK and Cancel stand at 87 and -87: each is 150 wide, which leaves 24
    // between them. A plain message has OK alone in the middle.
    const float okX = confirm ? kPopupButtonWidth / 2.f + 12 : 0;
    CustomButtonEvent* ok = AddClosingButton(popup, "OK Button", okX, kPopupButtonY, kPopupButtonWidth, TIER_PRIMARY,
                                             IconGlyph::CHECK, TIER_LABEL);
    if (confirm) {
      // The popup closes by the button's own action, so the operation bound here needn't close it.
      // Cancel gets no operation and just closes.
      ok->onPointerClick.Bind(&editor_, confirm);
      AddClosingButton(popup, "Cancel Button", -okX, kPopupButtonY, kPopupButtonWidth, TIER_POPUP, IconGlyph::TIMES,
                       TIER_ICON);
    }
    return popup.root;
  }

  // The index is the contract: the manager shows warnings by number, such as 0 for leaving, 5 for
  // a single colour and 7 for a board change. Reordering the table would show the wrong text and,
  // for 0 and 7, run the wrong operation on OK.
  void BuildPopups() {
    const struct {
      const char* name;
      const char* textId;
      void (LevelEditorManager::*confirm)();
    } popups[8] = {{"Leave Popup", "popupEditor2", &LevelEditorManager::LevelEditorExitButtonClicked},
                   {"Two Dots For A Line Popup", "popupEditor7", nullptr},
                   {"Dots And A Line Popup", "popupEditor6", nullptr},
                   {"Use The Switch Popup", "popupEditor4", nullptr},
                   {"Line Limit Popup", "popupEditor9", nullptr},
                   {"Another Colour Popup", "popupEditor12", nullptr},
                   {"No Line To Animate Popup", "popupEditor11", nullptr},
                   {"Board Change Popup", "popupEditor3", &LevelEditorManager::BoardChangeApproved}};
    // Runs over the manager's array, so that array must not be longer than the table.
    for (std::size_t i = 0; i < editor_.warningPopups.size(); ++i)
      editor_.warningPopups[i] = EditorPopup(popups[i].name, popups[i].textId, popups[i].confirm);
  }

  // The help page: what each tool does, opened by the help button.
  void BuildHelp() {
    engine::Object* help = BuildHelpPage(*root_, "Help Page", "help16", {"help4", "help6", "help17", "help9", "help15", "help8"},
                                         kPopupWidth + 40, kHelpHeight, 310, 220, 82, kHelpFontSize);
    // The page's pointer is captured by value, as the builder is gone by the time of a click.
    help_->onPointerClick.Bind([help] { help->SetActive(true); });
  }

  // The next-colour indicator's colours: for every theme, the colour the dot tool gives next.
  void SetThemeColors() {
    const ThemeContainer* themes = editor_.GetComponent<ThemeContainer>();
    // Without a theme container the colours the manager holds are left as they are.
    if (!themes) return;
    editor_.smallCircleColors.clear();
    for (const ThemeContainer::ThemePreset& preset : themes->themePresets) {
      // The first circle colour belongs to the empty cell and isn't counted. A theme with that one
      // alone gives 0 colours, and the loop is skipped before it can divide by zero.
      const int colors = std::min(kEditorDotColors, static_cast<int>(preset.circleColors.size()) - 1);
      LevelEditorManager::SmallCircleColors entry;
      // Entry i holds the colour after dot colour i, wrapping at the end. With five colours, i = 0
      // takes index 2, and i = 4 wraps to (5 % 5) + 1 = 1.
      for (int i = 0; i < colors; ++i)
        entry.color.push_back(preset.circleColors[static_cast<std::size_t>((i + 1) % colors + 1)]);
      // Every theme gets an entry, even an empty one, so the list can be indexed like
      // themePresets.
      editor_.smallCircleColors.push_back(std::move(entry));
    }
  }

  LevelEditorManager& editor_;
  GameScreensHandler& sh_;
  engine::Object* root_;
  BarLayout* layout_;
  // Set by BuildTopBar and null until then.
  CustomButtonEvent* help_ = nullptr;
};

}  // namespace

// The builder is a temporary and ends with this statement. The caller gets the inactive root, and
// editor and sh must outlive the screen, since its buttons keep pointing to them.
engine::Object* BuildLevelEditorScreen(engine::Scene& scene, LevelEditorManager& editor, GameScreensHandler& sh) {
  return EditorScreen(scene, editor, sh).Build();
}

}  // namespace lumevard
