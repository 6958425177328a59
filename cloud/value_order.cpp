/*
 * Puts the keys and child values of the cloud tree into one order. Keys go through IntegerKey
 * first, so that numeric ones sort by number and ahead of the rest. Values are sorted by class and
 * compared further only when both are numbers or both are strings; CompareByChild then settles
 * equal values by key. Nothing here holds state.
 */
#include "cloud/value_order.h"

#include <limits>

namespace cloud {
namespace {

int Sign(auto difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

int CompareNumbers(const Value& a, const Value& b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    const auto x = a.get<int64_t>();
    const auto y = b.get<int64_t>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // long double holds every 64-bit integer exactly, so mixed pairs compare by their true value.
  const auto x = a.is_number_float() ? static_cast<long double>(a.get<double>())
                                     : static_cast<long double>(a.get<int64_t>());
  const auto y = b.is_number_float() ? static_cast<long double>(b.get<double>())
                                     : static_cast<long double>(b.get<int64_t>());
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

std::optional<int32_t> IntegerKey(std::string_view key) {
  // Eleven characters are the longest that can fit, as in "-2147483648". The limit also keeps the
  // int64_t sum below from overflowing.
  if (key.empty() || key.size() > 11) return std::nullopt;
  size_t i = 0;
  const bool negative = key[0] == '-';
  if (negative) i = 1;
  if (i >= key.size()) return std::nullopt;
  // One spelling per number: "0" passes, "007" and "-0" do not. So two different keys never read
  // as the same integer, and CompareKeys returns 0 only for identical keys.
  if (key[i] == '0' && (key.size() > i + 1 || negative)) return std::nullopt;
  int64_t number = 0;
  for (; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return std::nullopt;
    number = number * 10 + (key[i] - '0');
  }
  if (negative) number = -number;
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(number);
}

int CompareKeys(std::string_view a, std::string_view b) {
  const auto x = IntegerKey(a);
  const auto y = IntegerKey(b);
  if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
  if (x) return -1;
  if (y) return 1;
  return Sign(a.compare(b));
}

ValueClass ClassOf(const Value* value) {
  if (value == nullptr || value->is_null()) return ValueClass::ABSENT;
  if (value->is_boolean()) return value->get<bool>() ? ValueClass::TRUE : ValueClass::FALSE;
  if (value->is_number()) return ValueClass::NUMBER;
  if (value->is_string()) return ValueClass::STRING;
  return ValueClass::OBJECT;
}

int CompareValues(const Value* a, const Value* b) {
  const ValueClass classA = ClassOf(a);
  const ValueClass classB = ClassOf(b);
  if (classA != classB) return classA < classB ? -1 : 1;
  if (classA == ValueClass::NUMBER) return CompareNumbers(*a, *b);
  if (classA == ValueClass::STRING) {
    return Sign(a->get_ref<const std::string&>().compare(b->get_ref<const std::string&>()));
  }
  // Both are absent, the same boolean, or objects; the contents of objects are not looked at.
  return 0;
}

int CompareByChild(std::string_view keyA, const Value* a, std::string_view keyB, const Value* b) {
  const int byValue = CompareValues(a, b);
  return byValue != 0 ? byValue : CompareKeys(keyA, keyB);
}

}  // namespace cloud
