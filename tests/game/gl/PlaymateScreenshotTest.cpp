// The Playmate party's buttons drawn by the real backend over a level in
// play: five portraits in their characters' colours, and a READY button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/util/Random.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/challenges/playmate/FriendshipParty.h"
#include "game/challenges/playmate/FriendshipPartyView.h"
#include "game/challenges/playmate/PlaymateProfilesView.h"
#include "tests/game/gl/GameScreenshotTest.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"

namespace {

// Both tests start from a booted game at level 6 and lay their own canvas over it, so neither has
// to play its way to the party.
class PlaymateScreenshot : public gametest::GameScreenshotTest {
 protected:
  void SetUp() override {
    GameScreenshotTest::SetUp();
    // A skip raised in the base SetUp only returns from that function; without this check Boot
    // would still run with no window to draw in.
    if (IsSkipped()) return;
    gametest::HarnessOptions options;
    options.prefs = {{"level_", 6}};
    Boot(std::move(options));
  }
};

// The party and its view are built by hand here, and the frame is read only after seven seconds of
// game time, so the pixels show the buttons at rest.
TEST_F(PlaymateScreenshot, AStageInPlayShowsFivePortraitsAndAReadyButton) {
  ASSERT_TRUE(game_->RunUntilPlaying());
  const game::FriendshipCharacters& characters = game::FriendshipCharacters::Shared();
  // Six characters are configured but a stage shows five buttons, so the counts checked here and
  // below differ on purpose.
  ASSERT_EQ(characters.configs.size(), 6u);
  game::FriendshipParty party(characters);
  auto* canvas = engine::ui::UIFactory::CreateCanvas("PlaymateCanvas", 50);
  auto* view =
      game::FriendshipPartyView::Build(canvas->GetComponent<engine::ui::RectTransform>(), party);
  view->driveParty = true;
  // Seeded right before the assignment, so whatever it draws from the shared generator comes out
  // alike on each run.
  engine::Random::SeedShared(21);
  ASSERT_TRUE(party.AssignPowerUps(1, engine::Time::time()));
  party.Schedule().Stop();
  game_->RunSeconds(6.0);  // slid in
  // Only button 2 is pushed forward by hand; the second that follows lets its view catch up before
  // READY and the banner are checked.
  party.Button(2).UpdateProgress(99);
  game_->RunSeconds(1.0);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  gametest::KeepForInspection(img, "playmate_party.png");
  ASSERT_EQ(view->Parts().size(), 5u);
  for (size_t i = 0; i < view->Parts().size(); ++i) {
    const auto& parts = view->Parts()[i];
    const engine::ui::Rect face = parts.face->rectTransform()->screenRect();
    // The forehead, above the eyes, shows the character's colour.
    const int x = static_cast<int>(face.x + face.width * 0.5f);
    // Screen y grows upwards, so 0.82 lies near the top: a face at y 100 that is 200 high is
    // probed at y 264.
    const int y = static_cast<int>(face.y + face.height * 0.82f);
    // At() turns y into the row height - 1 - y without a bounds check, so a y equal to the height
    // would read row -1. These asserts stop the test first.
    ASSERT_GT(y, 0);
    ASSERT_LT(y, img.height);
    EXPECT_TRUE(gametest::Near(gametest::At(img, x, y), parts.face->color(), 24)) << "button " << i;
  }
  EXPECT_EQ(view->Parts()[2].progress->text(), "READY");
  const engine::ui::Rect banner = view->Parts()[2].banner->rectTransform()->screenRect();
  EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(banner.x + banner.width * 0.5f),
                                          static_cast<int>(banner.y + banner.height * 0.75f)),
                             view->Parts()[2].banner->color(), 24))
      << "the READY button's banner is shown in its colour";
}

TEST_F(PlaymateScreenshot, TheIntroOffersSixProfilesInTheirColours) {
  ASSERT_TRUE(game_->RunUntilPlaying());
  const game::FriendshipCharacters& characters = game::FriendshipCharacters::Shared();
  auto* canvas = engine::ui::UIFactory::CreateCanvas("IntroCanvas", 60);
  auto* view = game::PlaymateProfilesView::Build(canvas->GetComponent<engine::ui::RectTransform>(),
                                                 characters);
  // The pulse is running when the frame is taken. No frame runs between ReadPixels and the
  // screenRect() calls below, so the boxes still match the picture.
  view->StartPulse();
  game_->RunSeconds(0.3);

  engine::Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  gametest::KeepForInspection(img, "playmate_profiles.png");
  ASSERT_EQ(view->Buttons().size(), 6u);
  for (size_t i = 0; i < view->Buttons().size(); ++i) {
    engine::ui::Image* face = nullptr;
    // The button holds several images, so the portrait is picked by its object's name; if two
    // matched, the last would be used.
    for (auto* image :
         view->Buttons()[i]->gameObject().GetComponentsInChildren<engine::ui::Image>())
      if (image->gameObject().name() == "Face") face = image;
    ASSERT_NE(face, nullptr);
    // Buttons are expected in the order of the configs. The exact match here checks the
    // component's value, the probe below what was drawn.
    EXPECT_EQ(face->color(), characters.configs[i].progressBarFillColor);
    const engine::ui::Rect r = face->rectTransform()->screenRect();
    EXPECT_TRUE(gametest::Near(gametest::At(img, static_cast<int>(r.x + r.width * 0.5f),
                                            static_cast<int>(r.y + r.height * 0.82f)),
                               face->color(), 24))
        << "profile " << i;
  }
}

}  // namespace
