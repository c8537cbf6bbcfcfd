#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardItem.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueEndScreens.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

using game::GameState;
using Keys = game::LeagueManager::PrefKeys;

class LeagueEndTest : public LeagueTest {
 protected:
  // A league that ended with the player at `place` of tier `tier`, noticed at start.
  void EndAt(int tier, int place) {
    store.SetInt(Keys::CURRENT_LEAGUE_INDEX, tier);
    game::LeagueManager* m = Restart();
    m->CreateNewLeague();
    auto& l = m->leagueData.leaderboard;
    auto it = std::find_if(l.begin(), l.end(), [](auto& u) { return u.userID == -1; });
    game::LeagueUser p = *it;
    l.erase(it);
    l.insert(l.begin() + place, p);
    m->leagueData.endDateString = "2026-03-01T00:00:00.000Z";
    game::PersistentDataManager::SaveData(m->leagueData);
    Restart();
  }
  void BuildScreens() {
    coins = engine::GameObject::Create("Coins")->AddComponent<game::CoinManager>();
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas("Canvas");
    tab = game::LeagueScreen::Build(engine::ui::RectTransform::Of(*canvas));
    activator = game::LeagueEndScreenActivator::Build(engine::ui::RectTransform::Of(*canvas));
  }
  void EnterHome() { game::GameManager::ChangeState(GameState::HomeScreen); }

  game::CoinManager* coins = nullptr;
  game::LeagueScreen* tab = nullptr;
  game::LeagueEndScreenActivator* activator = nullptr;
};

TEST_F(LeagueEndTest, PromotionGrantsTheLeftTiersRewardsOnceAfterTheDelay) {
  EndAt(0, 5);
  ASSERT_EQ(manager->LeagueIndex(), 1);
  BuildScreens();
  const int64_t before = coins->CoinCount();
  EnterHome();
  EnterHome();  // a second entry while waiting adds nothing
  Seconds(0.7);
  EXPECT_EQ(activator->CurrentPanel(), nullptr);
  Seconds(0.1);
  ASSERT_EQ(activator->CurrentPanel(), activator->promotedScreen.get());
  EXPECT_EQ(activator->ScreensShown(), 1);
  EXPECT_FALSE(activator->failScreen->IsShown());
  EXPECT_EQ(activator->promotedScreen->rankNumber->text(), "6");
  EXPECT_EQ(activator->promotedScreen->leagueName->text(), assets.tiers[0].name);
  const auto& rewards = assets.tiers[0].rewards;
  EXPECT_EQ(Int(game::LeagueHintReward::PREF_KEY, 1), 1 + rewards[0].count);
  EXPECT_EQ(Int(game::LeagueWormPickReward::PREF_KEY, 1), 1 + rewards[1].count);
  EXPECT_EQ(coins->CoinCount(), before + rewards[2].count);
  ASSERT_EQ(activator->promotedScreen->Items().size(), 3u);
  EXPECT_EQ(activator->promotedScreen->Items()[0]->ShownText(),
            "x" + std::to_string(rewards[0].count));
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);

  // Continue shows the tier reached; its button opens the league tab.
  activator->OnPromotionContinue();
  EXPECT_TRUE(activator->nextLeague->IsShown());
  EXPECT_EQ(activator->nextLeague->unlockLeagueName->text(), assets.tiers[1].name);
  activator->nextLeague->ToLeague();
  EXPECT_TRUE(tab->IsShown());

  // Later home screens show nothing more.
  EnterHome();
  Seconds(1.0);
  EXPECT_EQ(activator->ScreensShown(), 1);
  EXPECT_EQ(coins->CoinCount(), before + rewards[2].count);
}

TEST_F(LeagueEndTest, FirstThreePlacesShowTheirMedalAndGoOn) {
  for (int place : {0, 1, 2, 3}) {
    SCOPED_TRACE(place);
    EndAt(0, place);
    BuildScreens();
    EnterHome();
    Seconds(0.8);
    ASSERT_EQ(activator->CurrentPanel(), activator->promotedScreen.get());
    EXPECT_EQ(activator->promotedScreen->rankIcon->gameObject().activeSelf(), place < 3);
    EXPECT_EQ(activator->promotedScreen->rankNumber->text(), std::to_string(place + 1));
    EXPECT_EQ(activator->promotedScreen->Items().size(), 3u);
    engine::DestroyImmediate(&activator->gameObject());
    engine::DestroyImmediate(&coins->gameObject());
  }
}

TEST_F(LeagueEndTest, PlaceEightyShowsTheLeagueEndedScreen) {
  EndAt(2, 80);
  ASSERT_EQ(manager->LeagueIndex(), 2);
  BuildScreens();
  EnterHome();
  Seconds(0.8);
  ASSERT_EQ(activator->CurrentPanel(), activator->failScreen.get());
  EXPECT_FALSE(activator->promotedScreen->IsShown());
  EXPECT_EQ(activator->failScreen->rank_text->text(), "81");
  EXPECT_EQ(activator->failScreen->nextLeagueName->text(), assets.tiers[2].name);
  EXPECT_EQ(Int(game::LeagueHintReward::PREF_KEY, 1), 1);
  activator->OnCloseButton();
  EXPECT_FALSE(activator->failScreen->IsShown());
  EXPECT_TRUE(tab->IsShown());
}

TEST_F(LeagueEndTest, NoEndedLeagueNoScreen) {
  Start();
  BuildScreens();
  EnterHome();
  Seconds(1.0);
  EXPECT_EQ(activator->ScreensShown(), 0);
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

TEST_F(LeagueEndTest, TheFooterOpensTheLeagueTabFromLevelSix) {
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    game::GameManager::SetPlayerLevel(level);
    Restart();
    BuildScreens();
    game::FooterController* footer = game::FooterController::Build(
        engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas("Footer")), tab);
    game::GameManager::ChangeState(GameState::HomeScreen);
    Frames(1);
    ASSERT_TRUE(footer->gameObject().activeSelf());
    footer->ToLeague();
    EXPECT_EQ(tab->IsShown(), level >= 6);
    EXPECT_EQ(footer->IsOnLeague(), level >= 6);
    footer->ToHome();
    EXPECT_FALSE(tab->IsShown());
    // Leaving the home screen takes the footer and the tab away.
    footer->ToLeague();
    game::GameManager::ChangeState(GameState::LevelLoading);
    EXPECT_FALSE(footer->gameObject().activeSelf());
    EXPECT_FALSE(tab->IsShown());
  }
}

}  // namespace
}  // namespace leaguetest
