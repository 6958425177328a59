#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud {

// A node of the cloud tree: null (absent), a boolean, a number (64-bit integer or double), a
// string, or an object of child nodes. Objects keep their keys sorted, so a value has one
// canonical text.
using Value = nlohmann::json;

inline constexpr size_t kMaxKeyBytes = 768;
inline constexpr int kMaxDepth = 32;                  // nesting of a written value below its node
inline constexpr size_t kMaxBodyBytes = 1024 * 1024;  // a request body
inline constexpr size_t kMaxPathKeys = 32;            // keys of a node's path, a PATCH's too
// Every stored leaf lies at most this many keys below the root, so that no read or write of the
// tree goes deeper than that.
inline constexpr size_t kMaxStoredDepth = kMaxPathKeys + static_cast<size_t>(kMaxDepth);
inline constexpr size_t kMaxUpdatePaths = 1000;       // paths of one PATCH

// Keys are non-empty UTF-8 of at most 768 bytes without . $ # [ ] / or control characters.
bool IsValidKey(std::string_view key);

// "a/b/c" → {"a","b","c"}; "" and "/" → the root {}. One leading and one trailing "/" are
// tolerated; an empty or invalid key in between is not, nor more than kMaxPathKeys keys (nullopt).
std::optional<std::vector<std::string>> ParsePath(std::string_view path);
std::string JoinPath(const std::vector<std::string>& keys);

// The stored form of a written value: arrays become objects keyed "0".."n-1", null children are
// dropped, objects left empty become null, integers that fit are 64-bit signed. Keys must be
// valid and the nesting at most kMaxDepth; on a fault the message is returned in *error.
Value NormaliseValue(Value written, std::string* error);

// Replaces every {".sv": "timestamp"} by nowMs. Any other ".sv" value is an error.
bool ResolveServerValues(Value& value, int64_t nowMs, std::string* error);

// Whether the JSON text nests objects and arrays at most maxDepth deep; checked before parsing so
// that a hostile body is turned away cheaply.
bool JsonNestingWithin(std::string_view text, int maxDepth);

// A list: an object whose keys are exactly "0".."n-1".
bool IsListForm(const Value& value);
// A list's items in their order (its keys sort as text: "10" before "2"). Only for a list.
std::vector<const Value*> ListItems(const Value& list);

// The answered form: an object whose keys are exactly "0".."n-1" becomes an array (also inside).
Value ToAnswerForm(const Value& stored);
// ToAnswerForm(stored).dump(), written straight from the stored form.
std::string AnswerText(const Value& stored);

// The child of a value at the given relative keys, or nullptr when absent.
const Value* FindChild(const Value& value, const std::vector<std::string>& keys, size_t from = 0);

// Sets (or with a null child, removes) the child at the relative keys inside root, keeping the
// stored form: objects left empty disappear, a leaf in the way is replaced by an object.
void SetChild(Value& root, const std::vector<std::string>& keys, size_t from, Value child);

}  // namespace cloud
