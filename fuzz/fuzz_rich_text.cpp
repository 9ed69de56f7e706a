// Rich text in labels: any markup parses (in linear time: the fuzzer's time-out catches slow inputs),
// and runs written back as markup parse to the same runs.
#include <cmath>

#include <fmt/format.h>

#include "eng/ui/rich_text.h"
#include "fuzz_support.h"

namespace {

std::string Write(const std::vector<eng::TextRun>& runs) {
  std::string out;
  for (const auto& run : runs) {
    std::string open, close;
    if (run.color) {
      const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
      open += fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", byte(run.color->r), byte(run.color->g),
                          byte(run.color->b), byte(run.color->a));
      close = "</color>" + close;
    }
    if (run.bold) {
      open += "<b>";
      close = "</b>" + close;
    }
    out += open + run.text + close;
  }
  return out;
}

// Colours are written as bytes, so a named colour comes back within one step of a byte.
bool SameColour(const eng::Color& a, const eng::Color& b) {
  constexpr float kStep = 1.0f / 255.0f;
  return std::abs(a.r - b.r) <= kStep && std::abs(a.g - b.g) <= kStep && std::abs(a.b - b.b) <= kStep &&
         std::abs(a.a - b.a) <= kStep;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto runs = eng::ParseRichText(fuzz::AsText(data, size));
  size_t shown = 0;
  for (const auto& run : runs) {
    shown += run.text.size();
    // Text that looks like markup cannot be written back unambiguously; the round trip covers the rest.
    if (run.text.find('<') != std::string::npos) return 0;
  }
  if (shown > size) fuzz::Fail("more text shown than given");
  const auto again = eng::ParseRichText(Write(runs));
  if (again.size() != runs.size()) fuzz::Fail("runs written back parse into another number of runs");
  for (size_t i = 0; i < runs.size(); ++i) {
    if (again[i].text != runs[i].text || again[i].bold != runs[i].bold ||
        again[i].color.has_value() != runs[i].color.has_value() ||
        (runs[i].color && !SameColour(*again[i].color, *runs[i].color))) {
      fuzz::Fail("runs written back parse differently");
    }
  }
  return 0;
}
