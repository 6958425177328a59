/*
 * Turns request parameters into a checked Query, and a Query back into a query string, and applies
 * it to a node's children. ParseQuery stops at the first fault and puts it in the result's error.
 * SelectChildren sorts the children, drops those outside the bounds and then cuts to the limit, in
 * that order. QueryAnswerText writes the selection as JSON text. Selecting by key relies on
 * ParseQuery having refused bounds that are not keys.
 */
#include "cloud/query.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cloud/value_order.h"

namespace cloud {
namespace {

std::optional<Value> ParseBound(const std::string& text, std::string* error, const char* name) {
  Value bound = Value::parse(text, nullptr, false);
  // A bound must be JSON: "ann" in quotes, 5 and null pass, while ann without quotes and [1] do
  // not.
  if (bound.is_discarded() || bound.is_structured()) {
    *error = std::string(name) + " must be a JSON string, number, boolean or null";
    return std::nullopt;
  }
  return bound;
}

std::optional<size_t> ParseLimit(const std::string& text, std::string* error, const char* name) {
  size_t limit = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), limit);
  // The whole text must be used up: "10x" stops at the x and is refused, as are "-1" and a number
  // too large for size_t. Zero passes, and selects no children.
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) {
    *error = std::string(name) + " must be a whole number";
    return std::nullopt;
  }
  return limit;
}

// For order by key a bound is a key; a number names the key of its decimal text.
std::optional<std::string> KeyBound(const Value& bound) {
  if (bound.is_string()) return bound.get<std::string>();
  // The number 5 names the key "5". A fraction, a boolean or null names no key.
  if (bound.is_number_integer()) return std::to_string(bound.get<int64_t>());
  return std::nullopt;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // The unsigned byte keeps std::isalnum defined and the shift right for bytes above 127: C3
    // becomes %C3.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string ToQueryString(const Query& query) {
  // The values are written as JSON before they are encoded, as ParseQuery expects them: score
  // becomes orderBy=%22score%22.
  std::string text = "orderBy=" + PercentEncode(Value(query.orderBy).dump());
  if (query.startAt) text += "&startAt=" + PercentEncode(query.startAt->dump());
  if (query.endAt) text += "&endAt=" + PercentEncode(query.endAt->dump());
  if (query.limitToFirst) text += "&limitToFirst=" + std::to_string(*query.limitToFirst);
  if (query.limitToLast) text += "&limitToLast=" + std::to_string(*query.limitToLast);
  return text;
}

ParsedQuery ParseQuery(const std::multimap<std::string, std::string>& parameters) {
  ParsedQuery parsed;
  // Without parameters there is neither a query nor an error.
  if (parameters.empty()) return parsed;
  Query query;
  bool hasOrder = false;
  for (const auto& [name, text] : parameters) {
    if (parameters.count(name) > 1) {
      parsed.error = name + " is given more than once";
      return parsed;
    }
    if (name == "orderBy") {
      const Value order = Value::parse(text, nullptr, false);
      // Besides "$key", the order must be a path that ParsePath accepts, and not the empty one.
      if (!order.is_string() || (order != Query::kByKey &&
                                 (!ParsePath(order.get<std::string>()) ||
                                  order.get<std::string>().empty()))) {
        parsed.error = "orderBy must be \"$key\" or a child key in JSON quotes";
        return parsed;
      }
      query.orderBy = order.get<std::string>();
      hasOrder = true;
    } else if (name == "startAt") {
      query.startAt = ParseBound(text, &parsed.error, "startAt");
    } else if (name == "endAt") {
      query.endAt = ParseBound(text, &parsed.error, "endAt");
    } else if (name == "limitToFirst") {
      query.limitToFirst = ParseLimit(text, &parsed.error, "limitToFirst");
    } else if (name == "limitToLast") {
      query.limitToLast = ParseLimit(text, &parsed.error, "limitToLast");
    } else {
      parsed.error = "unknown query parameter " + name;
    }
    if (!parsed.error.empty()) return parsed;
  }
  if (!hasOrder) {
    parsed.error = "a query needs orderBy";
    return parsed;
  }
  if (query.limitToFirst && query.limitToLast) {
    parsed.error = "limitToFirst and limitToLast exclude each other";
    return parsed;
  }
  // Checked after the loop because the map yields names in sorted order: endAt comes before
  // orderBy, when the kind of order is not known yet.
  if (query.orderBy == Query::kByKey) {
    for (const auto& bound : {query.startAt, query.endAt}) {
      if (bound && !KeyBound(*bound)) {
        parsed.error = "bounds of an order by key must be keys";
        return parsed;
      }
    }
  }
  parsed.query = std::move(query);
  return parsed;
}

