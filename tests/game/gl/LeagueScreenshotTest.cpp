// The league's screens drawn by the real backend in a hidden window: the
// leaderboard panel after a win, the promotion screen, the league tab and the
// profile pop-up, each in its own colours.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameState.h"
#include "game/core/PersistentDataManager.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueEndScreens.h"
#include "game/leagues/LeagueManager.h"
#include "game/leagues/PlayerProfileScreen.h"
#include "game/screens/LeagueLevelCompleteController.h"
#include "tests/game/gl/GameWindow.h"
#include "tests/game/gl/ScreenshotProbes.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/NoGlWindow.h"

namespace {

using gametest::GameHarness;
using namespace std::chrono_literals;

// Three straight worms in rows 4 apart, facing right, left and right: the first is placed at (2,
// -4), the second at (-2, 0), the third at (2, 4). Each lies on the side it faces, so none is in
// another's way.
game::LevelFile ThreeFree(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 3; ++i) {
    const float y = -4.0f + 4.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(GameHarness::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return GameHarness::MakeLevel(name, std::move(worms));
}

// `y` counts up from the bottom, as in the interface's rects, while the image's rows count down
// from the top: in a picture 100 high, y 0 reads row 99. The caller keeps x and y inside the
// picture.
glm::ivec3 At(const engine::Image& img, int x, int y) {
  const uint8_t* p = img.Pixel(x, img.height - 1 - y);
  return {p[0], p[1], p[2]};
}

// `c` holds channels from 0 to 1, rounded here to 0..255: 0.5 becomes 128, and a tolerance of 24
// then accepts 104 to 152. Every channel has to pass by itself.
bool Near(glm::ivec3 pixel, const float c[3], int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - static_cast<int>(c[i] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

// How many points of a 5 x 5 grid over the middle of `rect` have colour `c`.
int Matches(const engine::Image& img, const engine::ui::Rect& rect, const float c[3]) {
  // Samples at 30, 40, 50, 60 and 70 percent of each side, which keeps clear of borders and
  // rounded corners. A point outside the picture counts as a miss, so a rect that is partly off
  // screen scores lower. The callers ask for more than 12 of the 25 points, a bare majority.
  int n = 0;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const int x = static_cast<int>(rect.x + rect.width * (0.3f + 0.1f * i));
      const int y = static_cast<int>(rect.y + rect.height * (0.3f + 0.1f * j));
      if (x >= 0 && y >= 0 && x < img.width && y < img.height && Near(At(img, x, y), c, 24)) ++n;
    }
  return n;
}

using gametest::Shot;

// One long run, in which each step needs the one before: the win leads to the panel, the ended
// league to the promotion, and the promotion to the tab's new tier.
TEST(LeagueScreenshot, PanelPromotionTabAndProfile) {
  std::string reason;
  engine::Window* window = gametest::SharedGameWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);

  gametest::HarnessOptions options;
  options.levels = std::vector{ThreeFree("Level_A"), ThreeFree("Level_B")};
  options.prefs = {{"level_", 11}, {"RANK_LEVEL_", 11}, {"show_league_intro", 1}};
  options.ab = {{"league", "01"}};
  options.seed = 4;
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto* rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());

  // The leaderboard panel: the tier's main colour behind the board.
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(2.5);
  auto* complete = engine::FindObjectOfType<game::LeagueLevelCompleteController>();
  ASSERT_NE(complete, nullptr);
  game::LeagueManager* league = game::LeagueManager::Instance();
  // A copy: the manager goes with the restart below.
  const game::LeagueConfig tier0 = league->GetLeagueConfig(0);
  {
    engine::Image img = Shot(*window, "league_panel");
    const engine::ui::Rect top = complete->leaderboard->topUsersBg->rectTransform()->screenRect();
    const engine::ui::Rect board = complete->leaderboard->leagueBg->rectTransform()->screenRect();
    // Beside the trophy, in the board's header.
    const engine::ui::Rect header{board.x, top.yMax(), board.width * 0.25f,
                                  board.yMax() - top.yMax()};
    EXPECT_GT(Matches(img, header, tier0.mainColor), 12) << "the board takes the tier's colour";
  }

  // End the league in first place; the next home screen shows the promotion.
  league->AddTrophyToPlayer(500);
  // A date in the past makes the league count as over when it is next loaded. It has to be saved
  // before the restart, which drops the manager and what it holds in memory.
  league->leagueData.endDateString = "2026-01-01T00:00:00.000Z";
  game::PersistentDataManager::SaveData(league->leagueData);
  game.Restart();
  // The old manager is gone, so the pointer is cleared. The render system is also a new one and
  // has to be given the window's renderer again.
  league = nullptr;
  rs = game.Engine().GetModule<engine::RenderSystem>();
  rs->SetRenderer(&window->renderer());
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(7.0);
  engine::FindObjectOfType<game::LeagueLevelCompleteController>()->OnContinueButton();
  ASSERT_TRUE(game.RunUntilState(game::GameState::HomeScreen, 300));
  game.RunSeconds(1.3);  // the 0.75 s wait and the show clip
  auto* ends = engine::FindObjectOfType<game::LeagueEndScreenActivator>();
  ASSERT_EQ(ends->CurrentPanel(), ends->promotedScreen.get());
  {
    engine::Image img = Shot(*window, "league_promotion");
    engine::ui::Rect header = ends->promotedScreen->currenLeagueBg->rectTransform()->screenRect();
    // Matches then samples between 6 and 14 percent of the full header's width, as it takes the
    // middle 30 to 70 percent of this fifth.
    header.width *= 0.2f;  // left of the title
    EXPECT_GT(Matches(img, header, tier0.mainColor), 12) << "the promotion shows the left tier";
  }

  // On to the tier reached, and the league tab.
  ends->OnPromotionContinue();
  ends->nextLeague->ToLeague();
  game.RunSeconds(2.0);  // the promotion's coins have landed
  auto* footer = engine::FindObjectOfType<game::FooterController>();
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(footer->IsOnLeague());
  auto* tab = engine::FindObjectOfType<game::LeagueScreen>();
  ASSERT_TRUE(tab->IsShown());
  {
    engine::Image img = Shot(*window, "league_tab");
    const engine::ui::Rect top = tab->leaderboard->topUsersBg->rectTransform()->screenRect();
    const engine::ui::Rect board = tab->leaderboard->leagueBg->rectTransform()->screenRect();
    // This time the board's right quarter is read, so the samples fall between 82.5 and 92.5
    // percent of its width.
    const engine::ui::Rect header{board.x + board.width * 0.75f, top.yMax(), board.width * 0.25f,
                                  board.yMax() - top.yMax()};
    // Tier 1 follows the tier 0 checked above. The config comes from the current Instance(), as
    // the one from before the restart no longer exists.
    EXPECT_GT(Matches(img, header, game::LeagueManager::Instance()->GetLeagueConfig(1).mainColor),
              12)
        << "the tab shows the new tier";
  }

  // The profile pop-up over the home screen: the avatar in its colour.
  footer->ToHome();
  auto* profile = engine::FindObjectOfType<game::PlayerProfileScreen>();
  ASSERT_NE(profile, nullptr);
  profile->OnProfileButton();
  game.RunSeconds(0.5);
  {
    engine::Image img = Shot(*window, "profile");
    const engine::ui::Rect avatar = profile->playerProfileImage->rectTransform()->screenRect();
    // The avatar has two colours, each checked in its own place: `accent` for the symbol in the
    // middle, `color` for the disc around it.
    const game::UserAvatar& a = profile->userProfileResources->GetAvatar(0);
    EXPECT_GT(Matches(img, avatar, a.accent), 12) << "the avatar's symbol is drawn";
    int ring = 0;
    // Walks a circle in 16 steps of 0.3926991, a sixteenth of a full turn, at 0.4 of the box from
    // its centre. Step 0 lies at 90 percent of the width and step 4 at 90 percent of the height.
    // At least 13 points must match, so up to three may miss.
    for (int k = 0; k < 16; ++k) {
      const float angle = static_cast<float>(k) * 0.3926991f;
      const int x = static_cast<int>(avatar.x + avatar.width * (0.5f + 0.4f * std::cos(angle)));
      const int y = static_cast<int>(avatar.y + avatar.height * (0.5f + 0.4f * std::sin(angle)));
      if (Near(At(img, x, y), a.color, 24)) ++ring;
    }
    EXPECT_GT(ring, 12) << "the avatar's disc is drawn around it";
  }
  // Detaches the renderer before `game` is destroyed at the end of the test; the shared window
  // stays open.
  rs->SetRenderer(nullptr);
}

}  // namespace
