#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_database.h"

namespace platform {

// A query of the local store's short form, "from Table [where column==? [and column==? ...]]
// [limit offset,count]", checked against the store's tables.
struct ParsedQuery {
  struct Limit {
    std::int64_t offset = 0;
    std::int64_t count = 0;
  };
  std::string table;
  std::vector<std::string> equalColumns;  // one per "?", in order
  std::optional<Limit> limit;
};

// The query, or nothing (with a log line) when it is malformed, names a table or column the store
// does not have, or has another number of "?" than `argumentCount`.
std::optional<ParsedQuery> ParseLocalQuery(std::string_view query, std::size_t argumentCount,
                                           const std::vector<TableSchema>& tables);

}  // namespace platform
