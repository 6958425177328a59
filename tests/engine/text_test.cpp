/*
 * Checks text from bytes to pixels: UTF-8 decoding, right-to-left ordering, layout and drawn
 * width. The width tests add up character advances, compare the sum with the mesh's own width and
 * then look for ink in a rendered frame. Layout is tested with a made-up font of fixed metrics, so
 * its positions can be worked out by hand. The bidi and UTF-8 tests compare strings directly.
 */
#include <gtest/gtest.h>

#include "engine/bidi_text.h"
#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/text_layout.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"
#include "support/case_name.h"

namespace {

using engine::TextAlignment;
using engine::TextAnchor;
using engine::Vector2;

struct WidthCase {
  const char* what;
  std::string text;
};

// 1024 pixels high: with characterSize 0.1 one font pixel is one screen pixel.
class TextWidthTest : public ::testing::TestWithParam<WidthCase> {
 protected:
  engine::HeadlessDriver driver{1400, 1024};
  engine::Scene& scene = driver.CreateScene();
};

TEST_P(TextWidthTest, MeasuredWidthIsTheDrawnWidth) {
  // A black background lets the pixel search below take any clearly red-bearing pixel as ink.
  scene.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
  engine::Object* o = scene.CreateObject("label");
  o->transform().localPosition = {-6, 0, 0};
  o->transform().localScale = {1.5f, 1.5f, 1};
  auto* tm = o->AddComponent<engine::TextMesh>();
  tm->text = GetParam().text;
  tm->fontSize = 40;
  tm->characterSize = 0.1f;
  tm->anchor = TextAnchor::MIDDLE_LEFT;

  // The measure the game's aligners use: per character, advance × characterSize × 0.1 × scale.
  float measured = 0;
  for (char32_t ch : engine::DecodeUtf8(tm->text)) {
    float advance = 0;
    // Characters without a glyph add nothing, as in the layout.
    if (tm->GetCharacterAdvance(ch, advance)) measured += advance * tm->characterSize * 0.1f * 1.5f;
  }
  // Guards against an empty measure: if no glyph were found, both widths could be zero and the
  // comparison would pass without testing anything.
  ASSERT_GT(measured, 1.f);
  EXPECT_NEAR(tm->width(), measured, 1e-4);

  driver.Step();
  // Ink stays within the measured extent, give or take the bearings of the first and last glyph.
  const engine::CameraView view = driver.view();
  // One world unit is 100 pixels here, so the left edge at -6 lies 600 pixels left of the screen
  // centre at 700, near x = 100.
  const float left = view.WorldToScreen({-6, 0}).x, right = view.WorldToScreen({-6 + measured, 0}).x;
  // Start values beyond the screen on the wrong side: the first ink pixel replaces both, and a
  // frame without ink fails both checks below.
  float inkLeft = 1e9f, inkRight = -1e9f;
  // The rows searched, 440 to 583, are centred on 512, the height of the label at y = 0.
  for (int x = 0; x < 1400; ++x)
    for (int y = 440; y < 584; ++y)
      if (driver.PixelAt({static_cast<float>(x), static_cast<float>(y)}).r > 0.3f) {
        inkLeft = std::min(inkLeft, static_cast<float>(x));
        inkRight = std::max(inkRight, static_cast<float>(x));
      }
  EXPECT_NEAR(inkLeft, left, 8.f);
  EXPECT_NEAR(inkRight, right, 8.f);
}

// The scripts differ in how glyphs are chosen: several fonts, joined Arabic, reversed order. A sum
// of single advances has to match the drawing in each. The Arabic text is shaped beforehand, so
// the characters measured are those drawn.
INSTANTIATE_TEST_SUITE_P(Scripts, TextWidthTest,
                         ::testing::Values(WidthCase{"latin", "Slide the dots"},
                                           WidthCase{"turkish", "Şimdi ığüşöç İ"},
                                           WidthCase{"chinese", "滑动圆点无限循环"},
                                           WidthCase{"hebrew", "שלום עולם"},
                                           WidthCase{"arabic_shaped", "1. " + engine::ShapeRightToLeft("محمد علي")},
                                           WidthCase{"hair_spaced_time", "01\u200A:\u200A05\u200A.\u200A3"}),
                         testing_support::CaseName<WidthCase>);

TEST(TextMesh, HairSpaceIsANarrowBlank) {
  engine::HeadlessDriver driver(200, 200);
  auto* tm = driver.CreateScene().CreateObject("t")->AddComponent<engine::TextMesh>();
  tm->fontSize = 40;
  float hair = 0, space = 0, icon = 0, tab = 0;
  ASSERT_TRUE(tm->GetCharacterAdvance(U'\u200A', hair));
  ASSERT_TRUE(tm->GetCharacterAdvance(U' ', space));
  // Above zero as well as narrow: a missing glyph with no width would pass the second check alone.
  EXPECT_GT(hair, 0);
  EXPECT_LT(hair, space / 2);
  EXPECT_TRUE(tm->GetCharacterAdvance(U'\uf015', icon)) << "icon glyphs come from the icon font";
  EXPECT_FALSE(tm->GetCharacterAdvance(U'\t', tab)) << "a control character has no glyph";
}

// The Chinese font keeps glyphs of its own in the private use area; the icons must not come from it.
TEST(TextMesh, IconsComeFromTheIconFontWhateverTheText) {
  engine::HeadlessDriver driver(200, 200);
  engine::Scene& scene = driver.CreateScene();
  auto* plain = scene.CreateObject("plain")->AddComponent<engine::TextMesh>();
  auto* icons = scene.CreateObject("icons")->AddComponent<engine::TextMesh>();
  icons->font = engine::Font::Find(engine::Font::kIconFamily);
  for (engine::TextMesh* tm : {plain, icons}) tm->fontSize = 40;
  // The same advance from both meshes is the sign of the same font, since one mesh asks the icon
  // font directly and the other has to fall back to it.
  for (char32_t icon : {U'\uf001', U'\uf028', U'\uf0ac'}) {
    float fromPlain = 0, fromIcons = 0;
    ASSERT_TRUE(plain->GetCharacterAdvance(icon, fromPlain));
    ASSERT_TRUE(icons->GetCharacterAdvance(icon, fromIcons));
    EXPECT_EQ(fromPlain, fromIcons) << std::hex << static_cast<unsigned>(icon);
  }
}

struct LayoutCase {
  const char* what;
  const char* text;
  TextAnchor anchor;
  TextAlignment alignment;
  // Index into the glyphs laid out, not into the text: line breaks and characters without a glyph
  // are not counted.
  std::size_t probe;
  Vector2 pen;
};

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every character 10 wide but "#", which has no glyph; ascent 8, descent 2, 12 from line to line.
TEST_P(TextLayoutTest, AnchorPlacesTheBlockAndAlignmentTheLines) {
  const LayoutCase& c = GetParam();
  const engine::TextLayout layout = engine::LayOutText(
      c.text, [](char32_t ch) { return ch == U'#' ? std::nullopt : std::optional<float>(10.f); }, {8, 2, 12}, 1.f,
      c.anchor, c.alignment);
  // Stops the test before the index is used, since the glyph list may be shorter than the text.
  ASSERT_LT(c.probe, layout.glyphs.size());
  EXPECT_FLOAT_EQ(layout.glyphs[c.probe].pen.x, c.pen.x);
  EXPECT_FLOAT_EQ(layout.glyphs[c.probe].pen.y, c.pen.y);
}

// In middle_center the block is 20 by 10, so it starts at x = -10 with its top at 5, and the
// baseline is 5 - 8 = -3. In lower_right the top is at 22, so the second baseline is 22 - 8 - 12 =
// 2. In centred_line the second line is 20 shorter than the first and moves right by half of that,
// 10. In no_glyph_no_room the b takes the place right after the a.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(LayoutCase{"upper_left", "ab", TextAnchor::UPPER_LEFT, TextAlignment::LEFT, 1, {10, -8}},
                      LayoutCase{"middle_center", "ab", TextAnchor::MIDDLE_CENTER, TextAlignment::LEFT, 0, {-10, -3}},
                      // Two lines 22 high; the short second line is pushed right by the alignment.
                      LayoutCase{"lower_right", "ab\nc", TextAnchor::LOWER_RIGHT, TextAlignment::RIGHT, 2, {-10, 2}},
                      LayoutCase{"centred_line", "abcd\nab", TextAnchor::UPPER_LEFT, TextAlignment::CENTER, 4, {10, -20}},
                      LayoutCase{"no_glyph_no_room", "a#b", TextAnchor::UPPER_LEFT, TextAlignment::LEFT, 1, {10, -8}}),
    testing_support::CaseName<LayoutCase>);

