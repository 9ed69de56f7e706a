// Layout groups: rows, columns and grids of child elements.
#include "eng/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/ui/layout_element.h"
#include "eng/ui/rect_transform.h"

namespace eng {
namespace {

/// A child's size along `axis`: its layout element's preferred size, else its own size, or 0 when
/// the group controls that axis (the group's own writes must not feed back as wishes).
float Preferred(const LayoutChild& child, int axis, bool controlled) {
  if (const LayoutElement* e = child.element) {
    // A negative preferred size counts as unset and falls through to the child's own size.
    const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (p >= 0.0f) return p;
  }
  return controlled ? 0.0f : child.rect->SizeDelta()[axis];
}

// Gives a child's weight when spare space is shared out. A negative value counts as unset, and
// unset means 1, so plain children grow equally.
float Flexible(const LayoutChild& child, int axis) {
  if (const LayoutElement* e = child.element) {
    const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (f >= 0.0f) return f;
  }
  return 1.0f;
}

}  // namespace

std::vector<LayoutChild> LayoutGroup::Children() const {
  std::vector<LayoutChild> out;
  for (const auto& child : GetObject()->Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    const LayoutElement* e = child->GetComponent<LayoutElement>();
    // A disabled layout element is treated as absent: the child is still arranged, but without its
    // wishes or its ignoreLayout flag.
    if (e && !e->IsActiveAndEnabled()) e = nullptr;
    if (e && e->ignoreLayout) continue;
    out.push_back({rt, e});
  }
  return out;
}

// Converts a top-left position measured downwards into an anchored position measured upwards from
// the parent's upper-left corner. With topLeft (10, 20), size (100, 40) and a centred pivot, the
// anchored position is (60, -40).
void LayoutGroup::Put(RectTransform& child, Vec2 topLeft, Vec2 size) {
  const Vec2 pivot = child.Pivot();
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.SetSizeDelta(size);
  child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

// One body serves rows and columns by indexing vectors with the main axis a and the cross axis b.
// The first loop measures the children, the second places them.
void LinearLayoutGroup::Arrange(Vec2 size, std::span<const LayoutChild> kids) {
  if (kids.empty()) return;
  const int a = horizontal_ ? 0 : 1;  // main axis
  const int b = 1 - a;                // cross axis
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vec2 align = AlignmentFraction(childAlignment);
  const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
  const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
  const bool expandMain = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;

  std::vector<Vec2> sizes;
  // The early return for an empty list keeps size() - 1 from wrapping around.
  float total = spacing * static_cast<float>(kids.size() - 1);
  float flex = 0.0f;
  for (const LayoutChild& k : kids) {
    Vec2 s;
    s[a] = Preferred(k, a, controlMain);
    s[b] = Preferred(k, b, controlCross);
    if (controlCross && expandCross) s[b] = inner[b];
    total += s[a];
    flex += Flexible(k, a);
    sizes.push_back(s);
  }
  const float leftover = inner[a] - total;
  // Children only grow here and are not shrunk when they overflow. With 300 inside, spacing 10,
  // sizes 50 and 100 and weights 1 and 3, the leftover 140 splits into 35 and 105, giving 85 and
  // 205.
  if (controlMain && expandMain && leftover > 0.0f && flex > 0.0f) {
    for (size_t i = 0; i < kids.size(); ++i) sizes[i][a] += leftover * Flexible(kids[i], a) / flex;
    // The row now fills the inner size, so the alignment offset below becomes zero.
    total = inner[a];
  }
  const Vec2 start{padding.left, padding.top};
  // On overflow the offset turns negative: centred content of 400 in a space of 300 starts 50
  // before the padding edge, spilling out equally at both ends.
  float pen = start[a] + (inner[a] - total) * align[a];
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 topLeft;
    topLeft[a] = pen;
    topLeft[b] = start[b] + (inner[b] - sizes[i][b]) * align[b];
    Put(*kids[i].rect, topLeft, sizes[i]);
    pen += sizes[i][a] + spacing;
  }
}

void GridLayoutGroup::Arrange(Vec2 size, std::span<const LayoutChild> kids) {
  if (kids.empty()) return;
  const int n = static_cast<int>(kids.size());
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  // At least 1, because the row case divides by it.
  const int count = std::max(1, constraintCount);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      break;
    case Constraint::FixedRowCount:
      // Rounds up so that the rows suffice: 7 children in 3 rows need 3 columns.
      columns = (n + count - 1) / count;
      break;
    case Constraint::Flexible:
      // The last column has no gap after it, so one spacing is added to the width. With 320
      // inside, cells of 100 and spacing 10, 330 / 110 gives 3 columns; the small extra term keeps
      // rounding error from dropping an exact fit to 2.
      columns = static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
      break;
  }
  // No more columns than children, so the block aligned below has no empty columns when there are
  // few children.
  columns = std::clamp(columns, 1, n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 block{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                   static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  const Vec2 align = AlignmentFraction(childAlignment);
  // The block is aligned as a whole; a short last row still begins at the block's left edge.
  const Vec2 origin{padding.left + (inner.x - block.x) * align.x,
                    padding.top + (inner.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, counting from zero.
    const Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
    Put(*kids[static_cast<size_t>(i)].rect, origin + cell * (cellSize + spacing), cellSize);
  }
}

}  // namespace eng
