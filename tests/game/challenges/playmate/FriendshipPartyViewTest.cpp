/*
 * Checks that the friendship party and the stage markers are drawn as their models say. Each test
 * builds a view on a canvas, changes the model and runs frames, as the view catches up on a frame
 * and not at the call. With driveParty or drivePanel set, the view also advances its model, so the
 * tests don't tick it themselves. Animations are checked by running enough frames for them to be
 * under way or over.
 */
#include <gtest/gtest.h>

#include "PlaymateFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/util/Random.h"
#include "game/challenges/playmate/FriendshipParty.h"
#include "game/challenges/playmate/FriendshipPartyView.h"
#include "game/challenges/playmate/StageMarkers.h"
#include "game/challenges/playmate/StageMarkersView.h"
#include "tests/game/core/FrameTestFixture.h"

namespace game::test {
namespace {

// SetUp works in a fixed order: the characters need the power-ups to load, the party needs the
// characters, and the view needs the party.
struct PartyView : gametest::FrameTest {
  std::shared_ptr<PowerUpCollection> powerUps = ShippedPowerUps();
  FriendshipCharacters characters;
  std::unique_ptr<FriendshipParty> party;
  FriendshipPartyView* view = nullptr;

  void SetUp() override {
    PowerUpCollection::SetShared(powerUps);
    auto r = FriendshipCharacters::LoadFile(kCharactersFile, *powerUps);
    ASSERT_TRUE(r.ok) << r.error;
    characters = std::move(r.value);
    party = std::make_unique<FriendshipParty>(characters);
    auto* canvas = engine::ui::UIFactory::CreateCanvas("PlayCanvas");
    view = FriendshipPartyView::Build(canvas->GetComponent<engine::ui::RectTransform>(), *party);
    // From here on each frame advances the party as well, so Frames moves flights, slides and
    // counts together.
    view->driveParty = true;
    Frames(1);
  }
};

TEST_F(PartyView, ButtonsSlideInAfterThePickAndShowTheParty) {
  for (const auto& b : view->Parts())
    EXPECT_FLOAT_EQ(b.root->anchoredPosition().y, FriendshipPartyView::HIDDEN_Y);
  engine::Random::SeedShared(11);
  // Takes the engine's current time as the start, since the view drives the party on the running
  // clock and not from zero.
  ASSERT_TRUE(party->AssignPowerUps(2, engine::Time::time()));
  // Keeps the friends from acting, which would add pictures and progress to the counts checked
  // below.
  party->Schedule().Stop();
  Frames(60);  // still waiting for the slide
  EXPECT_FLOAT_EQ(view->Parts()[0].root->anchoredPosition().y, FriendshipPartyView::HIDDEN_Y);
  EXPECT_TRUE(party->MaskEnabled());
  // At sixty frames a second the two waits make 7 seconds, more than the 1.5 + 0.8 * 5 = 5.5 that
  // five buttons need. The mask stays on until they are in.
  Frames(60 * 6);
  EXPECT_FALSE(party->MaskEnabled());
  for (const auto& b : view->Parts()) EXPECT_FLOAT_EQ(b.root->anchoredPosition().y, 0.0f);
  EXPECT_EQ(view->Parts()[0].name->text(), "YOU");
  EXPECT_EQ(view->Parts()[1].name->text(), party->Button(1).PlayerName());
  const auto& you = view->Parts()[0];
  EXPECT_EQ(you.face->color(), characters.configs[2].progressBarFillColor);

  // A worm of the player's colour: its picture flies, then the bar moves.
  ASSERT_TRUE(party->OnWormReleased("worm_" + characters.configs[2].targetColorName, 7));
  // Half a second in, the picture is still flying; the next half brings it to the button, and the
  // text becomes 1 of the target count.
  Frames(30);
  EXPECT_EQ(view->FlightsShown(), 1);
  Frames(30);
  EXPECT_EQ(view->FlightsShown(), 0);
  EXPECT_EQ(you.progress->text(), "1/" + std::to_string(characters.configs[2].targetCount));
  EXPECT_GT(you.barFill->fillAmount(), 0.0f);

  // READY: the banner drops in and the glow turns.
  party->Button(0).UpdateProgress(10);
  Frames(40);
  EXPECT_EQ(you.progress->text(), "READY");
  EXPECT_TRUE(you.banner->gameObject().activeSelf());
  EXPECT_TRUE(you.glow->gameObject().activeSelf());
}

TEST_F(PartyView, AFailedRunTakesThePicturesOffTheScreen) {
  engine::Random::SeedShared(3);
  ASSERT_TRUE(party->AssignPowerUps(0, engine::Time::time()));
  party->OnWormReleased("worm_" + characters.configs[0].targetColorName);
  party->PerformBotAction();
  Frames(30);
  // One picture for the worm and one for the friend's action. No button is ready yet, so the
  // friend is sure to find a target.
  EXPECT_EQ(view->FlightsShown(), 2);
  party->StopRoutines();
  // The party drops its flights at once, but the view needs a frame to take them off the screen.
  Frames(1);
  EXPECT_EQ(view->FlightsShown(), 0);
}

TEST_F(PartyView, DoubleReleaseIconsFollowTheCounter) {
  // Each call adds one icon, and no party has to be picked for it. HideWorm takes one away again:
  // 2 - 1 = 1.
  party->DoubleRelease().ShowDoubleReleaseCounter();
  party->DoubleRelease().ShowDoubleReleaseCounter();
  Frames(1);
  EXPECT_EQ(view->DoubleReleaseIconsShown(), 2);
  party->DoubleRelease().HideWorm(1);
  Frames(1);
  EXPECT_EQ(view->DoubleReleaseIconsShown(), 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using MarkersView = gametest::FrameTest;

TEST_F(MarkersView, PanelOfFourStagesDrawsFourMarkersAndCarriesTheLabel) {
  auto* canvas = engine::ui::UIFactory::CreateCanvas("PanelCanvas");
  StagePanel panel(4);
  auto* view = StageMarkersView::Build(canvas->GetComponent<engine::ui::RectTransform>(), 4);
  // The view keeps a plain pointer to this local panel, and later to the row, so both must exist
  // for as long as frames are run.
  view->panel = &panel;
  view->drivePanel = true;
  // Stages count from 0, so 3 is the last of four, and the 5 becomes the label's text. The label
  // starts at marker 2, the stage just left, and moves to marker 3.
  panel.Enter(3, 5);
  Frames(1);
  ASSERT_EQ(view->Parts().size(), 4u);
  EXPECT_EQ(view->Label()->text(), "+5");
  const float startX = view->Label()->rectTransform()->anchoredPosition().x;
  EXPECT_FLOAT_EQ(startX, view->Parts()[2].root->anchoredPosition().x);
  Frames(60 * 3);
  EXPECT_FLOAT_EQ(view->Label()->rectTransform()->anchoredPosition().x,
                  view->Parts()[3].root->anchoredPosition().x);
  // The stages before the current one carry flags; the last marker shows its reward instead.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(view->Parts()[i].flag->gameObject().activeSelf()) << i;
  EXPECT_TRUE(view->Parts()[3].reward->gameObject().activeSelf());
  EXPECT_FALSE(view->Parts()[3].flag->gameObject().activeSelf());

  // The play screen's row: the current stage larger.
  StageMarkerRow row(4);
  row.SetActiveStage(1);
  // The panel is detached before the row is set, so the view draws from the row alone; the label
  // goes with the panel.
  view->panel = nullptr;
  view->row = &row;
  Frames(1);
  EXPECT_FLOAT_EQ(view->Parts()[1].root->transform().localScale().x, 1.2f);
  EXPECT_FALSE(view->Label()->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