// The pointers lead into node, so they are good only while it lives unchanged.
std::vector<std::pair<const std::string*, const Value*>> SelectChildren(const Value& node,
                                                                        const Query& query) {
  struct Child {
    const std::string* key;
    const Value* value;
    const Value* orderValue;
  };
  std::vector<Child> children;
  if (!node.is_object()) return {};
  const bool byKey = query.orderBy == Query::kByKey;
  const std::vector<std::string> orderPath =
      byKey ? std::vector<std::string>() : ParsePath(query.orderBy).value_or(std::vector<std::string>());
  for (auto it = node.begin(); it != node.end(); ++it) {
    children.push_back({&it.key(), &*it, byKey ? nullptr : FindChild(*it, orderPath)});
  }
  auto compare = [&](const Child& a, const Child& b) {
    return (byKey ? CompareKeys(*a.key, *b.key)
                  : CompareByChild(*a.key, a.orderValue, *b.key, b.orderValue)) < 0;
  };
  // Bounds and limits work on the sorted list, so "first" and "last" follow the query's order, not
  // the node's.
  std::sort(children.begin(), children.end(), compare);

  auto withinBounds = [&](const Child& child) {
    if (byKey) {
      // KeyBound is dereferenced without a check: a Query made without ParseQuery must also have
      // only strings or integers as bounds here.
      if (query.startAt && CompareKeys(*child.key, *KeyBound(*query.startAt)) < 0) return false;
      if (query.endAt && CompareKeys(*child.key, *KeyBound(*query.endAt)) > 0) return false;
      return true;
    }
    const Value* start = query.startAt ? &*query.startAt : nullptr;
    const Value* end = query.endAt ? &*query.endAt : nullptr;
    // Both ends are inclusive: a child equal to startAt or endAt stays.
    if (start && CompareValues(child.orderValue, start) < 0) return false;
    if (end && CompareValues(child.orderValue, end) > 0) return false;
    return true;
  };
  std::vector<std::pair<const std::string*, const Value*>> selected;
  for (const Child& child : children) {
    if (withinBounds(child)) selected.emplace_back(child.key, child.value);
  }
  if (query.limitToFirst && selected.size() > *query.limitToFirst) {
    selected.resize(*query.limitToFirst);
  }
  if (query.limitToLast && selected.size() > *query.limitToLast) {
    // Drops from the front and keeps the order: a limit of 2 on a, b, c, d leaves c, d.
    selected.erase(selected.begin(), selected.end() - static_cast<long>(*query.limitToLast));
  }
  return selected;
}

std::string QueryAnswerText(const Value& node, const Query& query) {
  // A node without children to select from answers null, while an object with no match answers {}.
  if (!node.is_object()) return "null";
  std::string text = "{";
  for (const auto& [key, child] : SelectChildren(node, query)) {
    // More than the opening brace means that a member is already there.
    if (text.size() > 1) text += ',';
    // The key is dumped as a JSON string, so that quotes and control characters in it are escaped.
    text += Value(*key).dump();
    text += ':';
    text += AnswerText(*child);
  }
  return text + "}";
}

}  // namespace cloud
