// Text layout: wrapping, line breaks, best fit and rich-text pieces.
#include "eng/ui/text.h"

#include <gtest/gtest.h>

#include "ui_rig.h"

namespace {

using eng::Text;
using eng::Vec2;
using eng::testing::UIRig;

// Builds labels on a UIRig canvas and reads back their lines, pieces and sizes, without drawing
// them. Lines hold pieces, one per stretch of equal style, and they reflect the latest setters
// without a frame being run. The tests therefore ask for Lines() again after a change.
Text* Label(UIRig& rig, const char* text, Vec2 box, float size = 40.0f) {
  Text* t = eng::UIFactory::CreateText("label", rig.canvasObject, text, size);
  t->GetRectTransform()->SetSizeDelta(box);
  return t;
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidthAndHonoursLineBreaks) {
  UIRig rig;
  Text* t = Label(rig, "one two three four five six", {300, 400});
  ASSERT_TRUE(t->GetFont()) << "the default font must load";
  const auto& lines = t->Lines();
  ASSERT_GT(lines.size(), 1u);
  for (const auto& line : lines) {
    EXPECT_LE(line.width, 300.0f);
    ASSERT_FALSE(line.pieces.empty());
    EXPECT_NE(line.pieces.front().text.front(), ' ') << "wrapped lines do not start with a space";
  }
  t->SetWrap(false);
  EXPECT_EQ(t->Lines().size(), 1u);
  EXPECT_GT(t->PreferredSize().x, 300.0f);
  // Three breaks make four lines; the empty one between b and c counts as well.
  t->SetText("a\nb\n\nc");
  EXPECT_EQ(t->Lines().size(), 4u);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  UIRig rig;
  Text* t = Label(rig, "A rather long line of text for a small box", {200, 100});
  t->SetBestFit(true, 10, 80);
  const float used = t->UsedFontSize();
  EXPECT_GE(used, 10.0f);
  // The label's own size is 40, so a smaller result shows that the text was really shrunk to fit.
  EXPECT_LT(used, 40.0f);
  EXPECT_LE(t->PreferredSize().y, 100.0f);
  // With best fit off the label uses its own size again, here one above the size that was picked.
  t->SetFontSize(used + 1);
  t->SetBestFit(false);
  EXPECT_GT(t->PreferredSize().y, 100.0f) << "one size larger no longer fits";
  t->SetText("Hi");
  t->SetBestFit(true, 10, 80);
  // The upper limit of 80 applies even though the label's own size is 40: best fit can also
  // enlarge.
  EXPECT_EQ(t->UsedFontSize(), 80.0f);
}

TEST(TextLayout, RichTextBecomesColouredPiecesOnOneLine) {
  UIRig rig;
  Text* t = Label(rig, "Survivor: <color=#E0FF00>456", {800, 100});
  const auto& lines = t->Lines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pieces.size(), 2u);
  EXPECT_EQ(lines[0].pieces[0].text, "Survivor: ");
  EXPECT_EQ(lines[0].pieces[1].text, "456");
  // Pieces follow each other without a gap, the second starting where the first one's width ends.
  EXPECT_FLOAT_EQ(lines[0].pieces[1].x, lines[0].pieces[0].width);
  EXPECT_EQ(t->Runs()[1].color, eng::Color::FromHex(0xE0FF00));
  t->SetRichText(false);
  EXPECT_EQ(t->Lines()[0].pieces[0].text, "Survivor: <color=#E0FF00>456");
}

}  // namespace
