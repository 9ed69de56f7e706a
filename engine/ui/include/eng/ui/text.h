// Text: a label drawn with a distance-field font, aligned in its rectangle, optionally wrapped,
// best-fitted, outlined and coloured by rich-text tags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/render/canvas2d.h"
#include "eng/render/font.h"
#include "eng/ui/alignment.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rich_text.h"

namespace eng {

class Text final : public Graphic {
 public:
  Text();
  std::string TypeName() const override { return "Text"; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  /// The face (default: DejaVu Sans Bold). Null falls back to the default.
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  /// Canvas units per em, > 0.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  /// Parse <color> and <b> tags (default true).
  bool RichText() const { return richText_; }
  void SetRichText(bool on);
  /// Break lines at spaces to fit the width (default true); off lets lines run past the edges.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on);
  /// Line spacing as a multiple of the font's line height (default 1).
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  /// Best fit: the largest whole size in [minSize, maxSize] at which the text fits the rectangle.
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 80.0f);
  /// A dark outline of `width` canvas units (0 = none) and a drop shadow offset (0 = none).
  void SetOutline(float width, Color color = Color(0.08f, 0.06f, 0.12f, 1.0f));
  void SetShadow(Vec2 offset, Color color = Color(0, 0, 0, 0.45f));
  float OutlineWidth() const { return outlineWidth_; }

  /// The size used by the last layout (differs from FontSize with best fit).
  float UsedFontSize();
  /// Width and height of the laid-out text for the current rectangle, canvas units.
  Vec2 PreferredSize();
  /// Lines of the last layout, each a list of styled pieces (for checks).
  struct Piece {
    std::string text;
    int run = 0;
    float x = 0;      ///< pen position from the line's start, canvas units
    float width = 0;  ///< advance of the piece, canvas units
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  const std::vector<Line>& Lines();
  const std::vector<TextRun>& Runs();

  void Draw(UIDrawContext& ctx) override;

 private:
  void Relayout(Vec2 box);
  bool LayoutAt(float size, Vec2 box, std::vector<Line>& lines, Vec2& extent);
  Font& RunFont(int run);
  Vec2 Box();

  std::string text_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 40.0f;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool richText_ = true;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  float bestMin_ = 10.0f;
  float bestMax_ = 80.0f;
  float outlineWidth_ = 0.0f;
  Color outlineColor_;
  Vec2 shadowOffset_{0.0f};
  Color shadowColor_;

  // Layout cache, rebuilt when the text, style or box changes.
  bool dirty_ = true;
  Vec2 cachedBox_{-1.0f};
  std::vector<TextRun> runs_;
  std::vector<Line> lines_;
  float usedSize_ = 40.0f;
  Vec2 extent_{0.0f};
};

}  // namespace eng
