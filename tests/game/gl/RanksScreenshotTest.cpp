// The rank bar, the rank-up pop-up and the rank ladder drawn by the real
// backend in a hidden window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/economy/MissionsUIManager.h"
#include "game/leagues/PlayerRankUI.h"
#include "game/leagues/RankLadder.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using H = gametest::GameHarness;

// Gives the first match or null, so callers assert on it before use. It suits types with a single
// instance in the scene, as the order of the matches is not looked at.
template <class T>
T* Find() {
  auto all = engine::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

// A failed read is reported with EXPECT_TRUE because the ASSERT macros return without a value and
// cannot be used in a function that returns an image.
engine::Image Shot(engine::Window& window, const char* name) {
  engine::Image img;
  EXPECT_TRUE(window.renderer().ReadPixels(img));
  gametest::KeepForInspection(img, std::string(name) + ".png");
  return img;
}

// Pixels inside `r` (screen pixels, y up) near the colour `c`.
int CountNear(const engine::Image& img, engine::ui::Rect r, glm::vec4 c, int tolerance) {
  // The conversion cuts off fractions, so 0.5 becomes 127, not 128; the tolerance has to absorb
  // that as well as blending.
  const glm::ivec3 rgb(glm::vec3(c) * 255.0f);
  int n = 0;
  // The box is clipped to the image, so one partly off screen is counted only where it shows: x
  // -3.5 with width 10 covers columns 0 to 5. A box wholly outside gives 0.
  for (int y = std::max(0, static_cast<int>(r.y));
       y < std::min(img.height, static_cast<int>(r.y + r.height)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x));
         x < std::min(img.width, static_cast<int>(r.x + r.width)); ++x) {
      // The box counts y from the bottom while the image's rows start at the top, hence the flip.
      const uint8_t* p = img.Pixel(x, img.height - 1 - y);
      if (std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance &&
          std::abs(p[2] - rgb.b) <= tolerance)
        ++n;
    }
  return n;
}

// Rows lie 3 apart, from y -7.5 to 7.5. Even worms have their head at x 2 and face right, odd ones
// at x -2 and face left, so none lies in another's path.
game::LevelFile SixWorms(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 6; ++i) {
    const float y = -7.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

// Unlike a fixture that boots in SetUp, this one leaves booting to each test, since the number of
// released worms decides what the rank screens show.
class RanksScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    // The window is shared and not owned here; a null one comes with the reason, and the test is
    // skipped instead of failed.
    window = gametest::SharedGameWindow(reason);
    if (!window) GTEST_SKIP() << reason;
  }
  // `total` is stored before the game starts, so the rank is already worked out from it when the
  // bar is looked up.
  void Boot(int total) {
    gametest::HarnessOptions options;
    options.levels = std::vector{SixWorms("Level_A"), SixWorms("Level_B")};
    options.prefs = {{"level_", 11}, {"worms_released:", total}};
    game_.emplace(std::move(options));
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    auto* rs = game_->Engine().GetModule<engine::RenderSystem>();
    ASSERT_NE(rs, nullptr);
    // Shot reads back from the window's renderer, so the game must draw with that one before any
    // frame that is to be checked.
    rs->SetRenderer(&window->renderer());
    ASSERT_TRUE(game_->RunUntilPlaying());
    bar = Find<game::PlayerRankUI>();
    ASSERT_NE(bar, nullptr);
  }
  // Destroying the harness shuts the game down and clears the process-wide clock, store and data
  // directory before the next test boots.
  void TearDown() override { game_.reset(); }

  engine::Window* window = nullptr;
  // Optional because constructing the harness boots the game, which has to wait until the window
  // is known to exist.
  std::optional<H> game_;
  game::PlayerRankUI* bar = nullptr;
};

TEST_F(RanksScreenshot, TheRankBarShowsItsFillBetweenTheTwoBadges) {
  // 120 worms are one full rank of 75 and 45 towards the next, a fill of 0.6. The limits 0.45 and
  // 0.75 below leave room for rounded ends and blended edges.
  Boot(75 + 45);
  game_->RunSeconds(0.5);
  engine::Image img = Shot(*window, "rank_bar");
  auto* fill = bar->progressBar->fillerImg.get();
  // The share is measured against the whole box of the filler. If that box shrank along with the
  // fill, the share would come near 1 and break the upper limit.
  const engine::ui::Rect r = fill->rectTransform()->screenRect();
  const int blue = CountNear(img, r, fill->color(), 30);
  const float area = r.width * r.height;
  EXPECT_GT(blue, static_cast<int>(area * 0.45f)) << "about 45/75 of the bar is filled";
  EXPECT_LT(blue, static_cast<int>(area * 0.75f));
  const engine::ui::Rect badge = bar->currentRankImage->rectTransform()->screenRect();
  EXPECT_GT(CountNear(img, badge, bar->currentRankImage->color(), 30),
            static_cast<int>(badge.width * badge.height * 0.3f))
      << "the current rank's badge is drawn";
}

