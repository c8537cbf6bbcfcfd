// The paint routine on the painting screen, on a fake clock of 1/60 s frames: shots by tap and
// by hold, a painting finished with balls to spare, the wait for balls still flying, and the
// completion's event before its pay.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/EventHub.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingGallery.h"
#include "game/meta/paintings/PaintsJar.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using game::PaintsJar;
using game::PaintUI;

class PaintRoutineTest : public metatest::MetaTest {
 protected:
  void Setup(const std::vector<std::vector<int>>& counts) {
    hub = engine::GameObject::Create("EventHub")->AddComponent<game::EventHub>();
    service = MakeService(counts);
    jar = PaintsJar::Create(nullptr);
    ui = PaintUI::Create(nullptr);
    jar->SetInputSource([this] { return input; });
    Frames(1);
  }
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (auto& b : jar->CurrentBalls())
      if (b.get()) out.push_back(b->BallIndex());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Frames (from now) on which a ball left the jar, as seconds.
  std::vector<double> ShotTimes(double seconds, int balls = -1) {
    std::vector<double> out;
    if (balls < 0) balls = jar->BallCount();
    for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
      Frames(1);
      input.began = false;
      for (; balls > jar->BallCount(); --balls) out.push_back(f / 60.0);
    }
    return out;
  }
  game::EventHub* hub = nullptr;
  game::PaintingService* service = nullptr;
  PaintsJar* jar = nullptr;
  PaintUI* ui = nullptr;
  PaintsJar::ShootInput input;
};

TEST_F(PaintRoutineTest, HoldingShootsAtOnceAndThenEvery1point3SecondsATapShootsAtOnce) {
  Setup({{10}});
  jar->PaintingExtraBalls(5);
  game::PaintingObject* painting = ui->LoadForPainting(service->PaintingAt(0));
  input.held = true;
  // Started inside a frame, as the routine is: its first shot is on that frame.
  jar->StartRoutine(jar->ShootRoutine(engine::Ref<game::PaintingObject>(painting)));
  std::vector<double> held = ShotTimes(2.7, 5);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_LE(held[0], 1.0 / 60.0);
  EXPECT_NEAR(held[1], 1.31, 1.5 / 60.0);
  EXPECT_NEAR(held[2], 2.61, 1.5 / 60.0);
  // Let go: nothing more; a tap fires on its own frame.
  input.held = false;
  EXPECT_TRUE(ShotTimes(1.5).empty());
  input = {true, true};
  std::vector<double> tapped = ShotTimes(0.05);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_NEAR(tapped[0], 1.0 / 60.0, 0.5 / 60.0);
  // Lowest numbers first, and the progress is saved before the balls land.
  EXPECT_EQ(Numbers(), (std::vector<int>{4}));
  EXPECT_EQ(painting->GetCurrentItemIndex(), 4);
}

TEST_F(PaintRoutineTest, APaintingWithThreeElementsLeftTakesThreeOfFiveBallsAndIsCompleted) {
  Setup({{10, 10}});
  store.SetInt("P0(Clone)_item_idx", 7);
  store.SetInt("pj_ball_index", 7);
  jar->PaintingExtraBalls(5);  // balls 7..11: three for painting 0, two for painting 1
  ASSERT_EQ(Numbers(), (std::vector<int>{7, 8, 9, 10, 11}));
  int completed = 0;
  auto sub = hub->OnPaintingCompleted.AddListener([&](game::PaintingObject*) { ++completed; });
  input.held = true;
  jar->StartRoutine(jar->PaintRoutine());
  Seconds(12.0);
  EXPECT_FALSE(jar->IsPaintRoutineRunning());
  EXPECT_EQ(store.GetInt("painting_idx"), 0);
  EXPECT_EQ(store.GetInt("P0(Clone)_item_idx"), 10);
  EXPECT_EQ(Numbers(), (std::vector<int>{10, 11}));
  EXPECT_EQ(store.GetInt("pj_ball_count"), 2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ui->CurrentState(), PaintUI::UIState::PaintingCompleted);
  // The next routine loads the next painting, by the first ball's number.
  jar->StartRoutine(jar->PaintRoutine());
  Seconds(8.0);
  EXPECT_EQ(store.GetInt("painting_idx"), 1);
  EXPECT_EQ(store.GetInt("P1(Clone)_item_idx"), 2);
  EXPECT_EQ(ui->CurrentState(), PaintUI::UIState::Continue);
}

TEST_F(PaintRoutineTest, TheRoutineWaitsForTheLastBallStillFlyingBeforeItsDelay) {
  Setup({{10}});
  jar->AddBallsFromSpecialWorm(jar->SpawnBalls(4, jar->BallsContainer()));
  jar->StartRoutine(jar->PaintRoutine());
  // The first of four lands at 1.65 s; the one-second delay and the two-second jump follow.
  Seconds(1.6);
  EXPECT_EQ(jar->MovingBallsCount(), 1);
  Seconds(0.1 + 1.0 + 1.9);
  EXPECT_FALSE(ui->gameObject().activeSelf()) << "still jumping";
  Seconds(0.2);
  EXPECT_TRUE(ui->gameObject().activeSelf());
  EXPECT_EQ(ui->CurrentState(), PaintUI::UIState::Shooting);
}

TEST_F(PaintRoutineTest, CompletionRaisesTheEventAfterTheBackgroundAndPaysHalfASecondLater) {
  Setup({{3}});
  store.SetInt("P0(Clone)_item_idx", 3);
  ui->LoadForPainting(service->PaintingAt(0));
  double eventAt = -1;
  int frame = 0;
  auto sub =
      hub->OnPaintingCompleted.AddListener([&](game::PaintingObject*) { eventAt = frame / 60.0; });
  ui->CompleteCurrentPainting();
  for (frame = 1; frame <= 90; ++frame) Frames(1);
  EXPECT_NEAR(eventAt, 0.55, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(ui->CurrentPaint()->BackgroundAlpha(), 1.0f);
}

TEST_F(PaintRoutineTest, OnlyTheLastPaintingOfTheLastCollectionCompletedMarksTheSequencePainted) {
  Setup({{2, 2}, {2, 2}});
  // The first collection's last painting is done: the gallery must not end the sequence.
  store.SetInt("P1(Clone)_item_idx", 2);
  auto* gallery = engine::GameObject::Create("Gallery")->AddComponent<game::PaintingGallery>();
  gallery->collectionsGroup = engine::Ref<engine::ui::RectTransform>(
      engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("Rows")));
  gallery->Initialize(service->GetCollections());
  EXPECT_FALSE(service->CollectionPainted());
  store.SetInt("P3(Clone)_item_idx", 2);
  auto* again = engine::GameObject::Create("Gallery2")->AddComponent<game::PaintingGallery>();
  again->collectionsGroup = gallery->collectionsGroup;
  again->Initialize(service->GetCollections());
  EXPECT_TRUE(service->CollectionPainted());
}

}  // namespace
