/*
 * Writes the localized string to the text mesh, and a font size where one is given. Write needs a
 * successful TakeRenderer first.
 */
#include "presentation/text_updater.h"

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "presentation/lumevard_localization.h"

namespace lumevard {

bool TextUpdater::TakeRenderer() {
  textMesh = GetComponent<engine::TextMesh>();
  return textMesh != nullptr;
}

void TextUpdater::CheckSceneData() {
  // An empty list is a valid choice, so only a filled one is checked.
  if (!customFontSize.empty() && !ServesEveryLanguage(customFontSize.size(), "font sizes")) customFontSize.clear();
}

void TextUpdater::Write(int languageIndex) {
  textMesh->text = LumevardLocalization::Text(languageIndex, textId);
  if (customFontSize.size() > static_cast<std::size_t>(languageIndex)) textMesh->fontSize = customFontSize[languageIndex];
}

}  // namespace lumevard
