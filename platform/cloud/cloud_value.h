#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A value of the cloud tree as the game reads and writes it: null (absent), a boolean, a number
// (64-bit integer or double), a string, or an object of children. Objects keep the order in
// which their keys arrive, so the children of an ordered query stay in query order.
using CloudValue = nlohmann::ordered_json;

// Reading a stored value as the kind the game expects. Numbers, numeric text and booleans convert
// into one another the way a phone's runtime converts them; anything else gives nothing.
std::string ValueAsText(const CloudValue& value);  // null gives ""; objects their JSON text
std::optional<int64_t> TryValueAsInt64(const CloudValue& value);  // a double to nearest, halves to even
std::optional<double> TryValueAsDouble(const CloudValue& value);
std::optional<bool> TryValueAsBool(const CloudValue& value);

// The member of an object, or nullptr when the value is no object or lacks it.
const CloudValue* FindMember(const CloudValue& value, const std::string& key);

// The child under one key: a member of an object or, for a key "0", "1", …, an element of a list.
const CloudValue* FindChildOf(const CloudValue& value, const std::string& key);
// The element a key names in a list: "0", "1", … without leading zeros.
std::optional<size_t> ListIndex(const std::string& key);
const CloudValue& NullCloudValue();

// The placeholder that the service replaces by its clock, in milliseconds since 1970-01-01 UTC.
struct ServerValue {
  static CloudValue Timestamp() { return CloudValue{{".sv", "timestamp"}}; }
};

}  // namespace platform
