#pragma once
// Lays children out in a grid of equal cells, filled from `startCorner`
// along `startAxis`. Without a constraint the column count is what fits the
// width; FixedColumnCount / FixedRowCount fix it.
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize() const { return cellSize_; }
  glm::vec2 spacing() const { return spacing_; }
  Corner startCorner() const { return startCorner_; }
  StartAxis startAxis() const { return startAxis_; }
  Constraint constraint() const { return constraint_; }
  int constraintCount() const { return constraintCount_; }
  void SetCellSize(glm::vec2 s);
  void SetSpacing(glm::vec2 s);
  void SetStartCorner(Corner c);
  void SetStartAxis(StartAxis a);
  void SetConstraint(Constraint c);
  void SetConstraintCount(int n);

  void SetLayout(int axis) override;

 protected:
  void CalculateAxis(int axis) override;

 private:
  glm::vec2 cellSize_{100, 100};
  glm::vec2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
