#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "cloud/tree_value.h"

namespace cloud {

// The ordering that the service answers queries in and that the game's client shares.
// Every comparison returns <0, 0 or >0.

// A key that reads as a 32-bit signed integer ("0", "-7", "2147483647"; not "007" or "-0").
std::optional<int32_t> IntegerKey(std::string_view key);

// Integer-like keys first, numerically; then the others in byte order.
int CompareKeys(std::string_view a, std::string_view b);

// The classes of child values in their order.
enum class ValueClass { ABSENT, FALSE, TRUE, NUMBER, STRING, OBJECT };
ValueClass ClassOf(const Value* value);  // nullptr and null are ABSENT; arrays count as OBJECT

// By class; numbers ascending (integers and doubles compared by value), strings in byte order;
// any two objects are equal (their keys then decide).
int CompareValues(const Value* a, const Value* b);

// Order by a child: the children's values (nullptr when a child lacks it), ties by key.
int CompareByChild(std::string_view keyA, const Value* a, std::string_view keyB, const Value* b);

}  // namespace cloud
