// Rich-text markup: splits text with <color=...> and <b> tags into styled runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/color.h"

namespace eng {

/// A stretch of text with one style.
struct TextRun {
  std::string text;
  /// The run's colour from a tag; nullopt = the text's own colour.
  std::optional<Color> color;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Tags: `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>` (white, black, red, green, blue,
/// yellow, orange, grey/gray) closed by `</color>`, and `<b>` ... `</b>`; tags nest. Anything that is
/// not a well-formed known tag (a bad colour, an unmatched closing tag, a lone '<') stays in the text
/// as written. Tags still open at the end simply end there. Adjacent runs of the same style merge;
/// empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view markup);
/// The text with every recognised tag removed.
std::string StripRichText(std::string_view markup);

}  // namespace eng
