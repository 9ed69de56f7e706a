// Rich-text tags and label number formats.
#include "eng/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/ui/text_format.h"

namespace {

using eng::Color;
using eng::TextRun;

// Feeds fixed strings and numbers to the rich-text parser, the tag stripper and the number
// formatters, and compares the results exactly. Parsing yields runs of text with an optional
// colour and a bold flag, while stripping yields the text alone. Markup that does not form a valid
// tag stays in the text in both.
TEST(RichText, ParsesColourAndBoldTagsAndKeepsWhatIsNotATag) {
  const Color lime = Color::FromHex(0xE0FF00);
  struct Row {
    const char* markup;
    std::vector<TextRun> runs;
  };
  // Colours nest, so closing blue inside red returns to red, and an unclosed tag lasts to the end.
  // A tag pair around nothing makes no run. A closing tag with no open colour is kept as text,
  // even inside bold.
  const std::vector<Row> rows = {
      {"plain", {{"plain", std::nullopt, false}}},
      {"Survivor: <color=#E0FF00>12", {{"Survivor: ", std::nullopt, false}, {"12", lime, false}}},
      {"<color=#E0FF00>a</color>b", {{"a", lime, false}, {"b", std::nullopt, false}}},
      {"<color=#FF000080>half</color>", {{"half", Color(1, 0, 0, 128.0f / 255.0f), false}}},
      {"<color=red>r<color=#0000FF>b</color>r</color>",
       {{"r", Color::Red(), false}, {"b", Color::Blue(), false}, {"r", Color::Red(), false}}},
      {"<b>bold <color=yellow>both</color></b>",
       {{"bold ", std::nullopt, true}, {"both", Color::FromHex(0xFFFF00), true}}},
      {"<color=#GGGGGG>x", {{"<color=#GGGGGG>x", std::nullopt, false}}},
      {"a < b > c", {{"a < b > c", std::nullopt, false}}},
      {"tail <", {{"tail <", std::nullopt, false}}},
      {"</color>stray", {{"</color>stray", std::nullopt, false}}},
      {"<color=#E0FF00></color>", {}},
      {"<color=\"#E0FF00\">q", {{"q", lime, false}}},
      {"<b>x</color>y</b>", {{"x</color>y", std::nullopt, true}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.markup);
    EXPECT_EQ(eng::ParseRichText(r.markup), r.runs);
  }
  EXPECT_EQ(eng::StripRichText("Survivor: <color=#E0FF00>12</color>!"), "Survivor: 12!");
}

// Texts that once took quadratic time (minutes in a sanitizer build): read in one pass now.
TEST(RichText, ManyUnclosedTagsAndBracketsStayCorrect) {
  std::string tags;
  // Even steps open bold and odd ones red, with no text between them, so only the final "x" makes
  // a run, carrying both styles.
  for (int i = 0; i < 80000; ++i) tags += i % 2 ? "<color=red>" : "<b>";
  const std::vector<TextRun> runs = eng::ParseRichText(tags + "x");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (TextRun{"x", Color::Red(), true}));

  const std::string brackets(200000, '<');
  EXPECT_EQ(eng::StripRichText(brackets + ">"), brackets + ">");
  // The long name is no known colour, so both copies must come back unchanged.
  const std::string longTag = "<color=" + std::string(100000, 'r') + ">";
  EXPECT_EQ(eng::StripRichText(longTag + longTag), longTag + longTag);
}

TEST(TextFormat, ClocksAndGroupedNumbers) {
  EXPECT_EQ(eng::FormatClock(0), "00:00");
  EXPECT_EQ(eng::FormatClock(65), "01:05");
  EXPECT_EQ(eng::FormatClock(599), "09:59");
  // Minutes are not carried into hours: 6000 / 60 = 100. Negative times show as zero.
  EXPECT_EQ(eng::FormatClock(6000), "100:00");
  EXPECT_EQ(eng::FormatClock(-3), "00:00");
  EXPECT_EQ(eng::FormatMinutesSecondsLetters(425), "07M 05S");
  EXPECT_EQ(eng::FormatMinutesSecondsLetters(-1), "00M 00S");
  EXPECT_EQ(eng::FormatThousands(0), "0");
  EXPECT_EQ(eng::FormatThousands(999), "999");
  EXPECT_EQ(eng::FormatThousands(4560), "4,560");
  EXPECT_EQ(eng::FormatThousands(-1234567, '.'), "-1.234.567");
  // The lowest 64-bit value has no positive counterpart, so negating it in the same type would
  // overflow.
  EXPECT_EQ(eng::FormatThousands(INT64_MIN), "-9,223,372,036,854,775,808");
}

}  // namespace
