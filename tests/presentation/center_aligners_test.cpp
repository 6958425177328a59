/*
 * Checks that a row of sprites and texts is laid side by side with a gap of 1 and then centred on
 * x 0, whether the aligner acts on request, on being enabled, or on being shown in some language.
 * MakeEntry puts the entries at x 7, away from the expected places; a test then asks for or
 * triggers a layout and steps a frame, since the layout waits for the end of the frame. Two
 * fixtures add the weekly timer's special width and widths fixed per language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture.h"
#include "presentation/center_aligner.h"
#include "presentation/center_aligner_auto.h"
#include "presentation/center_aligner_localization.h"
#include "settings_scene.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::TextAnchor;

// One entry of a row: a sprite of so many texture pixels at a scale, a text of a given world
// width, or an empty object.
struct Entry {
  // LEFT_TEXT differs from TEXT in its anchor: its x is its left edge, so the same width of 3
  // lands at -3 instead of -1.5.
  enum Kind { SPRITE, TEXT, LEFT_TEXT, EMPTY } kind;
  float size = 0;  // texture pixels for a sprite, world units for a text
  float scaleX = 1;
};

// The index ends up in the object's name, and a test below looks for "Entry 1" in the log, so the
// names must keep this form. An EMPTY entry gets no component and so has nothing to measure.
engine::Object* MakeEntry(engine::Object& row, const Entry& e, int index) {
  engine::Object* o = row.CreateChild("Entry " + std::to_string(index));
  o->transform().localPosition = {7, 0.5f, 0.25f};
  o->transform().localScale = {e.scaleX, 1, 1};
  if (e.kind == Entry::SPRITE) {
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(static_cast<int>(e.size), 10));
  } else if (e.kind != Entry::EMPTY) {
    auto* text = o->AddComponent<engine::TextMesh>();
    text->text = "Lumevard";
    text->fontSize = 40;
    text->anchor = e.kind == Entry::LEFT_TEXT ? TextAnchor::MIDDLE_LEFT : TextAnchor::MIDDLE_CENTER;
    // The text and font size are set first because width() is read here: a text that measures 6
    // and should be 3 gets half its character size.
    text->characterSize *= e.size / text->width();  // the width grows with the character size
  }
  return o;
}

struct RowCase {
  // Becomes part of the test's name unchanged, so it must be unique and hold just letters, digits
  // and underscores.
  const char* what;
  std::vector<Entry> entries;
  std::vector<float> x;  // each entry's local x after the layout
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

// The order is that of the names in RowCaseName, which uses the value as an index.
enum class Aligner { ON_REQUEST, ON_ENABLE, LOCALIZED };

// A sprite of 200 pixels is 2 wide. For text_then_sprite the row is 3 + 1 + 2 = 6 long and starts
// at -3, so the text's centre is at -3 + 1.5 = -1.5 and the sprite's at -3 + 3 + 1 + 1 = 2. A
// skipped entry takes no place but still shifts with the centring: in skipped_middle_entry the row
// is 5 long, so the empty one goes from 7 to 7 - 2.5 = 4.5.
const std::vector<RowCase> kRows{
    {"one_sprite", {{Entry::SPRITE, 200}}, {0}},
    {"text_then_sprite", {{Entry::TEXT, 3}, {Entry::SPRITE, 200}}, {-1.5f, 2}},
    {"middle_left_text_first", {{Entry::LEFT_TEXT, 3}, {Entry::SPRITE, 200}}, {-3, 2}},
    {"scaled_sprite", {{Entry::SPRITE, 100, 2}, {Entry::SPRITE, 200}}, {-1.5f, 1.5f}},
    // The first place of the row is the list's: a skipped first entry leaves the gap after it.
    {"skipped_first_entry", {{Entry::EMPTY}, {Entry::SPRITE, 200}, {Entry::SPRITE, 200}}, {4, -1, 2}},
    {"skipped_middle_entry", {{Entry::SPRITE, 200}, {Entry::EMPTY}, {Entry::SPRITE, 200}}, {-1.5f, 4.5f, 1.5f}},
};

class CenterRowLayout : public ::testing::TestWithParam<std::tuple<RowCase, Aligner>> {};

TEST_P(CenterRowLayout, PlacesTheRowSideBySideAndCentresIt) {
  const auto& [c, kind] = GetParam();
  engine::HeadlessDriver driver{360, 640};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* row = scene.CreateObject("Row");
  // The two aligners that react to being enabled need a hidden row, so that showing it below comes
  // after their lists are filled.
  row->SetActive(kind == Aligner::ON_REQUEST);
  std::vector<engine::Object*> entries;
  for (std::size_t i = 0; i < c.entries.size(); ++i) entries.push_back(MakeEntry(*row, c.entries[i], static_cast<int>(i)));
  std::vector<engine::Transform*> placements;
  for (engine::Object* e : entries) placements.push_back(&e->transform());

  switch (kind) {
    case Aligner::ON_REQUEST: {
      auto* aligner = row->AddComponent<CenterAligner>();
      aligner->objs = placements;
      scene.SetActive(true);
      driver.Step();
      EXPECT_FLOAT_EQ(entries[0]->transform().localPosition.x, 7) << "not laid out until asked";
      aligner->AlignObjects(false);
      break;
    }
    case Aligner::ON_ENABLE:
      row->AddComponent<CenterAlignerAuto>()->objs = placements;
      break;
    case Aligner::LOCALIZED: {
      auto* aligner = row->AddComponent<CenterAlignerLocalization>();
      for (engine::Object* e : entries) aligner->centerObjects.push_back({e});
      break;
    }
  }
  scene.SetActive(true);
  row->SetActive(true);
  EXPECT_FLOAT_EQ(entries[0]->transform().localPosition.x, 7) << "laid out at the end of the frame";
  driver.Step();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_NEAR(entries[i]->transform().localPosition.x, c.x[i], 1e-4) << "entry " << i;
    EXPECT_FLOAT_EQ(entries[i]->transform().localPosition.y, 0.5f) << "y is kept";
    EXPECT_FLOAT_EQ(entries[i]->transform().localPosition.z, 0.25f) << "z is kept";
  }
}

std::string RowCaseName(const ::testing::TestParamInfo<std::tuple<RowCase, Aligner>>& info) {
  const char* kinds[] = {"on_request", "on_enable", "localized"};
  return std::string(std::get<0>(info.param).what) + "_" + kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Rows, CenterRowLayout,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(Aligner::ON_REQUEST, Aligner::ON_ENABLE,
                                                              Aligner::LOCALIZED)),
                         RowCaseName);

// The weekly countdown's row: the timer text, then a clock sprite.
class WeeklyTimerRow : public ::testing::Test {
 protected:
  WeeklyTimerRow() {
    engine::Object* row = scene.CreateObject("Weekly Timer");
    timer = MakeEntry(*row, {Entry::TEXT, 1}, 0);
    timer->name = CenterAligner::kWeeklyTimerName;
    clock = MakeEntry(*row, {Entry::SPRITE, 200}, 1);
    aligner = row->AddComponent<CenterAligner>();
    aligner->objs = {&timer->transform(), &clock->transform()};
    scene.SetActive(true);
    driver.Step();
    // The character size was fitted to a width of 1 for "Lumevard", so that width does not hold
    // for "4"; the tests read Text().width() instead.
    Text().text = "4";
  }
  engine::TextMesh& Text() { return *timer->GetComponent<engine::TextMesh>(); }
  // Where the clock goes when the timer is measured at `width`: after the text and a gap of 1,
  // then the row of width + 1 + 2 is centred.
  static float ClockAt(float width) { return width + 1 + 1 - (width + 3) / 2; }

  // Comes before `scene`, whose initialiser calls it: members are initialised in the order of
  // declaration.
  engine::HeadlessDriver driver{360, 640};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* timer = nullptr;
  engine::Object* clock = nullptr;
  CenterAligner* aligner = nullptr;
};

TEST_F(WeeklyTimerRow, TheSpecialCaseMeasuresMinutesAndSecondsWhateverTheTimerShows) {
  Text().text = "59\u200A:\u200A59";
  const float sampleWidth = Text().width();
  Text().text = "4";
  // ClockAt(w) comes to w / 2 + 0.5, so measuring the "4" instead of the sample would put the
  // clock further left. This makes sure that the two widths are far enough apart to tell.
  ASSERT_LT(Text().width(), sampleWidth / 2);
  aligner->AlignObjects(true);
  driver.Step();
  EXPECT_NEAR(clock->transform().localPosition.x, ClockAt(sampleWidth), 1e-4);
  EXPECT_EQ(Text().text, "4") << "its own text is put back";
}

TEST_F(WeeklyTimerRow, TheLastRequestOfAFrameSaysWhetherTheSpecialCaseCounts) {
  aligner->AlignObjects(true);
  aligner->AlignObjects(false);
  driver.Step();
  EXPECT_NEAR(clock->transform().localPosition.x, ClockAt(Text().width()), 1e-4);
  // Moved off its place so that a second layout, if one were still pending, would show in the next
  // frame.
  clock->transform().localPosition.x = 9;
  driver.Step();
  EXPECT_FLOAT_EQ(clock->transform().localPosition.x, 9) << "one layout for the frame's requests";
}

}  // namespace

namespace settings_test {
namespace {

// A row of a sprite and a text whose widths are fixed per language.
class LocalizedRow : public SettingsSceneTest {
 protected:
  // The row stays hidden while it is built, so the aligner is not enabled before its widths are
  // in. The icon's fixed width of 1 differs from the 2 its sprite would measure.
  void Build(std::vector<float> textWidths) {
    run = Start([&](engine::Scene& scene) {
      row = scene.CreateObject("Header");
      row->SetActive(false);
      icon = MakeEntry(*row, {Entry::SPRITE, 200}, 0);
      label = MakeEntry(*row, {Entry::TEXT, 1}, 1);
      aligner = row->AddComponent<CenterAlignerLocalization>();
      aligner->centerObjects = {{icon, true, {1, 1, 1}}, {label, true, std::move(textWidths)}};
    });
  }
  // Hiding first makes each call a fresh showing even if the row is visible already, and the one
  // frame lets the layout run.
  void Show() {
    row->SetActive(false);
    row->SetActive(true);
    run->runtime.Step(1.f / 60);
  }
  float LabelX() const { return label->transform().localPosition.x; }
  // The label's x in a row of the icon (width 1), a gap of 1 and a label of this width.
  static float LabelAt(float width) { return 1 + 1 + width / 2 - (2 + width) / 2; }

  std::unique_ptr<SettingsScene> run;
  engine::Object* row = nullptr;
  engine::Object* icon = nullptr;
  engine::Object* label = nullptr;
  CenterAlignerLocalization* aligner = nullptr;
};

TEST_F(LocalizedRow, FixedWidthsFollowTheLanguageAtEachShowing) {
  SystemLocale english{"en_US.UTF-8"};
  Build({2, 3, 4});
  Show();
  EXPECT_FLOAT_EQ(LabelX(), LabelAt(2));
  run->settings->SwitchLanguage();
  ASSERT_EQ(run->settings->languageIndex, 1);
  EXPECT_FLOAT_EQ(LabelX(), LabelAt(2)) << "a shown row does not follow the change";
  Show();
  EXPECT_FLOAT_EQ(LabelX(), LabelAt(3));
  // The row is 1 + 1 + 3 = 5 long, so the icon's centre is at 0.5 - 2.5 = -2; with the first width
  // of 2 it would be at 0.5 - 2 = -1.5.
  EXPECT_FLOAT_EQ(icon->transform().localPosition.x, -2);
}

TEST_F(LocalizedRow, FewerWidthsThanLanguagesAreRefusedAndTheEntryIsMeasured) {
  SystemLocale english{"en_US.UTF-8"};
  Build({2, 3});
  Show();
  EXPECT_TRUE(Logged("2 fixed widths for 3 languages on Entry 1"));
  EXPECT_NEAR(LabelX(), LabelAt(1), 1e-4) << "measured at its own width of 1";
}

}  // namespace
}  // namespace settings_test
}  // namespace lumevard
