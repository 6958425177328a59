#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_database.h"

namespace platform {

// One text field of a row record and the column that stores it.
template <class Row>
struct RowColumn {
  std::string_view name;
  std::string Row::*field;
};

// Specialised for each row record: `static constexpr std::string_view table` and
// `static constexpr std::array<RowColumn<Row>, N> columns`, in the table's column order.
// The record itself has a `std::int64_t ID` and its text fields.
template <class Row>
struct RowTraits;

template <class Row>
TableSchema SchemaOf() {
  TableSchema schema{std::string(RowTraits<Row>::table), {}};
  for (const RowColumn<Row>& c : RowTraits<Row>::columns) schema.columns.emplace_back(c.name);
  return schema;
}

template <class Row>
StoredRow ToStoredRow(const Row& row) {
  StoredRow stored{row.ID, {}};
  stored.values.reserve(RowTraits<Row>::columns.size());
  for (const RowColumn<Row>& c : RowTraits<Row>::columns) stored.values.push_back(row.*c.field);
  return stored;
}

template <class Row>
Row FromStoredRow(const StoredRow& stored) {
  Row row{};
  row.ID = stored.ID;
  for (std::size_t i = 0; i < RowTraits<Row>::columns.size() && i < stored.values.size(); ++i) {
    row.*(RowTraits<Row>::columns[i].field) = stored.values[i];
  }
  return row;
}

// Typed access to the table of a row record.
template <class Row>
bool InsertRow(LocalDatabase& db, const Row& row) {
  return db.Insert(RowTraits<Row>::table, ToStoredRow(row));
}

template <class Row>
bool UpdateRow(LocalDatabase& db, const Row& row) {
  return db.Update(RowTraits<Row>::table, ToStoredRow(row));
}

template <class Row>
std::vector<Row> SelectRows(LocalDatabase& db, std::string_view query, const std::vector<std::string>& args = {}) {
  std::vector<Row> rows;
  for (const StoredRow& stored : db.Query(query, args)) rows.push_back(FromStoredRow<Row>(stored));
  return rows;
}

}  // namespace platform
