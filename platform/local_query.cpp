/*
 * Turns a query text into a ParsedQuery, or logs the reason and returns nothing. The text is first
 * cut into tokens, and one forward pass then reads them in a fixed order: from, table, optional
 * where list, optional limit, end. Table and column names have to match the schema exactly, so
 * what comes out holds names taken from the schema and numbers already parsed. Argument values are
 * not seen here, just their count.
 */
#include "platform/local_query.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/log.h"

namespace platform {
namespace {

// Words, whole numbers and the symbols "==", "," and "?".
std::optional<std::vector<std::string>> Tokens(std::string_view text) {
  // Spaces merely separate, so "a==?" and "a == ?" give the same three tokens, and "limit 0,20"
  // gives limit, 0, a comma and 20. A single "=", a quote or a minus sign makes the whole text
  // unreadable.
  std::vector<std::string> tokens;
  std::size_t i = 0;
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (isWord(c)) {
      std::size_t end = i;
      while (end < text.size() && isWord(text[end])) ++end;
      tokens.emplace_back(text.substr(i, end - i));
      i = end;
    } else if (text.substr(i, 2) == "==") {
      tokens.emplace_back("==");
      i += 2;
    } else if (c == ',' || c == '?') {
      tokens.emplace_back(1, c);
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// Only the token is lowered, so the keyword has to be passed in lower case. The sizes are compared
// first because std::equal takes no end for the second range.
bool IsKeyword(const std::string& token, std::string_view keyword) {
  return token.size() == keyword.size() &&
         std::equal(token.begin(), token.end(), keyword.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The digits must fill the whole token: "10a" arrives as one token and fails because parsing stops
// before its end. A number too large for 64 bits fails through the error code.
std::optional<std::int64_t> WholeNumber(const std::string& token) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ParsedQuery> ParseLocalQuery(std::string_view query, std::size_t argumentCount,
                                           const std::vector<TableSchema>& tables) {
  auto reject = [&](std::string_view why) -> std::optional<ParsedQuery> {
    engine::Log::Error("Local store: query \"" + std::string(query) + "\" " + std::string(why));
    return std::nullopt;
  };
  const std::optional<std::vector<std::string>> tokens = Tokens(query);
  if (!tokens) return reject("has a character the store does not understand");
  const std::vector<std::string>& t = *tokens;
  std::size_t at = 0;
  // Gives null at the end and on every later call, so a clause can read several tokens first and
  // check them together afterwards.
  auto next = [&]() -> const std::string* { return at < t.size() ? &t[at++] : nullptr; };

  const std::string* word = next();
  if (!word || !IsKeyword(*word, "from")) return reject("does not start with \"from\"");
  const std::string* tableName = next();
  const auto table = tableName ? std::find_if(tables.begin(), tables.end(),
                                              [&](const TableSchema& s) { return s.name == *tableName; })
                               : tables.end();
  if (table == tables.end()) return reject("names no table of the store");
  ParsedQuery parsed;
  parsed.table = table->name;

  word = next();
  if (word && IsKeyword(*word, "where")) {
    // On leaving the loop, word is the first token that is not part of the list, or null. The
    // limit and end checks below rely on that; after "where a==? and b==? limit 0,5" it is
    // "limit".
    do {
      const std::string* column = next();
      if (!column || std::find(table->columns.begin(), table->columns.end(), *column) == table->columns.end()) {
        return reject("compares a column that " + table->name + " does not have");
      }
      const std::string* equals = next();
      const std::string* placeholder = next();
      if (!equals || *equals != "==" || !placeholder || *placeholder != "?") {
        return reject("compares other than column==?");
      }
      parsed.equalColumns.push_back(*column);
      word = next();
    } while (word && IsKeyword(*word, "and"));
  }
  if (word && IsKeyword(*word, "limit")) {
    const std::string* offset = next();
    const std::string* comma = next();
    const std::string* count = next();
    const auto offsetValue = offset ? WholeNumber(*offset) : std::nullopt;
    const auto countValue = count ? WholeNumber(*count) : std::nullopt;
    if (!offsetValue || !comma || *comma != "," || !countValue) return reject("has a limit other than offset,count");
    parsed.limit = ParsedQuery::Limit{*offsetValue, *countValue};
    word = next();
  }
  if (word) return reject("goes on after its end");
  if (parsed.equalColumns.size() != argumentCount) {
    return reject("has " + std::to_string(parsed.equalColumns.size()) + " placeholders but " +
                  std::to_string(argumentCount) + " arguments");
  }
  return parsed;
}

}  // namespace platform
