#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/tree_value.h"

namespace cloud {

// A read of the children of a node: ordered by key or by a child, within inclusive bounds,
// limited to the first or last N. Parameter values travel as JSON text (orderBy="ts").
struct Query {
  inline static const std::string kByKey = "$key";

  std::string orderBy;  // kByKey, or the key (or "a/b" path) of a child
  std::optional<Value> startAt;
  std::optional<Value> endAt;
  std::optional<size_t> limitToFirst;
  std::optional<size_t> limitToLast;
};

// Percent-encodes everything but letters, digits and "-_.~" (a key in a URL, a query value).
std::string PercentEncode(std::string_view text);

// The URL query text for a query ("orderBy=%22ts%22&limitToFirst=25"), as the client sends it.
std::string ToQueryString(const Query& query);

struct ParsedQuery {
  std::optional<Query> query;  // none when the request names no query parameter
  std::string error;           // non-empty: a bad query, to be answered 400
};
// Reads the request's query parameters (names to raw, URL-decoded values).
ParsedQuery ParseQuery(const std::multimap<std::string, std::string>& parameters);

// The children of node that the query selects, in query order. The pointers point into node.
std::vector<std::pair<const std::string*, const Value*>> SelectChildren(const Value& node,
                                                                        const Query& query);

// The answer text: an object of the selected children in query order, each in answered form;
// "null" when node has no children.
std::string QueryAnswerText(const Value& node, const Query& query);

}  // namespace cloud
