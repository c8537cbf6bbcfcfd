/*
 * Checks how anchors, pivot, anchored position and size delta turn into rectangles, and how the
 * canvas scales with the screen. Rectangles are read in three spaces: rect() about the element's
 * own pivot, canvasRect() in canvas units and screenRect() in pixels. Expected numbers assume a
 * canvas of 1080 x 1920 units with its origin at the lower left. The screen size is static state,
 * so each test sets it before relying on it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  // The engine member already exists when this runs. At 1080 x 1920 the scale factor is 1, and
  // setting the size here undoes what an earlier test left behind.
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    canvas = UIFactory::CreateCanvas()->GetComponent<RectTransform>();
  }
  RectTransform* Child(RectTransform* parent) {
    return UIFactory::CreateUIObject("child", parent)->GetComponent<RectTransform>();
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  RectTransform* canvas = nullptr;
};

// Compares to within a few float steps, which suits placements without rotation; a turned element
// needs a looser tolerance.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
  EXPECT_FLOAT_EQ(r.xMin(), x0);
  EXPECT_FLOAT_EQ(r.yMin(), y0);
  EXPECT_FLOAT_EQ(r.xMax(), x1);
  EXPECT_FLOAT_EQ(r.yMax(), y1);
}

// One row of the placement table. The size is the anchor span times the panel's size plus
// sizeDelta, and the pivot lands at anchoredPosition from the matching point between the anchors.
// For "stretch, moved" that is 400 - 20 = 380 by 300 - 40 = 260, centred on (310, 355), so x runs
// from 120 to 500 and y from 225 to 485.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float x0, y0, x1, y1;  // expected, in canvas units, inside a 400x300 panel at (100, 200)
};

TEST_F(RectTransformTest, CentredChildOfTheReferenceCanvas) {
  RectTransform* c = Child(canvas);
  c->SetSizeDelta({100, 50});
  c->SetAnchoredPosition({10, -20});
  // The canvas centre (540, 960) moved by (10, -20) is (550, 940), with 50 and 25 to either side.
  ExpectRect(c->canvasRect(), 500, 915, 600, 965);
  ExpectRect(c->rect(), -50, -25, 50, 25);
}

TEST_F(RectTransformTest, AnchorsAndPivotsAgainstAParent) {
  RectTransform* panel = Child(canvas);
  panel->SetAnchors({0, 0}, {0, 0});
  panel->SetPivot({0, 0});
  panel->SetAnchoredPosition({100, 200});
  panel->SetSizeDelta({400, 300});
  const AnchorCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, 280, 340, 320, 360},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {40, 20}, 105, 206, 145, 226},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -6}, {40, 20}, 455, 474, 495, 494},
      {"top-left, centred pivot",
       {0, 1},
       {0, 1},
       {.5f, .5f},
       {30, -20},
       {40, 20},
       110,
       470,
       150,
       490},
      {"stretch with offsets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, 110, 220, 490, 480},
      {"stretch, moved", {0, 0}, {1, 1}, {.5f, .5f}, {10, 5}, {-20, -40}, 120, 225, 500, 485},
      {"stretch across, fixed height at bottom",
       {0, 0},
       {1, 0},
       {.5f, 0},
       {0, 10},
       {0, 50},
       100,
       210,
       500,
       260},
      {"pivot top-right at centre",
       {.5f, .5f},
       {.5f, .5f},
       {1, 1},
       {0, 0},
       {40, 20},
       260,
       330,
       300,
       350},
  };
  for (const AnchorCase& k : cases) {
    SCOPED_TRACE(k.name);
    RectTransform* c = Child(panel);
    c->SetAnchors(k.anchorMin, k.anchorMax);
    c->SetPivot(k.pivot);
    c->SetAnchoredPosition(k.anchoredPosition);
    c->SetSizeDelta(k.sizeDelta);
    ExpectRect(c->canvasRect(), k.x0, k.y0, k.x1, k.y1);
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
  RectTransform* c = Child(canvas);
  c->SetAnchors({0, 0}, {1, 1});
  c->SetOffsetMin({10, 20});
  c->SetOffsetMax({-30, -40});
  ExpectRect(c->canvasRect(), 10, 20, 1050, 1880);
  EXPECT_EQ(c->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(c->offsetMax(), glm::vec2(-30, -40));
  // The size delta is offsetMax minus offsetMin: -30 - 10 and -40 - 20.
  EXPECT_EQ(c->sizeDelta(), glm::vec2(-40, -60));
}

TEST_F(RectTransformTest, SizingHelpersKeepTheRestOfThePlacement) {
  RectTransform* c = Child(canvas);
  c->SetAnchors({0, 0}, {1, 0});  // stretched across
  c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  EXPECT_FLOAT_EQ(c->rect().width, 500);
  EXPECT_FLOAT_EQ(c->rect().height, 80);
  // Across, the anchors already span the canvas width, so the delta is negative; a size set as the
  // delta itself would come out 1580 wide.
  EXPECT_FLOAT_EQ(c->sizeDelta().x, 500 - 1080);

  RectTransform* d = Child(canvas);
  // An off-centre pivot shows that the insets are measured to the element's edges, not to its
  // pivot.
  d->SetPivot({0.25f, 0.5f});
  d->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 200);
  d->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 40, 100);
  // From the top, 1920 - 30 = 1890 less 200 is 1690; from the right, 1080 - 40 = 1040 less 100 is
  // 940. The second call leaves the first axis alone.
  ExpectRect(d->canvasRect(), 940, 1690, 1040, 1890);
}

TEST_F(RectTransformTest, LayoutFollowsParentChangesLazily) {
  RectTransform* panel = Child(canvas);
  panel->SetSizeDelta({200, 200});
  RectTransform* c = Child(panel);
  c->SetAnchors({0, 0}, {1, 1});
  c->SetSizeDelta({0, 0});
  ExpectRect(c->canvasRect(), 440, 860, 640, 1060);
  uint64_t before = c->layoutStamp();
  EXPECT_EQ(c->layoutStamp(), before);  // nothing changed, nothing recomputed
  panel->SetAnchoredPosition({100, 0});
  ExpectRect(c->canvasRect(), 540, 860, 740, 1060);
  // Only the panel was moved, yet the child's stamp differs: a change in the parent reaches down
  // to it.
  EXPECT_NE(c->layoutStamp(), before);
  // Scale and rotation come from the Transform.
  panel->transform().SetLocalScale({2, 2, 1});
  // Scaling is about the panel's pivot, now at (640, 960), so 200 units become 400 around that
  // point.
  ExpectRect(c->canvasRect(), 440, 760, 840, 1160);
  panel->transform().SetLocalScale({1, 1, 1});
  panel->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  c->SetSizeDelta({-100, 0});  // 100 wide, 200 tall before turning
  Rect r = c->canvasRect();
  // canvasRect() is the upright box around the turned element, so a quarter turn swaps width and
  // height.
  EXPECT_NEAR(r.width, 200, 1e-3);
  EXPECT_NEAR(r.height, 100, 1e-3);
}

TEST_F(RectTransformTest, ScreenPixelsFollowTheScaleFactor) {
  // Resized after the canvas was made in SetUp. The factor becomes 0.5 while the canvas keeps its
  // 1080 x 1920 units, so only the pixel rectangle halves.
  Screen::SetSize(540, 960);
  RectTransform* c = Child(canvas);
  c->SetSizeDelta({100, 50});
  c->SetAnchoredPosition({10, -20});
  ExpectRect(c->canvasRect(), 500, 915, 600, 965);
  ExpectRect(c->screenRect(), 250, 457.5f, 300, 482.5f);
  EXPECT_TRUE(c->ContainsScreenPoint({260, 460}));
  EXPECT_FALSE(c->ContainsScreenPoint({240, 460}));
}

TEST(CanvasScaler, ScaleWithScreenSize) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  auto* canvas = UIFactory::CreateCanvas()->GetComponent<Canvas>();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // Match 0 follows the width ratio and 1 the height ratio. Between them the blend is geometric:
  // at 1080 x 1080 the ratios are 1 and 0.5625, and halfway gives sqrt(0.5625) = 0.75, where a
  // plain average would give 0.78125.
  struct Case {
    int w, h;
    float match, factor;
  } cases[] = {
      {540, 960, 0.5f, 0.5f},      {1080, 1920, 0.5f, 1.0f},  {1080, 1080, 0.0f, 1.0f},
      {1080, 1080, 1.0f, 0.5625f}, {1080, 1080, 0.5f, 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " match " << k.match);
    Screen::SetSize(k.w, k.h);
    scaler->SetMatchWidthOrHeight(k.match);
    EXPECT_NEAR(canvas->scaleFactor(), k.factor, 1e-5);
    // The canvas always covers the screen: at factor 0.75, 1080 pixels are 1440 units.
    EXPECT_NEAR(canvas->size().x, k.w / k.factor, 1e-2);
    EXPECT_NEAR(canvas->size().y, k.h / k.factor, 1e-2);
  }
  Screen::SetSize(540, 960);
}

}  // namespace
