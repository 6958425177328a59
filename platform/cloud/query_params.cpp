/*
 * Checks that the parameters form one query, then copies them into a cloud::Query and lets
 * cloud::ToQueryString encode it. The first broken rule ends the check with its reason in *error.
 */
#include "platform/cloud/query_params.h"

#include "cloud/query.h"
#include "platform/cloud/cloud_path.h"

namespace platform {

std::optional<std::string> QueryString(const QueryParams& params, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    *error = std::move(why);
    return std::nullopt;
  };
  // No parameters at all is valid and gives an empty string; a lone startAt is not, as it has no
  // order.
  if (params.empty()) return std::string();
  if (params.orderByKey && params.orderByChild) return fail("a query has one order, by key or by a child");
  if (!params.orderByKey && !params.orderByChild) return fail("a query needs an order, by key or by a child");
  if (params.limitToFirst && params.limitToLast) return fail("a query takes the first or the last N, not both");
  if ((params.limitToFirst && *params.limitToFirst <= 0) || (params.limitToLast && *params.limitToLast <= 0))
    return fail("a query limit must be positive");
  if (params.orderByChild) {
    // The path is parsed only to check it; the query gets the original text.
    const auto keys = ParseCloudPath(*params.orderByChild, nullptr);
    if (!keys || keys->empty()) return fail("a query cannot order by the child \"" + *params.orderByChild + "\"");
  }
  // Only arrays and objects are structured, so a null bound passes.
  for (const auto* bound : {&params.startAt, &params.endAt})
    if (*bound && (*bound)->is_structured()) return fail("a query bound must be null, a boolean, a number or a text");

  cloud::Query query;
  query.orderBy = params.orderByKey ? cloud::Query::kByKey : *params.orderByChild;
  // Bounds cross from one value type to the other as JSON text.
  if (params.startAt) query.startAt = cloud::Value::parse(params.startAt->dump());
  if (params.endAt) query.endAt = cloud::Value::parse(params.endAt->dump());
  if (params.limitToFirst) query.limitToFirst = static_cast<size_t>(*params.limitToFirst);
  if (params.limitToLast) query.limitToLast = static_cast<size_t>(*params.limitToLast);
  return cloud::ToQueryString(query);
}

}  // namespace platform
