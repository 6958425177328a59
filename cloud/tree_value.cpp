/*
 * Converts JSON values between the form a caller writes, the form the tree keeps and the form an
 * answer takes, and checks, splits and joins the paths that address them. In stored form an array
 * is an object keyed by index, and nulls and emptied objects vanish, so null stands for absence.
 * Answers turn a gapless run of index keys back into a list. Server values must be resolved before
 * normalising, because their key starts with a dot, which the key check refuses. FindChild and
 * SetChild walk and edit a value in memory under the same rule about null. No state is kept
 * between calls.
 */
#include "cloud/tree_value.h"

#include <iterator>
#include <limits>

namespace cloud {
namespace {

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t codePoint = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      extra = 1;
      codePoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2;
      codePoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3;
      codePoint = byte & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // fails here, before the loop reads past it.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each number of extra bytes. Anything lower is an overlong
    // form: C0 AF decodes to 0x2F, a '/' that the bytewise test in IsValidKey would not notice.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

bool IsServerValue(const Value& value) {
  return value.is_object() && value.size() == 1 && value.contains(".sv");
}

// In place, so that the written value's strings and maps are kept rather than copied.
bool Normalise(Value& value, int depth, std::string* error) {
  if (depth > kMaxDepth) {
    *error = "value nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  // Integers end up signed where they fit, so 5 has one stored type however it was parsed. From
  // 2^63 up they become doubles and may lose low digits.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      value = static_cast<int64_t>(number);
    } else {
      value = static_cast<double>(number);
    }
    return true;
  }
  if (value.is_array()) {
    // Nulls leave gaps rather than shifting later items: [7,null,9] becomes {"0":7,"2":9}, and
    // [null] becomes null.
    Value object = Value::object();
    for (size_t i = 0; i < value.size(); ++i) {
      Value& child = value[i];
      if (!Normalise(child, depth + 1, error)) return false;
      if (!child.is_null()) object[std::to_string(i)] = std::move(child);
    }
    value = object.empty() ? Value() : std::move(object);
    return true;
  }
  if (value.is_object()) {
    for (auto at = value.begin(); at != value.end();) {
      if (!IsValidKey(at.key())) {
        *error = "bad key \"" + at.key() + "\"";
        return false;
      }
      if (!Normalise(*at, depth + 1, error)) return false;
      // Tested after the recursion, so a child that has just emptied goes too: {"a":{"b":null}}
      // collapses to null. erase returns the next iterator, which keeps the loop valid.
      at = at->is_null() ? value.erase(at) : std::next(at);
    }
    if (value.empty()) value = nullptr;
    return true;
  }
  if (value.is_binary() || value.is_discarded()) {
    *error = "unsupported value";
    return false;
  }
  return true;
}

// One serializer writes every leaf, as dump() would, into the answer's text.
using LeafWriter = nlohmann::detail::serializer<Value>;

// Must give the same shape as ToAnswerForm, without building the converted tree. The serializer
// appends to the same string as the punctuation here, so the pieces land in call order.
void WriteAnswerText(const Value& stored, LeafWriter& leaves, std::string& text) {
  if (!stored.is_object()) {
    leaves.dump(stored, false, false, 0);
    return;
  }
  if (IsListForm(stored)) {
    const std::vector<const Value*> ordered = ListItems(stored);
    text += '[';
    for (size_t i = 0; i < ordered.size(); ++i) {
      if (i > 0) text += ',';
      WriteAnswerText(*ordered[i], leaves, text);
    }
    text += ']';
    return;
  }
  text += '{';
  bool first = true;
  for (const auto& item : stored.items()) {
    if (!first) text += ',';
    first = false;
    // The key goes through the serializer as a string value, which quotes it and escapes quotes
    // and backslashes.
    leaves.dump(Value(item.key()), false, false, 0);
    text += ':';
    WriteAnswerText(item.value(), leaves, text);
  }
  text += '}';
}

}  // namespace

// True when the keys are exactly 0 to size - 1. Keys are unique and leading zeros are refused, so
// n distinct indexes below n leave no gap: {"0":7,"2":9} fails because 2 is not below its size of
// 2.
bool IsListForm(const Value& value) {
  if (!value.is_object() || value.empty()) return false;
  size_t expected = 0;
  // Sorted key order puts "10" before "2", so count instead of walking in order.
  for (const auto& item : value.items()) {
    const std::string& key = item.key();
    // Nine digits at most keep std::stoul within range on any platform.
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
    for (char c : key) {
      if (c < '0' || c > '9') return false;
    }
    if (std::stoul(key) >= value.size()) return false;
    ++expected;
  }
  return expected == value.size();
}

