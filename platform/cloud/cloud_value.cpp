/*
 * Looks up members and list elements in cloud JSON and converts single values to text, integer,
 * double or boolean. The conversions branch on the stored kind, and the numeric ones hand text to
 * one strict reader, so a value that does not fit gives nothing rather than a guess. The lookups
 * return pointers into the value they are given, which hold only while it lives unchanged.
 */
#include "platform/cloud/cloud_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

namespace platform {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A whole text of a number: spaces around it and a leading sign allowed.
template <class Number>
std::optional<Number> NumberOfText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number out{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: " 42 " gives 42, but "42x" gives nothing, and so does "1.5"
  // read as an int64.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(out)) return std::nullopt;
  return out;
}

// The range is checked after rounding and before the cast, which is undefined for a double outside
// int64. 2.5 gives 2 and 3.5 gives 4.
std::optional<int64_t> Int64OfDouble(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  const double rounded = std::nearbyint(d);  // the default rounding mode takes halves to even
  // 2^63 is the first double outside the range; -2^63 itself is inside.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(rounded);
}

}  // namespace

const CloudValue* FindMember(const CloudValue& value, const std::string& key) {
  if (!value.is_object()) return nullptr;
  const auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

const CloudValue* FindChildOf(const CloudValue& value, const std::string& key) {
  if (value.is_object()) return FindMember(value, key);
  const auto index = ListIndex(key);
  // In the list ["a", "b"] the key "1" gives "b", while "2" is past the end and gives nullptr.
  return value.is_array() && index && *index < value.size() ? &value[*index] : nullptr;
}

std::optional<size_t> ListIndex(const std::string& key) {
  // At most nine digits, so the index below cannot overflow even a 32-bit size_t; "0" passes but
  // "01" does not.
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  size_t index = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  return index;
}

// One shared null that lasts for the rest of the program, so a pointer to it can stand for an
// absent node without an owner.
const CloudValue& NullCloudValue() {
  static const CloudValue null;
  return null;
}

std::string ValueAsText(const CloudValue& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

std::optional<int64_t> TryValueAsInt64(const CloudValue& value) {
  // Must come before the is_number_integer test, which is true for unsigned values too:
  // 9223372036854775808 has to give nothing here, not a converted negative number.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) return Int64OfDouble(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return NumberOfText<int64_t>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> TryValueAsDouble(const CloudValue& value) {
  // An integer beyond 2^53 may lose its lowest digits here.
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return NumberOfText<double>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<bool> TryValueAsBool(const CloudValue& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  // Only the two words count, in either case and with spaces around them: " TRUE " gives true, the
  // text "1" nothing.
  if (value.is_string()) {
    const std::string_view text = Trimmed(value.get_ref<const std::string&>());
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
  }
  return std::nullopt;
}

}  // namespace platform
