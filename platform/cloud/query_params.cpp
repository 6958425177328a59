#include "platform/cloud/query_params.h"

#include "platform/cloud/cloud_path.h"

namespace platform {
namespace {

// Bounds are plain values; by key they are keys, and whole numbers stand for their decimal text.
std::optional<std::string> BoundText(const CloudValue& bound, bool byKey, std::string* error) {
  if (byKey) {
    if (bound.is_string()) return bound.dump();
    if (bound.is_number_integer()) return CloudValue(bound.dump()).dump();
    *error = "a bound of a query by key must be a key";
    return std::nullopt;
  }
  if (bound.is_object() || bound.is_array()) {
    *error = "a query bound must be null, a boolean, a number or a text";
    return std::nullopt;
  }
  return bound.dump();
}

}  // namespace

std::optional<std::string> QueryString(const QueryParams& params, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    *error = std::move(why);
    return std::nullopt;
  };
  if (params.empty()) return std::string();
  if (params.orderByKey && params.orderByChild) return fail("a query has one order, by key or by a child");
  if (!params.orderByKey && !params.orderByChild) return fail("a query needs an order, by key or by a child");
  if (params.limitToFirst && params.limitToLast) return fail("a query takes the first or the last N, not both");
  if ((params.limitToFirst && *params.limitToFirst <= 0) || (params.limitToLast && *params.limitToLast <= 0))
    return fail("a query limit must be positive");
  std::string childError;
  if (params.orderByChild) {
    const auto keys = ParseCloudPath(*params.orderByChild, &childError);
    if (!keys || keys->empty()) return fail("a query cannot order by the child \"" + *params.orderByChild + "\"");
  }

  std::string query = "orderBy=" + PercentEncode(CloudValue(params.orderByKey ? "$key" : *params.orderByChild).dump());
  for (const auto& [name, bound] : {std::pair{"startAt", &params.startAt}, std::pair{"endAt", &params.endAt}}) {
    if (!*bound) continue;
    const auto text = BoundText(**bound, params.orderByKey, error);
    if (!text) return std::nullopt;
    query += std::string("&") + name + "=" + PercentEncode(*text);
  }
  if (params.limitToFirst) query += "&limitToFirst=" + std::to_string(*params.limitToFirst);
  if (params.limitToLast) query += "&limitToLast=" + std::to_string(*params.limitToLast);
  return query;
}

}  // namespace platform
