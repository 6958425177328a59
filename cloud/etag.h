#pragma once
#include <string>
#include <string_view>

#include "cloud/tree_value.h"

namespace cloud {

// The node's entity tag: a digest of its canonical text, in quotes. It changes with any change
// of the value or of a descendant; an absent node has the tag of null.
std::string ETagOf(const Value& stored);
// The same from the value's canonical text (its dump), where that is at hand.
std::string ETagOfText(std::string_view canonical);

// Whether an If-Match header names that tag (quotes optional).
bool ETagMatches(std::string_view header, const std::string& etag);

}  // namespace cloud
