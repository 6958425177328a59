#include "presentation/system_language.h"

#include <cctype>
#include <string>

#include "presentation/lumevard_localization.h"

namespace lumevard {

int LanguageIndexForLocale(std::string_view locale) {
  // The language code is what comes before the territory, script, code set or modifier.
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  std::string lower;
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "zh") return LumevardLocalization::CHINESE;
  if (lower == "tr") return LumevardLocalization::TURKISH;
  return LumevardLocalization::ENGLISH;
}

}  // namespace lumevard
