#pragma once
#include <string_view>

namespace lumevard {

// The language index a first run takes from the system's locale ("zh_CN.UTF-8", "zh-Hant",
// "tr_TR", "en_GB", ...): Chinese in any script gives 1, Turkish 2, every other language and a
// locale that names none ("C", "POSIX", empty) gives 0, English.
int LanguageIndexForLocale(std::string_view locale);

}  // namespace lumevard
