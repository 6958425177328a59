/*
 * Checks how SpaceLetters puts hair spaces between the characters of a line, first by its ordinary
 * rule and then with exceptions. An exception holds an anchor text, where `|` marks the joints and
 * `^` or `$` pins it to the start or end, and a count of hair spaces for those joints. Expected
 * texts go through H, which turns a visible mark into the hair space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "presentation/letter_spacing.h"

namespace lumevard {
namespace {

// Expected texts are written with '·' where a hair space stands.
std::string H(std::string_view marked) {
  // The mark takes two bytes in UTF-8, so two are compared and the second is skipped; other
  // characters are copied byte by byte and stay whole.
  std::string out;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked.substr(i, 2) == "·") {
      out += "\u200A";
      ++i;
    } else {
      out += marked[i];
    }
  }
  return out;
}

TEST(LetterSpacing, PutsOneHairSpaceBetweenNeighboursOfALine) {
  struct Case {
    std::string_view text;
    std::string expected;
  } cases[] = {
      {"dot", H("d·o·t")},
      {"line animation", H("l·i·n·e· ·a·n·i·m·a·t·i·o·n")},
      {"ready to\npublish?", H("r·e·a·d·y· ·t·o\np·u·b·l·i·s·h·?")},
      {"中文", H("中·文")},
      {"ödül: ", H("ö·d·ü·l·:· ")},
      {"a\n\nb", "a\n\nb"},
      {"x", "x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpaceLetters(c.text), c.expected) << c.text;
}

TEST(LetterSpacing, ExceptionsSetTheMarkedJoints) {
  struct Case {
    std::string_view text;
    std::vector<SpacingException> exceptions;
    std::string expected;
  } cases[] = {
      {"•  dot", {{"^•| | |", 0}}, H("•  d·o·t")},
      {"prize: ", {{"|$", 1}}, H("p·r·i·z·e·:· ·")},
      {" tema", {{"^|", 1}}, H("· ·t·e·m·a")},
      {"a line on", {{"line| on", 2}}, H("a· ·l·i·n·e·· ·o·n")},
      {"to do to", {{"^to| ", 0}, {"to|$", 1}}, H("t·o ·d·o· ·t·o·")},
      {"ab\ncd", {{"b|\nc", 1}}, H("a·b·\nc·d")},
  };
  // In "to do to" the first exception takes away the hair space after the first "to", and the
  // second adds one after the last.
  for (const Case& c : cases) EXPECT_EQ(SpaceLetters(c.text, c.exceptions), c.expected) << c.text;
}

TEST(LetterSpacing, AnExceptionThatDoesNotFitIsSkippedWithALogLine) {
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  const SpacingException misfits[] = {
      {"xyz| ", 0},  // not in the text
      {"o|", 0},     // twice in the text
      {"^t|o", 0},   // pinned to the start, but the text starts otherwise
      {"dot", 0},    // marks no joint
  };
  for (const SpacingException& misfit : misfits) {
    lines.clear();
    EXPECT_EQ(SpaceLetters("do so", {&misfit, 1}), H("d·o· ·s·o")) << misfit.anchor;
    EXPECT_EQ(lines.size(), 1u) << misfit.anchor;
  }
  // The sink holds a reference to `lines`, so it must go before the test ends.
  engine::Log::SetSink({});
}

}  // namespace
}  // namespace lumevard
