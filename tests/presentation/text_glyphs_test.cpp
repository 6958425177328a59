#include <gtest/gtest.h>

#include "engine/headless_driver.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"
#include "presentation/lumevard_localization.h"

namespace lumevard {
namespace {

// Every character of every text, hair spaces and bullets included, has a glyph in the game's
// fonts, so no text of any language shows a gap or a box.
TEST(TextGlyphs, EveryCharacterOfEveryLanguageHasAGlyph) {
  engine::HeadlessDriver driver(360, 640);
  engine::TextMesh* mesh = driver.CreateScene().CreateObject("Text")->AddComponent<engine::TextMesh>();
  mesh->fontSize = 32;
  for (int language = 0; language < 3; ++language) {
    for (const auto& [id, text] : LumevardLocalization::languages()[language].entries()) {
      for (char32_t ch : engine::DecodeUtf8(text)) {
        if (ch == U'\n') continue;
        float advance = 0;
        EXPECT_TRUE(mesh->GetCharacterAdvance(ch, advance)) << language << " " << id << " U+" << std::hex
                                                            << static_cast<unsigned>(ch);
      }
    }
  }
}

}  // namespace
}  // namespace lumevard
