#pragma once
#include <optional>
#include <string>

#include "platform/cloud/cloud_value.h"

namespace platform {

// What an ordered query selects: the order (by key or by a child), inclusive bounds in that order,
// and the first or last N of what remains.
struct QueryParams {
  std::optional<std::string> orderByChild;  // a child's key or path ("s/lc"); unset by key
  bool orderByKey = false;
  std::optional<CloudValue> startAt;
  std::optional<CloudValue> endAt;
  std::optional<int> limitToFirst;
  std::optional<int> limitToLast;

  bool empty() const {
    return !orderByChild && !orderByKey && !startAt && !endAt && !limitToFirst && !limitToLast;
  }
};

// The query string of the protocol ("orderBy=%22t%22&limitToFirst=25"), or nothing with the fault
// in *error when the parameters do not make one query.
std::optional<std::string> QueryString(const QueryParams& params, std::string* error);

}  // namespace platform