TEST(BidiText, RightToLeftRunsAreReversedAndArabicJoined) {
  EXPECT_EQ(engine::VisualLine(U"abc"), U"abc");
  // Only the Hebrew run is turned round; the Latin letters and the space before it stay where they
  // are.
  EXPECT_EQ(engine::VisualLine(U"ab \u05d0\u05d1\u05d2"), U"ab \u05d2\u05d1\u05d0");
  // beh beh: initial then final form, drawn right to left.
  EXPECT_EQ(engine::VisualLine(U"\u0628\u0628"), U"\ufe90\ufe91");
}

// Shaping returns text already in drawing order, wrapped in a left-to-right override. That wrapper
// keeps a later pass from reversing it a second time.
TEST(BidiText, ShapedNamesKeepTheirDrawingOrder) {
  const std::u32string shaped = engine::DecodeUtf8(engine::ShapeRightToLeft("\u05d0\u05b8\u05d1 12"));
  // Marks left out, Arabic-Indic digits, the name read from the right, held in an override.
  EXPECT_EQ(shaped, U"\u202d\u0661\u0662 \u05d1\u05d0\u202c");
  // The override marks themselves are dropped from the result, so they cannot ask for a glyph.
  EXPECT_EQ(engine::VisualLine(shaped), U"\u0661\u0662 \u05d1\u05d0") << "a text mesh draws it as it stands";
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  // The last byte opens a two-byte sequence that never continues, and it too becomes one
  // replacement character.
  EXPECT_EQ(engine::DecodeUtf8("a\xff" "b\xc3"), U"a\ufffdb\ufffd");
  // These two bytes would spell a slash in more bytes than it needs. Each byte is replaced on its
  // own, so two characters come out.
  EXPECT_EQ(engine::DecodeUtf8("\xc0\xaf"), U"\ufffd\ufffd") << "overlong";
  // One character for each encoded length: the four take 2, 1, 3 and 4 bytes, so the round trip
  // covers every branch of the encoding.
  const std::u32string mixed = U"Şi滑\U0001F600";
  EXPECT_EQ(engine::DecodeUtf8(engine::EncodeUtf8(mixed)), mixed);
}

}  // namespace
