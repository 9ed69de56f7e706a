// Font: UTF-8 decoding, metrics, kerning, layout and glyphs the face lacks.
#include "eng/render/font.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

// Follows text from bytes to placed glyphs: decoding to codepoints, measuring, laying out lines
// and finding each glyph's place in the atlas. Most expectations compare one font call with
// another, so they hold for the face's own proportions instead of recorded pixel values. Regular
// only records a failure when the default face is absent and still returns null, which is why its
// callers assert the pointer before using it.
std::shared_ptr<Font> Regular() {
  auto font = Font::Default();
  EXPECT_NE(font, nullptr);
  return font;
}

TEST(Utf8, DecodesSequencesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  const Case cases[] = {
      {"Az", {'A', 'z'}},
      {"\xC3\xA9", {0xE9}},                     // é
      {"\xE2\x82\xAC!", {0x20AC, '!'}},         // €
      {"\xF0\x9F\x98\x80", {0x1F600}},          // emoji, four bytes
      {"\xC3", {0xFFFD}},                       // truncated
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
      {"\xFF"
       "a",
       {0xFFFD, 'a'}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // NextCodepoint moves i forward itself, so it must consume at least one byte even on bad input
    // or this loop would never end. In E2 28 A1 the lead byte alone becomes FFFD, 28 is then read
    // as '(', and the stray A1 gives a second FFFD.
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

TEST(FontMetrics, ScaleLinearlyWithSize) {
  auto font = Regular();
  ASSERT_TRUE(font);
  EXPECT_FLOAT_EQ(font->PixelSize(), 48.0f);
  const Vec2 small = font->MeasureText("Hello", 24);
  const Vec2 large = font->MeasureText("Hello", 96);
  EXPECT_GT(small.x, 0.0f);
  EXPECT_NEAR(large.x, small.x * 4.0f, 0.01f);
  EXPECT_NEAR(large.y, small.y * 4.0f, 0.01f);
  // small was measured at size 24, so twice its height is one line at 48, which must be exactly
  // ascent plus descent.
  EXPECT_NEAR(font->Ascent(48) + font->Descent(48), small.y * 2.0f, 0.01f);
  // A second line adds one line height.
  EXPECT_NEAR(font->MeasureText("Hello\nHi", 24).y - small.y, font->LineHeight(24), 0.01f);
  // The width of a block is that of its widest line, here the second one.
  EXPECT_NEAR(font->MeasureText("Hi\nHello", 24).x, small.x, 0.01f);
  EXPECT_EQ(font->MeasureText("", 24), Vec2(0.0f));
}

TEST(FontMetrics, KerningPullsPairsTogether) {
  auto font = Regular();
  ASSERT_TRUE(font);
  const float kern = font->Kerning('A', 'V', 48);
  EXPECT_LT(kern, 0.0f);
  const float apart = font->MeasureText("A", 48).x + font->MeasureText("V", 48).x;
  // Kerning is a signed offset added to the advance, so a negative value makes the pair narrower
  // than its two letters measured apart.
  EXPECT_NEAR(font->MeasureText("AV", 48).x, apart + kern, 0.01f);
}

TEST(FontLayout, PlacesGlyphsOnOneBaselineAndSkipsBlanks) {
  auto font = Regular();
  ASSERT_TRUE(font);
  const auto quads = font->LayoutText("ab c", {10, 20}, 32);
  // Four characters give three quads: the space moves the pen but has nothing to draw.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[2].codepoint, static_cast<uint32_t>('c'));
  // byteOffset points into the source text, not into the quads, so 'c' has offset 3 although its
  // quad index is 2.
  EXPECT_EQ(quads[2].byteOffset, 3u);
  for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x);
  // 'a' and 'c' have the same height above the baseline, so their boxes line up.
  EXPECT_NEAR(quads[0].rect.y, quads[2].rect.y, 0.01f);
  // The y passed to LayoutText is the top of the line, not the baseline, so glyph boxes lie below
  // 20.
  EXPECT_GT(quads[0].rect.y, 20.0f);
  EXPECT_LT(quads[0].rect.y + quads[0].rect.height, 20.0f + font->Ascent(32) + font->Descent(32) + 8);
  // The glyph's field sits inside the atlas.
  for (const GlyphQuad& q : quads) {
    EXPECT_GE(q.uv.x, 0.0f);
    EXPECT_LE(q.uv.x + q.uv.width, 1.0f);
  }
}

TEST(FontLayout, CentresAndRightAlignsEachLine) {
  auto font = Regular();
  ASSERT_TRUE(font);
  const std::string text = "wide line\nx";
  const float wide = font->MeasureText("wide line", 30).x;
  const float narrow = font->MeasureText("x", 30).x;
  const auto left = font->LayoutText(text, {100, 0}, 30, TextAlign::Left);
  const auto center = font->LayoutText(text, {100, 0}, 30, TextAlign::Center);
  const auto right = font->LayoutText(text, {100, 0}, 30, TextAlign::Right);
  ASSERT_EQ(left.size(), center.size());
  // The given x of 100 is an anchor: lines start at it, straddle it or end at it. Each line shifts
  // by its own width, so the first moves by half of wide and the last by half of narrow.
  EXPECT_NEAR(center.front().rect.x - left.front().rect.x, -wide * 0.5f, 0.01f);
  EXPECT_NEAR(center.back().rect.x - left.back().rect.x, -narrow * 0.5f, 0.01f);
  EXPECT_NEAR(right.back().rect.x - left.back().rect.x, -narrow, 0.01f);
  EXPECT_GT(left.back().rect.y, left.front().rect.y + font->LineHeight(30) * 0.5f);
}

TEST(FontGlyphs, MissingCodepointFallsBackToQuestionMark) {
  auto font = Regular();
  ASSERT_TRUE(font);
  const Glyph& question = font->GetGlyph('?');
  const Glyph& missing = font->GetGlyph(0x10FFFD);  // private use: no glyph in the face
  EXPECT_TRUE(question.found);
  EXPECT_FALSE(missing.found);
  // A missing glyph borrows the question mark's atlas area, so only the found flag tells the two
  // apart.
  EXPECT_EQ(missing.uv, question.uv);
  // Latin-1 beyond ASCII is baked on first use and changes the atlas.
  const uint32_t before = font->Atlas()->Version();
  EXPECT_TRUE(font->GetGlyph(0x00DF).found);  // ß
  EXPECT_GT(font->Atlas()->Version(), before);
}

TEST(FontGlyphs, LayoutPlacesGlyphsAndTheAtlasDrawsTheirFieldsWhenRead) {
  // A font of its own, so no other test has read its atlas.
  auto font = Font::Load(RECESS_TEST_FONT_PATH, 48);
  ASSERT_TRUE(font.Ok()) << font.ErrorText();
  Font& f = *font.Value();
  const auto quads = f.LayoutText("H", {0, 0}, 48);
  ASSERT_EQ(quads.size(), 1u);
  const std::shared_ptr<Texture>& atlas = f.Atlas();
  EXPECT_TRUE(atlas->HasDeferredWork()) << "laying out text draws no distance field";
  // The middle of the H's left stem is well inside the glyph; the atlas corner is outside every glyph.
  const Rect uv = quads[0].uv;
  const int x = static_cast<int>((uv.x + uv.width * 0.2f) * static_cast<float>(atlas->Width()));
  const int y = static_cast<int>((uv.y + uv.height * 0.5f) * static_cast<float>(atlas->Height()));
  // Reading a pixel is what makes the atlas carry out its deferred drawing. Alpha holds the
  // distance field, with values above 0.5 inside the glyph's edge.
  EXPECT_GT(atlas->GetPixel(x, y).a, 0.5f);
  EXPECT_EQ(atlas->GetPixel(atlas->Width() - 1, atlas->Height() - 1), Color(1, 1, 1, 0));
  EXPECT_FALSE(atlas->HasDeferredWork());
}

TEST(FontLoad, ReportsBadFilesAndSizes) {
  auto missing = Font::Load("/nonexistent/font.ttf");
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.ErrorText(), "Font::Load: cannot open '/nonexistent/font.ttf'");
  auto garbage = Font::FromMemory(std::vector<uint8_t>(64, 7), 48, "junk");
  EXPECT_FALSE(garbage.Ok());
  auto tiny = Font::FromMemory({}, 2, "tiny");
  ASSERT_FALSE(tiny.Ok());
  // The data is empty as well, yet the message names the size, so the size has to be checked
  // before the bytes are parsed.
  EXPECT_EQ(tiny.ErrorText(), "Font::FromMemory: pixel size 2 of 'tiny' is outside 8..256");
}

}  // namespace
}  // namespace eng
