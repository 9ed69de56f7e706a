// Rich-text markup parsing: a tag stack over the text, linear in its length.
#include "eng/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {
namespace {

// Splits text with colour and bold tags into runs that each have one style. The parser walks the
// text once, collecting characters in a pending buffer while a stack holds the open tags; an
// accepted tag first flushes the buffer under the old style and then changes the stack. Tags that
// are unknown, wrongly nested or carry an unreadable colour stay in the text as written. Stripping
// reuses the same parse, so it removes exactly the tags the parser accepts.
struct Named {
  std::string_view name;
  uint32_t rgb;
};
// Names are in lower case because ParseTagColor lowers the value before comparing.
constexpr std::array<Named, 13> kNamed = {{{"black", 0x000000},
                                           {"blue", 0x0000FF},
                                           {"cyan", 0x00FFFF},
                                           {"gray", 0x808080},
                                           {"green", 0x008000},
                                           {"grey", 0x808080},
                                           {"lime", 0x00FF00},
                                           {"magenta", 0xFF00FF},
                                           {"orange", 0xFFA500},
                                           {"purple", 0x800080},
                                           {"red", 0xFF0000},
                                           {"white", 0xFFFFFF},
                                           {"yellow", 0xFFFF00}}};

std::optional<Color> ParseTagColor(std::string_view value) {
  // The length check keeps a lone quote from counting as both its opening and closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') return Color::Parse(value);
  std::string lower(value);
  // Takes unsigned char because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const Named& n : kNamed) {
    if (n.name == lower) return Color::FromHex(n.rgb);
  }
  return std::nullopt;
}

constexpr size_t kMaxTagBytes = 32;

enum class TagKind : uint8_t { Color, Bold };

// One open tag and the style in force inside it (its own plus every enclosing tag's), so the current
// style is read from the top of the stack in constant time however deep the tags go.
struct Style {
  TagKind kind;
  std::optional<Color> color;
  bool bold;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
  std::vector<TextRun> runs;
  std::vector<Style> stack;
  std::string pending;
  const auto current = [&]() -> TextRun {
    TextRun r;
    if (!stack.empty()) {
      r.color = stack.back().color;
      r.bold = stack.back().bold;
    }
    return r;
  };
  const auto push = [&](TagKind kind, std::optional<Color> color) {
    const TextRun outer = current();
    stack.push_back(
        {kind, kind == TagKind::Color ? color : outer.color, kind == TagKind::Bold || outer.bold});
  };
  // The first '>' at or after the scan position; searched again only once the scan has passed it, so
  // a text of many '<' without a '>' is scanned once, not once per '<'.
  size_t nextClose = markup.find('>');
  const auto flush = [&] {
    if (pending.empty()) return;
    TextRun r = current();
    r.text = std::move(pending);
    pending.clear();
    if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold) {
      runs.back().text += r.text;
    } else {
      runs.push_back(std::move(r));
    }
  };
  size_t i = 0;
  while (i < markup.size()) {
    const char ch = markup[i];
    if (nextClose != std::string_view::npos && nextClose <= i) nextClose = markup.find('>', i + 1);
    // No tag is longer than kMaxTagBytes: a longer bracketed stretch is plain text, read once.
    const size_t close = ch == '<' && nextClose - i <= kMaxTagBytes ? nextClose : std::string_view::npos;
    if (close != std::string_view::npos) {
      const std::string_view tag = markup.substr(i + 1, close - i - 1);
      bool handled = true;
      if (tag.starts_with("color=")) {
        if (auto c = ParseTagColor(tag.substr(6))) {
          flush();
          push(TagKind::Color, c);
        } else {
          handled = false;
        }
      } else if (tag == "b") {
        flush();
        push(TagKind::Bold, std::nullopt);
      } else if ((tag == "/color" || tag == "/b") && !stack.empty() &&
                 stack.back().kind == (tag == "/b" ? TagKind::Bold : TagKind::Color)) {
        flush();
        stack.pop_back();
      } else {
        handled = false;
      }
      if (handled) {
        i = close + 1;
        continue;
      }
    }
    pending.push_back(ch);
    ++i;
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  for (const TextRun& r : ParseRichText(markup)) out += r.text;
  return out;
}

}  // namespace eng