TEST_F(RanksScreenshot, TheRankUpPopUpShowsItsPanelAndButtons) {
  // One short of 75, so releasing a single worm is enough to bring up the pop-up.
  Boot(74);
  ASSERT_TRUE(game_->TapAFreeWorm());
  // Being shown is not enough: the continue button must be enabled too, as it is pressed further
  // down.
  ASSERT_TRUE(game_->RunUntil(
      [&] { return bar->IsPopUpShown() && bar->popUpContinueBtn->enabled(); }, 300));
  game_->RunSeconds(0.2);
  engine::Image img = Shot(*window, "rank_popup");
  auto* cont = bar->popUpContinueBtn->GetComponent<engine::ui::Image>();
  ASSERT_NE(cont, nullptr);
  const engine::ui::Rect r = cont->rectTransform()->screenRect();
  EXPECT_GT(CountNear(img, r, cont->color(), 30), static_cast<int>(r.width * r.height * 0.4f))
      << "the continue button is drawn";
  bar->popUpContinueBtn->Press();
  game_->RunSeconds(2.0);
}

TEST_F(RanksScreenshot, TheLadderColoursTheReachedRows) {
  // 300 worms are four steps of 75. The test takes row 0 and the line of item 1 as reached, row 2
  // and the line of item 4 as still ahead.
  Boot(4 * 75);
  auto* ladder = Find<game::RankLadder>();
  ASSERT_NE(ladder, nullptr);
  // Guards the row indexes used below.
  ASSERT_GE(ladder->rankContainers.size(), 12u);
  ladder->Open();
  game_->RunSeconds(0.3);
  engine::Image img = Shot(*window, "rank_ladder");
  game::RankContainer* row0 = ladder->rankContainers[0].get();
  game::RankContainer* row2 = ladder->rankContainers[2].get();
  const engine::ui::Rect r0 = row0->rankImg->rectTransform()->screenRect();
  const engine::ui::Rect r2 = row2->rankImg->rectTransform()->screenRect();
  // Each row is compared with its own reached colour, so an unreached row passes by showing hardly
  // any of it: over 20% of the box for row 0, under 5% for row 2.
  EXPECT_GT(CountNear(img, r0, row0->rank_colored, 30),
            static_cast<int>(r0.width * r0.height * 0.2f));
  EXPECT_LT(CountNear(img, r2, row2->rank_colored, 30),
            static_cast<int>(r2.width * r2.height * 0.05f));
  // The ladder's line: drawn in the tier's colour after a reached rank, a bare
  // track after one not reached.
  const game::RankItem* reached = ladder->RankItems()[1].get();
  const game::RankItem* ahead = ladder->RankItems()[4].get();
  const engine::ui::Rect lr = reached->fillLineTop->rectTransform()->screenRect();
  const engine::ui::Rect la = ahead->fillLineTop->rectTransform()->screenRect();
  EXPECT_GT(CountNear(img, lr, reached->fillLineTop->color(), 30),
            static_cast<int>(lr.width * lr.height * 0.6f));
  EXPECT_LT(CountNear(img, la, ahead->fillLineTop->color(), 30),
            static_cast<int>(la.width * la.height * 0.1f));
}

// Boots by itself instead of through Boot(), as it needs level 7 and no preset count of worms.
TEST_F(RanksScreenshot, TheCompleteScreenListsThreeMissions) {
  gametest::HarnessOptions options;
  options.levels = std::vector{SixWorms("Level_A"), SixWorms("Level_B")};
  options.prefs = {{"level_", 7}};
  game_.emplace(std::move(options));
  ASSERT_TRUE(game_->ok()) << game_->BootError();
  game_->Engine().GetModule<engine::RenderSystem>()->SetRenderer(&window->renderer());
  ASSERT_TRUE(game_->RunUntilPlaying());
  // The bot plays the level to its end; the four seconds after it give the complete screen time to
  // bring in its rows.
  ASSERT_TRUE(game_->PlayCurrentLevel());
  game_->RunSeconds(4.0);
  engine::Image img = Shot(*window, "missions");
  std::vector<game::MissionUI*> rows;
  // Rows that are not active in the scene are left out, so the count is of missions on show.
  for (auto* row : engine::FindObjectsOfType<game::MissionUI>())
    if (row->gameObject().activeInHierarchy()) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u);
  for (game::MissionUI* row : rows) {
    const engine::ui::Rect r = row->titleText->rectTransform()->screenRect();
    // Letters cover little of their box, so a fixed number of pixels is asked for, not a share of
    // the area.
    EXPECT_GT(CountNear(img, r, row->titleText->color(), 40), 100) << "its title is written";
  }
}

}  // namespace
