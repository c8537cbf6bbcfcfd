/*
 * Builds small UI trees under a canvas, attaches a layout or decoration component, runs frames and
 * reads back the sizes, positions or children that result. The base fixture supplies the canvas
 * and a box helper, and a derived one assembles the cloud scene from them. Several components are
 * added to a switched-off object, given their fields and only then switched on, so that their
 * start finds the fields set. Refused setups are recognised by an error in the captured log
 * together with an unchanged number of children.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/CloudGenerator.h"
#include "game/ui/Coin.h"
#include "game/ui/DynamicGridColumns.h"
#include "game/ui/ScallopBannerBuilder.h"
#include "game/ui/StretchBackground.h"
#include "tests/game/core/FrameTestFixture.h"

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

class LayoutDecorationTest : public gametest::FrameTest {
 protected:
  LayoutDecorationTest() {
    engine::GameObject* canvas = UIFactory::CreateCanvas();
    root = RectTransform::Of(*canvas);
  }
  RectTransform* Box(const char* name, RectTransform* parent, glm::vec2 size) {
    RectTransform* rt = RectTransform::Of(*UIFactory::CreateUIObject(name, parent));
    rt->SetSizeDelta(size);
    return rt;
  }
  RectTransform* root = nullptr;
};

TEST_F(LayoutDecorationTest, TheGridSwitchesToTwoColumnsOnceWhenAFourthItemShows) {
  RectTransform* row = Box("Row", root, {1000, 600});
  auto* rowLayout = row->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  RectTransform* gridRt = Box("Grid", row, {900, 500});
  auto* grid = gridRt->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
  RectTransform* items[4];
  for (int i = 0; i < 4; ++i) items[i] = Box("Item", gridRt, {100, 100});
  // Hidden before the column component is added, so the first count is three items and not four.
  items[3]->gameObject().SetActive(false);
  auto* columns = gridRt->gameObject().AddComponent<game::DynamicGridColumns>();

  Frames(3);
  // The first count is itself a change, from nothing to three items. The later frames see three
  // again and must leave the counter at 1.
  EXPECT_EQ(columns->LayoutChanges(), 1) << "the same count does no work";
  EXPECT_EQ(grid->constraintCount(), 3);
  EXPECT_EQ(grid->spacing(), glm::vec2(0.0f));
  EXPECT_EQ(rowLayout->padding().top, 0.0f);

  // Going from three visible items to four is the second change. It reaches beyond the grid: the
  // spacing becomes 40 and the parent row's top padding drops to -70, so the row's layout group
  // has to exist as well.
  items[3]->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(columns->LayoutChanges(), 2);
  EXPECT_EQ(grid->constraint(), engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount(), 2);
  EXPECT_EQ(grid->spacing(), glm::vec2(40.0f));
  EXPECT_EQ(rowLayout->padding().top, -70.0f);
}

TEST_F(LayoutDecorationTest, TheBackgroundFollowsItsContentPlusPadding) {
  RectTransform* content = Box("Content", root, {300, 200});
  RectTransform* back = Box("Back", root, {10, 10});
  back->gameObject().AddComponent<game::StretchBackground>()->gridContent = content;
  Frames(1);
  // The padding adds 40 to each axis: 300 + 40 = 340 and 200 + 40 = 240.
  EXPECT_EQ(back->rect().size(), glm::vec2(340, 240));
  // Wider but lower than before, so the background has to shrink on one axis while it grows on the
  // other: 540 by 140.
  content->SetSizeDelta({500, 100});
  Frames(1);
  EXPECT_EQ(back->rect().size(), glm::vec2(540, 140));
}

TEST_F(LayoutDecorationTest, ABannerFourSegmentsWideGetsFiveAndAZeroWidthTemplateNone) {
  RectTransform* container = Box("Edge", root, {400, 50});
  // A leftover child that the build must clear away. If it stayed, the container would hold six
  // children and the names would be shifted.
  Box("Old", container, {10, 10});
  RectTransform* segment = Box("Segment", root, {100, 50});
  engine::GameObject* holder = UIFactory::CreateUIObject("Banner", root);
  // Off while the container and template are assigned, because the builder does its work once the
  // object is switched on.
  holder->SetActive(false);
  auto* banner = holder->AddComponent<game::ScallopBannerBuilder>();
  banner->container = container;
  banner->segmentTemplate = &segment->gameObject();
  holder->SetActive(true);
  Frames(2);
  // 400 / 100 = 4 segments cover the edge, and one more is added, which makes 5.
  ASSERT_EQ(container->transform().childCount(), 5u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(container->transform().GetChild(i)->gameObject().name(),
              "Scallop_" + std::to_string(i));

  // No number of zero-width segments fills an edge, so the rebuild has to give up before it clears
  // the container.
  segment->SetSizeDelta({0, 50});
  banner->BuildSegments();
  Frames(1);
  EXPECT_EQ(container->transform().childCount(), 5u) << "refused: the old segments stay";
  EXPECT_TRUE(logs.Contains("ScallopBannerBuilder: the segment template \"Segment\"",
                            engine::LogLevel::Error));
}

class CloudTest : public LayoutDecorationTest {
 protected:
  // Lays out a 1000 high panel with the generator's object inside it. The generator is switched on
  // last, after its templates and offset are set. A second call in the same test adds another
  // panel and points left and right at the new templates.
  game::CloudGenerator* MakeGenerator(float offset, bool withFirstCloud = true) {
    RectTransform* panel = Box("Panel", root, {1000, 1000});
    left = Box("LeftCloud", root, {200, 100});
    right = Box("RightCloud", root, {200, 100});
    RectTransform* generatorRt = Box("Clouds", panel, {1000, 1000});
    // Becomes child 0 of the generator, the base the stack starts from; the tests leave it out to
    // provoke the refusal.
    if (withFirstCloud) Box("FirstCloud", generatorRt, {200, 100});
    generatorRt->gameObject().SetActive(false);
    auto* clouds = generatorRt->gameObject().AddComponent<game::CloudGenerator>();
    clouds->cloudTemplates = {left, right};
    clouds->offset = offset;
    generatorRt->gameObject().SetActive(true);
    return clouds;
  }
  RectTransform* left = nullptr;
  RectTransform* right = nullptr;
};

TEST_F(CloudTest, CloudsAreStackedOffsetApartUpToThePanelsHeight) {
  game::CloudGenerator* clouds = MakeGenerator(250.0f);
  Frames(10);  // generated 0.1 s after the start
  const engine::Transform& t = clouds->transform();
  ASSERT_EQ(t.childCount(), 5u);  // the first cloud and four at 250, 500, 750, 1000
  // Starts at 1 because child 0 is the cloud placed by hand. Cloud k then sits at 250 * k.
  for (size_t k = 1; k < t.childCount(); ++k) {
    auto* rt = RectTransform::Of(*t.GetChild(k));
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 250.0f * static_cast<float>(k));
    // The pivot tells which edge a cloud belongs to, and the allowed x range is mirrored
    // accordingly: 400 to 490 on the right, -490 to -400 on the left.
    const bool rightEdge = rt->pivot().x == 1.0f;
    const float x = rt->anchoredPosition().x;
    if (rightEdge) {
      EXPECT_GE(x, 400.0f);
      EXPECT_LE(x, 490.0f);
    } else {
      EXPECT_GE(x, -490.0f);
      EXPECT_LE(x, -400.0f);
    }
  }
  // The last cloud sits exactly at the panel's height, so the limit is inclusive.
  EXPECT_FLOAT_EQ(clouds->currentCloudPosY, 1000.0f);
}

TEST_F(CloudTest, AnOffsetOfZeroOrLessIsRefusedInsteadOfLoopingForever) {
  for (float offset : {0.0f, -10.0f}) {
    // Cleared in each round, so the second offset has to log an error of its own.
    logs.Clear();
    game::CloudGenerator* clouds = MakeGenerator(offset);
    Frames(10);
    EXPECT_EQ(clouds->transform().childCount(), 1u);
    EXPECT_TRUE(logs.Contains("it must be positive, no clouds", engine::LogLevel::Error));
  }
}

TEST_F(CloudTest, AGeneratorWithoutItsFirstCloudIsRefused) {
  game::CloudGenerator* clouds = MakeGenerator(250.0f, false);
  Frames(10);
  EXPECT_EQ(clouds->transform().childCount(), 0u);
  EXPECT_TRUE(logs.Contains("holds no first cloud", engine::LogLevel::Error));
}

TEST_F(CloudTest, NoMoreThanTwoCloudsInARowOnOneSide) {
  // A step of 50 over a height of 1000 leaves room for 20 clouds, a longer sequence to search for
  // runs than the other tests give.
  game::CloudGenerator* clouds = MakeGenerator(50.0f);
  Frames(10);
  const engine::Transform& t = clouds->transform();
  int run = 0;
  // Stands for no side yet, so the first cloud starts a run of 1. Sides 1, 1, 0 then give runs of
  // 1, 2, 1, while a third 1 would give 3 and fail.
  float lastSide = -1.0f;
  for (size_t k = 1; k < t.childCount(); ++k) {
    const float side = RectTransform::Of(*t.GetChild(k))->pivot().x;
    run = side == lastSide ? run + 1 : 1;
    lastSide = side;
    EXPECT_LE(run, 2) << "cloud " << k;
  }
}

TEST_F(LayoutDecorationTest, AThrownCoinFliesAlongItsForceAndShrinksAway) {
  engine::GameObject* coinObject = engine::GameObject::Create("Coin3D");
  coinObject->SetActive(false);
  auto* body = coinObject->AddComponent<engine::Rigidbody>();
  // With gravity off, the velocity read after the first frame holds the push alone.
  body->useGravity = false;
  auto* coin = coinObject->AddComponent<game::Coin>();
  coin->force = {0.0f, 0.0f, 5.0f};
  coin->rotationOffset = {90.0f, 90.0f};
  coin->rbody = body;
  coinObject->SetActive(true);
  Frames(1);
  // Turned a quarter about its up axis, its forward push now points along world +x.
  EXPECT_NEAR(body->velocity.x, 5.0f, 1e-4f);
  EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
  // Leaves time for the flight and the shrinking. The coin ends switched off and not destroyed,
  // which is why its object can still be asked.
  Frames(60 + 40);
  EXPECT_FALSE(coinObject->activeSelf());
}

}  // namespace
