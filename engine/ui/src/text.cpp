// Text: rich-text runs broken into lines, fitted to the box, drawn run by run.
#include "eng/ui/text.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/ui/rect_transform.h"

namespace eng {
namespace {

/// Splits text into words, runs of spaces and single line breaks.
template <typename F>
void ForEachToken(std::string_view text, F&& fn) {
  // Tokens come out in order, are not empty and together cover the input, so callers may read
  // front(). "ab  c\nd" yields "ab", "  ", "c", "\n", "d"; two line breaks in a row yield two
  // tokens, which keeps blank lines.
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      fn(text.substr(i, 1));
      ++i;
      continue;
    }
    // The first character fixes the token's kind; the scan stops at the first change of kind or at
    // '\n'.
    const bool space = text[i] == ' ';
    size_t j = i;
    while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
    fn(text.substr(i, j - i));
    i = j;
  }
}

std::shared_ptr<Font> DefaultFont(bool bold) {
  return Font::Default(bold ? Font::Weight::Bold : Font::Weight::Regular);
}

}  // namespace

Text::Text() : font_(DefaultFont(true)) {}

void Text::SetText(std::string text) {
  // Setting the same string again costs no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  // Null picks the bold default, as in the constructor.
  font_ = font ? std::move(font) : DefaultFont(true);
  dirty_ = true;
}

void Text::SetFontSize(float size) {
  // The negated comparison also rejects NaN, which `size <= 0` would let through.
  if (!(size > 0.0f)) {
    Log::Warning("Text::SetFontSize: size must be positive ({}); keeping {}", size, fontSize_);
    return;
  }
  fontSize_ = size;
  dirty_ = true;
}

void Text::SetRichText(bool on) {
  richText_ = on;
  dirty_ = true;
}

void Text::SetWrap(bool on) {
  wrap_ = on;
  dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = std::isfinite(spacing) && spacing > 0.0f ? spacing : 1.0f;
  dirty_ = true;
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  // The upper limit wins when the two conflict: (40, 20) gives 20 to 20, while (0, 30) gives 1 to
  // 30.
  bestMin_ = std::max(1.0f, std::min(minSize, maxSize));
  bestMax_ = std::max(bestMin_, maxSize);
  dirty_ = true;
}

void Text::SetOutline(float width, Color color) {
  // Neither outline nor shadow enters the measurements, so this method and SetShadow leave dirty_
  // alone.
  outlineWidth_ = std::max(0.0f, width);
  outlineColor_ = color;
}

void Text::SetShadow(Vec2 offset, Color color) {
  shadowOffset_ = offset;
  shadowColor_ = color;
}

// An index outside runs_ and a missing bold font both fall back to font_, which must not be null
// here; Relayout and Draw check it first.
Font& Text::RunFont(int run) {
  if (run >= 0 && static_cast<size_t>(run) < runs_.size() && runs_[static_cast<size_t>(run)].bold) {
    static const std::shared_ptr<Font> bold = DefaultFont(true);
    if (bold) return *bold;
  }
  return *font_;
}

Vec2 Text::Box() {
  RectTransform* rt = GetRectTransform();
  return rt ? rt->LocalRect().Size() : Vec2{0.0f};
}

// Lays out runs_ at one trial size and tells whether the result fits, so the text must be parsed
// first. Empty text still gives one empty line and its height.
bool Text::LayoutAt(float size, Vec2 box, std::vector<Line>& lines, Vec2& extent) {
  lines.assign(1, Line{});
  bool wordTooWide = false;
  for (size_t r = 0; r < runs_.size(); ++r) {
    Font& font = RunFont(static_cast<int>(r));
    ForEachToken(runs_[r].text, [&](std::string_view token) {
      if (token == "\n") {
        lines.emplace_back();
        return;
      }
      const bool space = token.front() == ' ';
      const float w = font.MeasureText(token, size).x;
      // A word on a line with no width yet stays there even if too wide, as a break would not help
      // it. In a box 100 wide, a word of 35 after 70 makes 105 and starts a new line; the 0.01
      // absorbs rounding.
      if (wrap_ && !space && lines.back().width > 0.0f && lines.back().width + w > box.x + 0.01f) {
        // Break here; the spaces before the break do not count towards the line.
        Line& done = lines.back();
        while (!done.pieces.empty() && done.pieces.back().text.find_first_not_of(' ') == std::string::npos) {
          done.width -= done.pieces.back().width;
          done.pieces.pop_back();
        }
        lines.emplace_back();
      }
      Line& line = lines.back();
      if (space && line.pieces.empty() && lines.size() > 1) return;  // no leading space on a wrapped line
      // Tokens are not split, so one wider than the box makes this size fail when wrapping.
      if (w > box.x + 0.01f) wordTooWide = true;
      line.pieces.push_back({std::string(token), static_cast<int>(r), line.width, w});
      line.width += w;
    });
  }
  // Merge neighbouring pieces of one run so each is drawn in one call.
  for (Line& line : lines) {
    std::vector<Piece> merged;
    for (Piece& p : line.pieces) {
      // Pieces were placed edge to edge, so the first one's x still holds for the joined text.
      if (!merged.empty() && merged.back().run == p.run) {
        merged.back().text += p.text;
        merged.back().width += p.width;
      } else {
        merged.push_back(std::move(p));
      }
    }
    line.pieces = std::move(merged);
  }
  // Bold runs use the base font's line height too, which keeps lines evenly spaced; Draw steps by
  // the same product.
  extent = {0.0f, static_cast<float>(lines.size()) * font_->LineHeight(size) * lineSpacing_};
  for (const Line& line : lines) extent.x = std::max(extent.x, line.width);
  const bool fitsWidth = wrap_ ? !wordTooWide : extent.x <= box.x + 0.01f;
  return fitsWidth && extent.y <= box.y + 0.01f;
}

