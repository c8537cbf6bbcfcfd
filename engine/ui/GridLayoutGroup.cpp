/*
 * Reports how much room a grid wants, then places the children in equal cells. CalculateAxis
 * records the size request for one axis and SetLayout applies the result. Axis 0 must be settled
 * before axis 1, because an unconstrained grid derives its row count from its final width.
 * Children get their widths on axis 0, and their heights and both positions on axis 1.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Rounds up, so 7 children in lines of 3 need (7 + 3 - 1) / 3 = 3 lines. A divisor of zero or less
// returns a unchanged.
int CeilDiv(int a, int b) {
  return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::SetCellSize(glm::vec2 s) {
  if (cellSize_ == s) return;
  cellSize_ = s;
  SetLayoutDirty();
}
void GridLayoutGroup::SetSpacing(glm::vec2 s) {
  if (spacing_ == s) return;
  spacing_ = s;
  SetLayoutDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
  startCorner_ = c;
  SetLayoutDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis a) {
  startAxis_ = a;
  SetLayoutDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  constraint_ = c;
  SetLayoutDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
  // The count serves as a divisor of the child count, so it is held at 1 or more.
  constraintCount_ = std::max(1, n);
  SetLayoutDirty();
}

void GridLayoutGroup::CalculateAxis(int axis) {
  const int n = static_cast<int>(rectChildren().size());
  if (axis == 0) {
    int minCols = 1, prefCols = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      minCols = prefCols = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minCols = prefCols = std::max(1, CeilDiv(n, constraintCount_));
    } else {
      // Prefers a roughly square grid: 10 children ask for ceil(3.16) = 4 columns, while the
      // minimum stays at one.
      prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    float pad = padding().horizontal();
    // Each column adds a gap and the last gap is taken back: three cells of 100 with gaps of 10
    // need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minCols - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * prefCols - spacing_.x, -1, 0);
    return;
  }
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    float width = ownSize().x;
    // The last column has no gap after it, so one gap is added to the width first: 320 gives 330 /
    // 110 = 3 columns of 100 with gaps of 10. The small tolerance keeps rounding from losing a
    // column that fits exactly.
    int cols = std::max(
        1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                       (cellSize_.x + spacing_.x))));
    rows = CeilDiv(n, cols);
  }
  float space = padding().vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  const auto& kids = rectChildren();
  const int n = static_cast<int>(kids.size());
  if (axis == 0) {
    // Widths first, so anything inside a cell that wraps knows its width.
    for (RectTransform* c : kids)
      c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cellSize_.x);
    return;
  }
  glm::vec2 size = ownSize();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    auto fit = [](float avail, float cell, float gap) {
      if (cell + gap <= 0.0f) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
    cellsY = fit(size.y - padding().vertical(), cellSize_.y, spacing_.y);
  }
  // Relies on the enumerator order of Corner: LowerRight is 3, which splits into 1 for right and 1
  // for lower.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    perMainAxis = cellsX;
    // Only occupied cells count towards the aligned block, so 2 children where 5 columns fit make
    // a block 2 wide.
    actualX = std::clamp(cellsX, 1, std::max(1, n));
    actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(n, perMainAxis)));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, std::max(1, n));
    actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(n, perMainAxis)));
  }
  glm::vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis_ == StartAxis::Horizontal) {
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    // Mirrors within the occupied block: with 3 columns, column 0 becomes column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(*kids[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(*kids[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

}  // namespace engine::ui
