/*
 * Shortens a count for display: FormatNumber clears the digits after the third, then picks a unit
 * by size and lets Decimals or Grouped write the figure.
 */
#include "screens/count_format.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "board/level_clock.h"

namespace lumevard {
namespace {

// `value` with at most `decimals` decimals, trailing zeros dropped ("0.##").
std::string Decimals(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Without this check a whole number such as "100" would lose its own zeros.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// "#,0": groups of three digits.
std::string Grouped(std::int64_t value) {
  std::string digits = std::to_string(value);
  // Working from the right keeps the remaining positions valid, and stopping at 0 avoids a leading
  // comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

}  // namespace

std::string FormatNumber(std::int64_t num) {
  if (num < 0) num = 0;
  // Zero is left out because its logarithm is not finite. 1234567 gives e = 4, so it becomes
  // 1230000 and shows as 1.23 with an M.
  if (num > 0) {
    const int e = static_cast<int>(std::max(0.0f, std::log10(static_cast<float>(num)) - 2));
    std::int64_t i = 1;
    for (int k = 0; k < e; ++k) i *= 10;
    num -= num % i;
  }
  const std::string hair(kHairSpace);
  if (num >= 1'000'000'000) return Decimals(static_cast<double>(num) / 1e9, 2) + hair + "B";
  if (num >= 1'000'000) return Decimals(static_cast<double>(num) / 1e6, 2) + hair + "M";
  if (num >= 1'000) return Decimals(static_cast<double>(num) / 1e3, 1) + hair + "k";
  return Grouped(num);
}

}  // namespace lumevard