// Call only when IsListForm holds: otherwise an index could fall outside the vector or a slot stay
// null. The pointers refer into list and last only as long as it stays unchanged.
std::vector<const Value*> ListItems(const Value& list) {
  std::vector<const Value*> ordered(list.size());
  for (const auto& item : list.items()) ordered[std::stoul(item.key())] = &item.value();
  return ordered;
}

bool IsValidKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyBytes) return false;
  for (char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
  }
  return IsValidUtf8(key);
}

// One slash at either end is dropped, so "/Users/u1/" gives {"Users","u1"}, while "" and "/" give
// no keys, meaning the root. An empty key in the middle, as in "a//b", makes the path invalid.
std::optional<std::vector<std::string>> ParsePath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::vector<std::string> keys;
  if (path.empty()) return keys;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view key =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!IsValidKey(key) || keys.size() == kMaxPathKeys) return std::nullopt;
    keys.emplace_back(key);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return keys;
}

std::string JoinPath(const std::vector<std::string>& keys) {
  std::string path;
  for (const std::string& key : keys) {
    if (!path.empty()) path += '/';
    path += key;
  }
  return path;
}

// Null comes back both on failure and for a value that normalises to nothing; only a non-empty
// error tells them apart.
Value NormaliseValue(Value written, std::string* error) {
  error->clear();
  if (!Normalise(written, 0, error)) return nullptr;
  return written;
}

// Replaces placeholders in place, with the same nowMs throughout one value. On failure, siblings
// visited earlier stay replaced, and error is left untouched on success.
bool ResolveServerValues(Value& value, int64_t nowMs, std::string* error) {
  if (IsServerValue(value)) {
    if (value[".sv"] != "timestamp") {
      *error = "unknown server value " + value[".sv"].dump();
      return false;
    }
    value = nowMs;
    return true;
  }
  if (value.is_structured()) {
    for (auto& child : value) {
      if (!ResolveServerValues(child, nowMs, error)) return false;
    }
  }
  return true;
}

Value ToAnswerForm(const Value& stored) {
  if (!stored.is_object()) return stored;
  if (IsListForm(stored)) {
    Value list = Value::array();
    for (const Value* item : ListItems(stored)) list.push_back(ToAnswerForm(*item));
    return list;
  }
  Value object = Value::object();
  for (const auto& [key, child] : stored.items()) object[key] = ToAnswerForm(child);
  return object;
}

std::string AnswerText(const Value& stored) {
  std::string text;
  LeafWriter leaves(nlohmann::detail::output_adapter<char>(text), ' ');
  WriteAnswerText(stored, leaves, text);
  return text;
}

// Scans without recursion and counts brackets outside strings; it does not check that they match.
// With maxDepth 1, "[1]" passes and "[[1]]" stops at the second bracket.
bool JsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// The result points into value, or is value itself when from is past the last key. A stored null
// counts as absent.
const Value* FindChild(const Value& value, const std::vector<std::string>& keys, size_t from) {
  const Value* node = &value;
  for (size_t i = from; i < keys.size(); ++i) {
    if (!node->is_object()) return nullptr;
    const auto found = node->find(keys[i]);
    if (found == node->end()) return nullptr;
    node = &*found;
  }
  return node->is_null() ? nullptr : node;
}

void SetChild(Value& root, const std::vector<std::string>& keys, size_t from, Value child) {
  if (from >= keys.size()) {
    root = std::move(child);
    return;
  }
  // Deleting creates nothing on the way down and prunes on the way back: removing a/b from
  // {"a":{"b":1}} empties a, then the root, which becomes null.
  if (child.is_null()) {
    if (!root.is_object()) return;
    const auto found = root.find(keys[from]);
    if (found == root.end()) return;
    SetChild(*found, keys, from + 1, nullptr);
    if (found->is_null()) root.erase(found);
    if (root.empty()) root = nullptr;
    return;
  }
  // A leaf in the way is replaced by an object, losing its value, as a node cannot be both.
  if (!root.is_object()) root = Value::object();
  SetChild(root[keys[from]], keys, from + 1, std::move(child));
}

}  // namespace cloud
