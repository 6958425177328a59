/*
 * Checks the text of the weekly puzzle pool and plans which weeks the schedule still needs.
 * ParseWeeklyPool keeps the lines whose level and theme id pass the checks, and WeeksToAdd deals
 * those puzzles out to the coming Mondays. Nothing is stored here: the functions work on their
 * arguments alone, and the caller writes the weeks that come back.
 */
#include "cloud/seed_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace cloud {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kWeekMs = 7 * kDayMs;
constexpr int kWeeksAhead = 4;

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
// The field counts in IsLevelText rely on this. The pieces point into text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::optional<int> Number(std::string_view text) {
  int number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end must be reached, so "5x" is refused, as is a number too large for int. A leading minus
  // passes, so callers check the range themselves.
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// Colour counts of a cell field, or nullopt when it holds anything but digits.
std::optional<std::array<int, 10>> Colours(std::string_view cells) {
  std::array<int, 10> counts{};
  for (char c : cells) {
    if (c < '0' || c > '9') return std::nullopt;
    ++counts[static_cast<size_t>(c - '0')];
  }
  return counts;
}

bool IsThemeId(std::string_view id) {
  return id.size() == 5 && id.starts_with("TH") &&
         std::all_of(id.begin() + 2, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsLevelText(std::string_view text) {
  const auto fields = Split(text, '|');
  if (fields.size() != 5 || (fields[0] != "0" && fields[0] != "1")) return false;
  const auto size = Split(fields[1], 'x');
  if (size.size() != 2) return false;
  const auto rows = Number(size[0]);
  const auto columns = Number(size[1]);
  if (!rows || !columns || *rows < 1 || *columns < 1 || *rows > 20 || *columns > 20) return false;
  // Both sides are at most 20 by now, so the product is at most 400.
  const auto cells = static_cast<size_t>(*rows * *columns);
  if (fields[2].size() != cells || fields[4].size() != cells) return false;
  const auto shape = Colours(fields[2]);
  const auto start = Colours(fields[4]);
  // The start layout must hold the shape's dots, or the puzzle cannot be solved.
  if (!shape || !start || *shape != *start) return false;
  // Digit 0 does not count as a dot: cells "0012" hold 2 dots, so the ends of a line must be 1 or
  // 2.
  const int dots = static_cast<int>(cells) - (*shape)[0];
  if (dots < 1) return false;
  // An empty field still yields one empty piece, which fails the test for two parts, so at least
  // one line is required.
  for (std::string_view line : Split(fields[3], ',')) {
    const auto step = Split(line, ':');
    if (step.size() != 2 || !Number(step[1]) || *Number(step[1]) < 0) return false;
    const auto ends = Split(step[0], '_');
    if (ends.size() != 2) return false;
    for (std::string_view end : ends) {
      const auto dot = Number(end);
      if (!dot || *dot < 1 || *dot > dots) return false;
    }
  }
  return true;
}

std::vector<WeeklyPuzzle> ParseWeeklyPool(std::string_view text, std::vector<std::string>* problems) {
  std::vector<WeeklyPuzzle> pool;
  int lineNumber = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++lineNumber;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find(' ');
    const std::string_view level = line.substr(0, space);
    // Everything after the first space is the theme; a missing theme or a second space therefore
    // fails IsThemeId.
    const std::string_view theme = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (!IsLevelText(level) || !IsThemeId(theme)) {
      problems->push_back("weekly pool line " + std::to_string(lineNumber) + " is not a level text and a theme id");
      continue;
    }
    pool.push_back({std::string(level), std::string(theme)});
  }
  return pool;
}

int64_t NextMondayAfter(int64_t ms) {
  // Rounds down for moments before 1970 too: -1 ms gives day -1, where plain division would give
  // 0.
  const int64_t day = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
  const int64_t weekday = ((day + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; 0 is Monday
  // Adds 1 to 7 days, so a moment exactly on Monday 00:00 yields the Monday after. Day 0 has
  // weekday 3 and gives day 4, 1970-01-05.
  return (day + 7 - weekday) * kDayMs;
}

std::string WeekKey(int64_t dueMs) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{dueMs / kDayMs}}};
  char key[16];
  std::snprintf(key, sizeof key, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return key;
}

std::vector<std::pair<std::string, Value>> WeeksToAdd(const Value& schedule,
                                                      const std::vector<WeeklyPuzzle>& pool,
                                                      int64_t nowMs) {
  std::vector<std::pair<std::string, Value>> added;
  if (pool.empty()) return added;
  int ahead = 0;
  int64_t last = 0;
  size_t taken = 0;
  if (schedule.is_object()) {
    for (const auto& [key, week] : schedule.items()) {
      // Counted before the checks, so a week without a usable "ts" still moves the turn of the
      // pool on.
      ++taken;
      const auto due = week.is_object() ? week.find("ts") : week.end();
      if (due == week.end() || !due->is_number_integer()) continue;
      const auto ts = due->get<int64_t>();
      if (ts > nowMs) ++ahead;
      last = std::max(last, ts);
    }
  }
  // The loop adds a week before it uses due, so with no week ahead this starts one week before the
  // next Monday.
  int64_t due = last > nowMs ? last : NextMondayAfter(nowMs) - kWeekMs;
  for (; ahead < kWeeksAhead; ++ahead) {
    due += kWeekMs;
    const std::string key = WeekKey(due);
    // A key already present is not replaced, yet the loop still counts it as one of the weeks
    // ahead.
    if (schedule.is_object() && schedule.contains(key)) continue;
    // With 4 weeks in the schedule and a pool of 3, the first added week takes puzzle 4 % 3 = 1,
    // the next 2, then 0.
    const WeeklyPuzzle& puzzle = pool[(taken + added.size()) % pool.size()];
    added.emplace_back(key, Value{{"d", puzzle.levelText}, {"r", puzzle.prizeThemeId}, {"ts", due}});
  }
  return added;
}

}  // namespace cloud
