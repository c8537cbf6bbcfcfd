/*
 * Builds the profile picker on a canvas, runs frames of 1/60 s and checks the scales of the
 * profiles as they pulse in turn. Presses count only after StartPulse, and the first one taken
 * ends the choice: later presses are ignored and the scales settle.
 */
#include <gtest/gtest.h>

#include "PlaymateFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/playmate/PlaymateProfilesView.h"
#include "tests/game/core/FrameTestFixture.h"

namespace game::test {
namespace {

struct Profiles : gametest::FrameTest {
  std::shared_ptr<PowerUpCollection> powerUps = ShippedPowerUps();
  FriendshipCharacters characters;
  PlaymateProfilesView* view = nullptr;
  std::vector<int> picks;

  void SetUp() override {
    auto r = FriendshipCharacters::LoadFile(kCharactersFile, *powerUps);
    ASSERT_TRUE(r.ok) << r.error;
    characters = std::move(r.value);
    auto* canvas = engine::ui::UIFactory::CreateCanvas("IntroCanvas");
    view =
        PlaymateProfilesView::Build(canvas->GetComponent<engine::ui::RectTransform>(), characters);
    view->onPick = [this](int i) { picks.push_back(i); };
  }
};

TEST_F(Profiles, SixProfilesPulseInTurnThenOnePickIsTaken) {
  ASSERT_EQ(view->Buttons().size(), 6u);
  view->Buttons()[2]->Press();  // not shown yet: not interactable
  EXPECT_TRUE(picks.empty());
  view->StartPulse();
  Frames(18);  // 0.3 s: the first profile is growing, the others wait
  EXPECT_GT(view->ScaleOf(0), 1.0f);
  for (int i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(view->ScaleOf(i), 1.0f) << i;
  // 18 + 36 frames are 0.9 s. Profiles start 0.6 s apart, so the second is 0.3 s into its own
  // pulse here.
  Frames(36);  // 0.9 s: the first shrinks while the second grows
  EXPECT_GT(view->ScaleOf(0), 1.0f);
  EXPECT_LT(view->ScaleOf(0), PlaymateProfilesView::PULSE_SCALE);
  EXPECT_GT(view->ScaleOf(1), 1.0f);
  // Six profiles at 36 frames each take 3.6 s, which brings back the phase seen at 0.9 s.
  Frames(6 * 36);  // a whole turn later the first one grows again
  EXPECT_GT(view->ScaleOf(0), 1.0f);

  view->Buttons()[4]->Press();
  // Neither a repeat on the same profile nor a press on another adds a pick, so the list holds
  // just the 4.
  view->Buttons()[4]->Press();
  view->Buttons()[1]->Press();
  EXPECT_EQ(picks, std::vector<int>{4});
  EXPECT_FALSE(view->Buttons()[1]->interactable());
  Frames(20);
  EXPECT_FLOAT_EQ(view->ScaleOf(4), PlaymateProfilesView::PICKED_SCALE);
  EXPECT_FLOAT_EQ(view->ScaleOf(0), 1.0f);
  EXPECT_FLOAT_EQ(view->Buttons()[4]->transform().localScale().x,
                  PlaymateProfilesView::PICKED_SCALE);
}

}  // namespace
}  // namespace game::test
