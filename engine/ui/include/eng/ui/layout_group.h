// Layout groups: arrange the active children of an element in a row, a column or a grid.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/ui/alignment.h"

namespace eng {

class LayoutElement;
class RectTransform;

/// Insets in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// One child taking part in a layout, with its wishes (null when it has none).
struct LayoutChild {
  RectTransform* rect;
  const LayoutElement* element;
};

/// Arranges every active child with a RectTransform (minus those with an ignoring LayoutElement)
/// each layout, before the children are laid out. Arranged children keep their pivot; their anchors
/// are set to the parent's top-left corner and their position and size written.
class LayoutGroup : public Component {
 public:
  std::string TypeName() const override { return "LayoutGroup"; }
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  /// Places `children` inside `size` (the group's own size). The UI system calls this each layout.
  virtual void Arrange(Vec2 size, std::span<const LayoutChild> children) = 0;
  /// Places the current children now.
  void Arrange(Vec2 size) { Arrange(size, Children()); }
  /// The children taking part, in sibling order.
  std::vector<LayoutChild> Children() const;

 protected:
  LayoutGroup() { SetCallbacks(0); }
  /// Puts a child's top-left corner at `topLeft` (from the group's top-left, y down) with `size`.
  static void Put(RectTransform& child, Vec2 topLeft, Vec2 size);
};

/// A row (horizontal) or column (vertical) with spacing.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  /// The group sets children's sizes along each axis (from their layout elements' preferred sizes,
  /// 0 without one) instead of keeping them.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// With control: children share the leftover space along the axis / fill the cross axis.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  using LayoutGroup::Arrange;
  void Arrange(Vec2 size, std::span<const LayoutChild> children) override;

 protected:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
  std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
  std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

/// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
  std::string TypeName() const override { return "GridLayoutGroup"; }
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints, >= 1.
  int constraintCount = 2;

  using LayoutGroup::Arrange;
  void Arrange(Vec2 size, std::span<const LayoutChild> children) override;
};

}  // namespace eng
