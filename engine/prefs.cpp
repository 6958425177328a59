/*
 * Holds typed settings in one in-memory map and moves them to and from a line-based text file.
 * Open parses the whole file into the map, the getters and setters touch memory alone, and Save
 * writes the map back, so changes made after the last Save are not on disk. The public methods
 * share one store and lock its mutex for their full length.
 */
#include "engine/prefs.h"

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace engine {
namespace {

// File form: a header line, one "type<TAB>key<TAB>value" line per entry with tabs, line feeds and
// backslashes escaped, and a closing line with the entry count so that a cut-off file is noticed.
constexpr std::string_view kHeader = "lumevard-prefs 1";
// Cannot be mistaken for an entry, whose second character is a tab.
constexpr std::string_view kEnd = "end ";

using Value = std::variant<std::string, int, float>;

struct Store {
  // Guards the path and the values. It is not recursive, so a Prefs method must not call another
  // one while holding it.
  std::mutex mutex;
  std::filesystem::path file;
  // The transparent comparison lets find take a string_view without building a string. The map's
  // sorted order also gives Save a stable line order.
  std::map<std::string, Value, std::less<>> values;
};

// Built on first use, which the language makes thread-safe, so it does not depend on the order in
// which other static objects start.
Store& TheStore() {
  static Store store;
  return store;
}

// Keeps an entry on one line with exactly two tabs: a key made of a, tab, b is written as a,
// backslash, t, b.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Reverses Escape and fails on a backslash at the end or before an unknown letter. After a failure
// `out` holds the part read so far.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so "12x" fails, as do an empty text and a number out of range
  // for T.
  return ec == std::errc() && end == text.data() + text.size();
}

// Fails on the first malformed line. `values` may then be partly filled, which is why Open passes
// a local map.
bool ParseFile(const std::string& content, std::map<std::string, Value, std::less<>>& values) {
  std::istringstream in(content);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  std::size_t count = 0;
  while (std::getline(in, line)) {
    if (line.starts_with(kEnd)) {
      std::size_t declared = 0;
      // The count must match the entry lines read, and nothing may follow the closing line.
      return ParseNumber(std::string_view(line).substr(kEnd.size()), declared) && declared == count &&
             in.peek() == std::char_traits<char>::eof();
    }
    // For i, tab, level, tab, 7 the tabs are at 1 and 7, so the key is the 5 characters from 2 and
    // the value starts at 8. Splitting comes before Unescape, as an unescaped key may itself
    // contain tabs.
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || tab1 != 1) return false;
    std::string key, value;
    if (!Unescape(std::string_view(line).substr(2, tab2 - 2), key) ||
        !Unescape(std::string_view(line).substr(tab2 + 1), value) || key.empty())
      return false;
    switch (line[0]) {
      case 's': values[key] = value; break;
      case 'i': {
        int v = 0;
        if (!ParseNumber(value, v)) return false;
        values[key] = v;
        break;
      }
      case 'f': {
        float v = 0;
        if (!ParseNumber(value, v)) return false;
        values[key] = v;
        break;
      }
      default: return false;
    }
    ++count;
  }
  return false;  // no closing line: the file was cut off
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // The path is kept even if reading fails below, so a later Save creates or replaces that file.
  s.file = file;
  s.values.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // a first run has no file yet
  std::ostringstream content;
  content << in.rdbuf();
  std::map<std::string, Value, std::less<>> loaded;
  if (ParseFile(content.str(), loaded)) {
    s.values = std::move(loaded);
  } else {
    Log::Warning("Settings file " + file.string() + " is damaged; starting with empty settings.");
  }
}

void Prefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.file.clear();
  s.values.clear();
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Erases by iterator because the lookup with a string_view happens in find. A missing key
  // changes nothing.
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void Prefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.values.clear();
}

// Returns a copy, since the stored text may change once the lock is released. A key that holds a
// number gives the fallback, not its text.
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::string(fallback);
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::string(fallback);
}

// The stored type must match: a float saved under the key gives the fallback and is not converted.
int Prefs::GetInt(std::string_view key, int fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

// Replaces an earlier value of any type, so after SetString on an int key GetInt returns its
// fallback.
void Prefs::SetString(std::string_view key, std::string_view value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.values.insert_or_assign(std::string(key), std::string(value));
}

void Prefs::SetInt(std::string_view key, int value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.values.insert_or_assign(std::string(key), value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.values.insert_or_assign(std::string(key), value);
}

bool Prefs::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Without an opened file nothing is written and nothing is logged.
  if (s.file.empty()) return false;
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : s.values) {
    // An int 7 under "level" becomes i, tab, level, tab, 7, and with no other entry the closing
    // line is "end 1".
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          char type = 's';
          std::string text;
          if constexpr (std::is_same_v<T, std::string>) {
            text = v;
          } else {
            type = std::is_same_v<T, int> ? 'i' : 'f';
            char buf[64];
            // to_chars ignores the locale and writes a float in the shortest form that from_chars
            // reads back to the same value.
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
            text.assign(buf, ec == std::errc() ? end : buf);
          }
          out += type;
          out += '\t';
          out += Escape(key);
          out += '\t';
          out += Escape(text);
          out += '\n';
        },
        value);
  }
  out += kEnd;
  out += std::to_string(s.values.size());
  out += '\n';
  // The lock is held during the write, so other threads' calls to Prefs wait for the disk.
  if (!WriteFileAtomically(s.file, out)) {
    Log::Error("Could not save settings to " + s.file.string());
    return false;
  }
  return true;
}

}  // namespace engine
