#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumevard {

// One language's texts by text id, kept in the order they were added.
class TextTable {
 public:
  using Entry = std::pair<std::string, std::string>;  // text id, stored text

  void Add(std::string id, std::string text);
  const std::string* Find(std::string_view id) const;  // none for an unknown id
  bool Contains(std::string_view id) const { return Find(id) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> byId_;
};

// The game's fixed texts in its three languages, found by a short text id. The table is made
// from constant data on first use and never changes afterwards; every stored text carries its
// letter spacing of hair spaces.
class LumevardLocalization {
 public:
  static constexpr int ENGLISH = 0;
  static constexpr int CHINESE = 1;
  static constexpr int TURKISH = 2;
  using Languages = std::array<TextTable, 3>;

  // Index 0 English, 1 Chinese, 2 Turkish: the index is the settings' language index.
  static const Languages& languages();

  // The text of `id` in the language `languageIndex`. There is no fallback to another language:
  // an unknown id or language gets an empty text and a log line.
  static const std::string& Text(int languageIndex, std::string_view id);

 private:
  static Languages Build();

  // The texts as written, before letter spacing: one row per id, in table order.
  struct Row {
    std::string_view id;
    std::array<std::string_view, 3> texts;  // English, Chinese, Turkish
  };
  static std::span<const Row> Rows();

  // Where a stored text is spaced otherwise than by the usual letter spacing.
  struct SpacingRule {
    int languageIndex;
    std::string_view id;
    std::string_view anchor;  // as `SpacingException::anchor`
    int hairSpaces;
  };
  static std::span<const SpacingRule> SpacingRules();
};

}  // namespace lumevard
