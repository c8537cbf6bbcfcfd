/*
 * Checks where the grid, vertical and horizontal layout groups place their children. Each test
 * builds a panel, adds a group and children, lets the layout run and compares canvas rectangles
 * with numbers worked out by hand. Layout runs either at once through ForceRebuildLayoutImmediate
 * or at the end of an engine tick; rectangles are read only after one of the two.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.xMin(), x0, 1e-3);
  EXPECT_NEAR(r.yMin(), y0, 1e-3);
  EXPECT_NEAR(r.xMax(), x1, 1e-3);
  EXPECT_NEAR(r.yMax(), y1, 1e-3);
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  // A 400 x 400 panel (or `size`) with its lower-left corner at the canvas origin.
  RectTransform* Panel(glm::vec2 size = {400, 400}) {
    RectTransform* p = w.Element("panel", w.canvas, {0, 0}, size);
    // Anchors and pivot at zero put the panel's corner at (0, 0), so the rectangles expected below
    // are also coordinates inside the panel.
    p->SetAnchors({0, 0}, {0, 0});
    p->SetPivot({0, 0});
    return p;
  }
  // The 30 x 30 start size shows in the results only along an axis that the group does not
  // control.
  std::vector<RectTransform*> Children(RectTransform* parent, int n) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(w.Element("c" + std::to_string(i), parent, {0, 0}, {30, 30}));
    return out;
  }
  uitest::UIWorld w;
};

TEST_F(LayoutGroupTest, GridOfSevenInThreeColumns) {
  RectTransform* panel = Panel();
  auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 80});
  grid->SetSpacing({10, 20});
  // In the order left, right, top, bottom: cells start 5 from the left and 7 from the top.
  grid->SetPadding({5, 5, 7, 3});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  auto cells = Children(panel, 7);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // A column is 100 + 10 further right, a row 80 + 20 further down. Cell 5 is in column 2 of row
    // 1, so x = 225 and its top is at 293.
    float x = 5 + 110.0f * (i % 3);
    float top = 400 - 7 - 100.0f * (i / 3);
    ExpectRect(cells[i]->canvasRect(), x, top - 80, x + 100, top);
  }
  // Across 5 + 5 + 3 * 100 + 2 * 10, down 7 + 3 + 3 * 80 + 2 * 20.
  EXPECT_FLOAT_EQ(grid->preferredSize(0), 330);
  EXPECT_FLOAT_EQ(grid->preferredSize(1), 290);

  // Centred along the top, filled from the right.
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  ExpectRect(cells[0]->canvasRect(), 260, 313, 360, 393);  // 5 + 35 surplus, third column
  // The lone cell of the last row keeps to the rightmost column; a short row is not centred by
  // itself.
  ExpectRect(cells[6]->canvasRect(), 260, 113, 360, 193);
}

TEST_F(LayoutGroupTest, VerticalLayoutExpandsChildrenIntoTheSurplus) {
  RectTransform* panel = Panel({300, 600});
  auto* v = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  v->SetPadding({10, 10, 10, 10});
  v->SetSpacing(5);
  auto kids = Children(panel, 3);
  // The third child gets no LayoutElement, so it counts as 0 high although its own size is 30.
  kids[0]->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(100);
  kids[1]->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(50);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // Preferred 100 + 50 + 0; the 420 left over is shared equally.
  ExpectRect(kids[0]->canvasRect(), 10, 350, 290, 590);
  // 420 / 3 = 140 each makes the heights 240, 190 and 140, stacked down from y = 590 with gaps of
  // 5.
  ExpectRect(kids[1]->canvasRect(), 10, 155, 290, 345);
  ExpectRect(kids[2]->canvasRect(), 10, 10, 290, 150);

  // Without expansion the column keeps its preferred heights, centred.
  v->SetChildForceExpandHeight(false);
  v->SetChildAlignment(TextAnchor::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // The content is 100 + 50 + 0 + 2 * 5 = 160 in an inner height of 580, which leaves 210 above
  // it: the first top is 590 - 210 = 380.
  ExpectRect(kids[0]->canvasRect(), 10, 280, 290, 380);
  ExpectRect(kids[1]->canvasRect(), 10, 225, 290, 275);
  EXPECT_FLOAT_EQ(v->preferredSize(1), 180);
}

TEST_F(LayoutGroupTest, HorizontalLayoutMovesChildrenItDoesNotSize) {
  RectTransform* panel = Panel({400, 100});
  auto* h = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->SetChildControlWidth(false);
  h->SetChildControlHeight(false);
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);
  h->SetSpacing(10);
  h->SetChildAlignment(TextAnchor::MiddleRight);
  auto kids = Children(panel, 2);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // The row is 30 + 10 + 30 = 70 wide and ends at the right edge, so it starts at 330; (100 - 30)
  // / 2 = 35 lies below it.
  ExpectRect(kids[0]->canvasRect(), 330, 35, 360, 65);
  ExpectRect(kids[1]->canvasRect(), 370, 35, 400, 65);
}

TEST_F(LayoutGroupTest, ChangesAreLaidOutAtTheEndOfTheFrame) {
  RectTransform* panel = Panel({300, 600});
  auto* v = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  v->SetChildForceExpandHeight(false);
  v->SetChildControlHeight(false);
  auto kids = Children(panel, 2);
  w.engine.Tick();
  ExpectRect(kids[1]->canvasRect(), 0, 540, 300, 570);
  // A new child, a child switched off, a child resized: nothing to call, one frame.
  RectTransform* added = w.Element("added", panel, {0, 0}, {30, 40});
  kids[0]->gameObject().SetActive(false);
  w.engine.Tick();
  // The inactive child takes no room, so this one moves up to the top and the new one, 40 high,
  // follows it.
  ExpectRect(kids[1]->canvasRect(), 0, 570, 300, 600);
  ExpectRect(added->canvasRect(), 0, 530, 300, 570);
  kids[1]->SetSizeDelta({300, 100});
  w.engine.Tick();
  ExpectRect(added->canvasRect(), 0, 460, 300, 500);
  // The tick has worked off its queue, so no rebuild is left for the next frame.
  EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
}

}  // namespace
