/*
 * Assembles the advert's objects in code and hands those that change later to the fields of
 * HouseAdvert. Under one panel stand a stretched backdrop and a content group that is fitted to
 * the view's width. Drawing order rises from kOrder in three steps: the backdrop, then the card
 * and the corner discs, then texts and dots. The panel is switched off at the end and stays so
 * until Present switches it on.
 */
#include "presentation/house_advert_builder.h"

#include "engine/font.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/house_advert.h"
#include "presentation/icon_glyphs.h"
#include "presentation/theme_container.h"

namespace lumevard {
namespace {

// Reference pixels on a view 1024 high; the advert stands nearer the camera than anything else.
constexpr float kNearest = -50;
constexpr int kOrder = 1000;
constexpr int kBackdropTexture = 16;
// 4096 / 16 = 256, so a tiny texture is stretched to four times the reference height of 1024.
constexpr float kBackdropStretch = 4096.f / kBackdropTexture;
constexpr float kTitleY = 230;
// The card reaches from 30 - 130 = -100 to 30 + 130 = 160, so the name at 90 and the dots at -20
// lie on it and the title at 230 lies above.
constexpr float kCardY = 30;
constexpr int kCardWidth = 540;
constexpr int kCardHeight = 260;
constexpr int kCardRadius = 40;
constexpr float kThemeNameY = 90;
constexpr float kDotsY = -20;
constexpr int kDotSize = 50;
constexpr float kDotPitch = 56;
constexpr float kCornerX = 220;  // the countdown and the close button, from the middle
constexpr float kCornerY = 430;
constexpr int kCornerSize = 72;
// The corner discs end at 220 + 72 / 2 = 256 from the middle, inside half this width, 270. Widen
// it if they move further out, or a narrow view may cut them.
constexpr float kContentWidth = kCardWidth;  // wider than the corner buttons reach
constexpr float kContentMargin = 8;
constexpr int kTitleSize = 64;
constexpr int kNameSize = 44;
constexpr int kCornerFontSize = 36;
constexpr engine::Color kInk{1, 1, 1, 1};
constexpr engine::Color kCornerGround{0, 0, 0, 0.55f};

}  // namespace

HouseAdvert* BuildHouseAdvert(engine::Scene& scene) {
  engine::Object* root = scene.CreateObject("House Advert");
  // The component sits on the root and not on the panel, so hiding the panel does not switch off
  // the behaviour that has to show it again.
  auto* advert = root->AddComponent<HouseAdvert>();
  engine::Object* panel = PlaceChild(*root, "Panel", 0, 0, kNearest);
  advert->panel = panel;

  engine::Object* backdrop = PlaceChild(*panel, "Backdrop", 0, 0);
  backdrop->transform().localScale = {kBackdropStretch, kBackdropStretch, 1};
  advert->background = AddSprite(*backdrop, engine::TextureFactory::Square(kBackdropTexture), kOrder);

  // What stands on the backdrop shrinks to fit a narrow view, so the close button is always there.
  engine::Object* content = PlaceChild(*panel, "Content", 0, 0);
  auto* fit = content->AddComponent<FitToViewWidth>();
  fit->contentWidth = kContentWidth;
  fit->margin = kContentMargin;

  engine::Object* card = PlaceChild(*content, "Card", 0, kCardY);
  advert->card = AddSprite(*card, engine::TextureFactory::RoundedRect(kCardWidth, kCardHeight, kCardRadius), kOrder + 1);
  engine::Object* title = PlaceChild(*content, "Title", 0, kTitleY);
  advert->titleText = AddText(*title, {}, kTitleSize, kOrder + 2);
  advert->titleText->fontStyle = engine::FontStyle::BOLD;
  Localize(*title, "lumevard");
  engine::Object* name = PlaceChild(*content, "Theme Name", 0, kThemeNameY);
  // Not localized like the title, because ShowTheme writes the preset's own name here.
  advert->themeNameText = AddText(*name, {}, kNameSize, kOrder + 2);

  engine::Object* dots = PlaceChild(*content, "Dots", 0, kDotsY);
  constexpr int kDots = ThemeContainer::kColorCodes;
  for (int k = 0; k < kDots; ++k) {
    // Centres the row on 0: five dots would stand at -112, -56, 0, 56 and 112. They are stored
    // from left to right, and ShowTheme gives them their colour codes in that order.
    const float x = (static_cast<float>(k) - (kDots - 1) / 2.f) * kDotPitch;
    engine::Object* dot = PlaceChild(*dots, "Dot", x, 0);
    advert->dots.push_back(AddSprite(*dot, engine::TextureFactory::Circle(kDotSize), kOrder + 2));
  }
  advert->dotSize = kDotSize * kReferencePixel;

  engine::Object* countdown = PlaceChild(*content, "Countdown", kCornerX, kCornerY);
  AddSprite(*countdown, engine::TextureFactory::Circle(kCornerSize), kOrder + 1, kCornerGround);
  engine::Object* digits = PlaceChild(*countdown, "Seconds", 0, 0);
  advert->countdownText = AddText(*digits, "", kCornerFontSize, kOrder + 2);
  advert->countdownText->color = kInk;
  advert->countdown = countdown;

  // Shares the countdown's place; Present and Update keep just one of the two active.
  engine::Object* close = PlaceChild(*content, "Close", kCornerX, kCornerY);
  AddSprite(*close, engine::TextureFactory::Circle(kCornerSize), kOrder + 1, kCornerGround);
  engine::Object* cross = PlaceChild(*close, "Icon", 0, 0);
  engine::TextMesh* icon = AddText(*cross, IconGlyph::TIMES, kCornerFontSize, kOrder + 2);
  // The cross is a private-use character, which an ordinary text font has no picture for, so the
  // icon font must be set.
  icon->font = engine::Font::Find(engine::Font::kIconFamily);
  icon->color = kInk;
  advert->closeButton = close;
  // The touch area is half as large again as the disc, 72 * 1.5 = 108 pixels each way, turned into
  // world units because CloseTapped compares there.
  advert->closeTouchSize = {kCornerSize * 1.5f * kReferencePixel, kCornerSize * 1.5f * kReferencePixel};

  panel->SetActive(false);
  return advert;
}

}  // namespace lumevard