void Text::Relayout(Vec2 box) {
  // Draw and the accessors all come through here, so an unchanged text and box reuse the last
  // layout.
  if (!dirty_ && box == cachedBox_) return;
  dirty_ = false;
  cachedBox_ = box;
  if (!font_) {
    lines_.clear();
    return;
  }
  runs_ = richText_ ? ParseRichText(text_) : std::vector<TextRun>{TextRun{text_, std::nullopt, false}};
  if (!bestFit_) {
    usedSize_ = fontSize_;
    // The fit result is ignored: a fixed size may overflow the box.
    LayoutAt(usedSize_, box, lines_, extent_);
    return;
  }
  // The largest whole size that fits; the smallest one when none does.
  int lo = static_cast<int>(std::ceil(bestMin_));
  int hi = static_cast<int>(std::floor(bestMax_));
  int best = lo;
  // Binary search, relying on smaller sizes fitting whenever a larger one does. From 10 to 40 it
  // tries 25; if that fits it tries 33, and if that fails, 29.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (LayoutAt(static_cast<float>(mid), box, lines_, extent_)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  usedSize_ = static_cast<float>(best);
  // The last trial may have been a size that failed, leaving its lines in lines_, so the chosen
  // size is laid out again.
  LayoutAt(usedSize_, box, lines_, extent_);
}

float Text::UsedFontSize() {
  Relayout(Box());
  return usedSize_;
}

Vec2 Text::PreferredSize() {
  Relayout(Box());
  return extent_;
}

const std::vector<Text::Line>& Text::Lines() {
  Relayout(Box());
  return lines_;
}

const std::vector<TextRun>& Text::Runs() {
  Relayout(Box());
  return runs_;
}

void Text::Draw(UIDrawContext& ctx) {
  Relayout(ctx.size);
  if (!font_ || lines_.empty()) return;
  const Color base = DrawColor(ctx.alpha);
  if (base.a <= 0.0f) return;
  TextStyle style;
  style.outlineWidth = outlineWidth_;
  style.outlineColor = outlineColor_.WithAlpha(outlineColor_.a * base.a);
  style.shadowOffset = shadowOffset_;
  style.shadowColor = shadowColor_;
  const float lineHeight = font_->LineHeight(usedSize_) * lineSpacing_;
  const Vec2 align = AlignmentFraction(alignment_);
  // Text taller than the box gives a negative top: three lines of 40 in a height of 100, centred,
  // start at -10 and overflow equally both ways.
  const float top = (ctx.size.y - static_cast<float>(lines_.size()) * lineHeight) * align.y;
  for (size_t k = 0; k < lines_.size(); ++k) {
    const Line& line = lines_[k];
    const float x0 = (ctx.size.x - line.width) * align.x;
    const float y = top + static_cast<float>(k) * lineHeight;
    for (const Piece& p : line.pieces) {
      const TextRun& run = runs_[static_cast<size_t>(p.run)];
      // A run's own colour replaces the base colour but still fades with its alpha: 0.5 under a
      // base of 0.5 draws at 0.25.
      const Color c = run.color ? run.color->WithAlpha(run.color->a * base.a) : base;
      ctx.canvas.DrawText(RunFont(p.run), p.text, {x0 + p.x, y}, usedSize_, c, style, TextAlign::Left,
                          ctx.clip);
    }
  }
}

}  // namespace eng
