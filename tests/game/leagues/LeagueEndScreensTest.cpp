/*
 * Drives the end-of-league screens, the league tab, the footer and the trophy row frame by frame
 * and checks what they show, pay out and switch off. EndAt leaves an ended league in the store and
 * the save file and restarts the manager on it; BuildScreens then makes the coin manager, the tab
 * and the activator, and EnterHome sets off the wait for a screen. The tests keep that order,
 * since the screens work from what the restarted manager has recorded. Time moves only through
 * Seconds and Frames, so each wait is an exact number of frames.
 */
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClipProperties.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/core/MainGameServices.h"
#include "game/core/PersistentDataManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardItem.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueEndScreens.h"
#include "game/leagues/PlayerProfileScreen.h"
#include "game/puzzle/CameraController.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

using game::GameState;
using Keys = game::LeagueManager::PrefKeys;

class LeagueEndTest : public LeagueTest {
 protected:
  // A league that ended with the player at `place` of tier `tier`, noticed at start.
  void EndAt(int tier, int place) {
    // CreateNewLeague takes its tier from this key, so it has to be stored before the call.
    store.SetInt(Keys::CURRENT_LEAGUE_INDEX, tier);
    game::LeagueManager* m = Restart();
    m->CreateNewLeague();
    auto& l = m->leagueData.leaderboard;
    auto it = std::find_if(l.begin(), l.end(), [](auto& u) { return u.userID == -1; });
    // Copied before the erase, which invalidates the iterator. `place` counts from 0 and the
    // player is put back into a list without them, so place 5 has exactly five bots above it and
    // reads as rank 6 on screen.
    game::LeagueUser p = *it;
    l.erase(it);
    l.insert(l.begin() + place, p);
    // The fixture's clock stands at 09:00 UTC on 2 March, 33 hours after this date, so the next
    // start finds the league over.
    m->leagueData.endDateString = "2026-03-01T00:00:00.000Z";
    // The edits above are in memory only. Without this save the restart would load the league as
    // CreateNewLeague left it, with the end a week ahead.
    game::PersistentDataManager::SaveData(m->leagueData);
    // Destroys the manager behind `m` and `l`; from here on tests go through `manager`.
    Restart();
  }
  // Call it after EndAt or Start. Each call makes new objects and overwrites the three pointers;
  // it destroys nothing built by an earlier call.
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

// The panel is still missing after 42 frames and there after 48, so the wait lies between 0.7 and
// 0.8 seconds. Place 5 of tier 0 is promoted: the manager is already in tier 1 while the screen
// names, and pays for, tier 0.
TEST_F(LeagueEndTest, PromotionGrantsTheLeftTiersRewardsOnceAfterTheDelay) {
  EndAt(0, 5);
  ASSERT_EQ(manager->LeagueIndex(), 1);
  BuildScreens();
  // Read before the home screen is entered, so the later comparison counts just what the promotion
  // pays.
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
  // The default of 1 stands for a key not written yet: stock starts at one, and the first grant
  // stores 1 plus the reward's count.
  EXPECT_EQ(Int(game::LeagueHintReward::PREF_KEY, 1), 1 + rewards[0].count);
  EXPECT_EQ(Int(game::LeagueWormPickReward::PREF_KEY, 1), 1 + rewards[1].count);
  EXPECT_EQ(coins->CoinCount(), before + rewards[2].count);
  ASSERT_EQ(activator->promotedScreen->Items().size(), 3u);
  EXPECT_EQ(activator->promotedScreen->Items()[0]->ShownText(),
            "x" + std::to_string(rewards[0].count));
  // Showing the result uses up the notification. That is what keeps the later visits to the home
  // screen below from showing and paying again.
  EXPECT_EQ(Int(Keys::NOTIFY_LEAGUE_ENDED), 0);

  // Continue shows the tier reached; its button opens the league tab.
  activator->OnPromotionContinue();
  EXPECT_TRUE(activator->nextLeague->IsShown());
  EXPECT_EQ(activator->nextLeague->unlockLeagueName->text(), assets.tiers[1].name);
  activator->nextLeague->ToLeague();
  EXPECT_TRUE(tab->IsShown());

  // Later home screens show nothing more.
  EnterHome();
  // One second is longer than the wait before a screen, so a second showing would have come up by
  // now.
  Seconds(1.0);
  EXPECT_EQ(activator->ScreensShown(), 1);
  EXPECT_EQ(coins->CoinCount(), before + rewards[2].count);
}

// Places 0, 1 and 2 show a medal, place 3 does not, and all four get the rank number and three
// rewards. Place 3 is thus the first without a medal and shows "4".
TEST_F(LeagueEndTest, FirstThreePlacesShowTheirMedalAndGoOn) {
  for (int place : {0, 1, 2, 3}) {
    SCOPED_TRACE(place);
    EndAt(0, place);
    BuildScreens();
    // From the second round on the game is already on the home screen, so the panel has to come up
    // although the state has the same value as before.
    EnterHome();
    Seconds(0.8);
    ASSERT_EQ(activator->CurrentPanel(), activator->promotedScreen.get());
    EXPECT_EQ(activator->promotedScreen->rankIcon->gameObject().activeSelf(), place < 3);
    EXPECT_EQ(activator->promotedScreen->rankNumber->text(), std::to_string(place + 1));
    EXPECT_EQ(activator->promotedScreen->Items().size(), 3u);
    // The next round builds its own activator and coin manager. Taking these away at once leaves
    // one of each alive at a time.
    engine::DestroyImmediate(&activator->gameObject());
    engine::DestroyImmediate(&coins->gameObject());
  }
}

// Index 80 lies beyond the last promoted place, 60, so the tier stays 2 and the screen names that
// same tier as the next league. The rank shown is again one more than the index: "81".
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
  // Still the default, so the key was not raised: a league ended without promotion grants no
  // hints.
  EXPECT_EQ(Int(game::LeagueHintReward::PREF_KEY, 1), 1);
  activator->OnCloseButton();
  EXPECT_FALSE(activator->failScreen->IsShown());
  EXPECT_TRUE(tab->IsShown());
}

// Start makes a fresh league that ends a week ahead, so no notification is set and the wait passes
// without a screen.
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

// Levels 5 and 6 lie on either side of the unlock. At level 5 the footer itself is there, but
// ToLeague leaves both the tab and the footer's own state as they were.
TEST_F(LeagueEndTest, TheFooterOpensTheLeagueTabFromLevelSix) {
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    // Set before the restart and the build, so that everything made in this round starts with the
    // level under test.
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
    // At level 6 the tab is open at this moment, so the checks below cover closing it; at level 5
    // it was never opened.
    game::GameManager::ChangeState(GameState::LevelLoading);
    EXPECT_FALSE(footer->gameObject().activeSelf());
    EXPECT_FALSE(tab->IsShown());
  }
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

// Follows the profile button through the ways the tab can open and close: the footer, the free
// function used by the end screens, a repeated home state and a change to loading.
TEST_F(LeagueEndTest, FooterAndTabAreMainSceneServicesAndTheTabCoversTheProfileButton) {
  game::GameManager::SetPlayerLevel(11);
  // Made before the footer and the tab, so that the service registry exists when they are built
  // and can be found through it below.
  engine::GameObject::Create("MainGameServices")->AddComponent<game::MainGameServices>();
  Restart();
  BuildScreens();
  game::FooterController* footer = game::FooterController::Build(
      engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas("Footer")), tab);
  game::PlayerProfileScreen* profile = game::PlayerProfileScreen::Build(
      engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas("Profile")),
      assets.profiles);
  auto* services = game::MainGameServices::Instance();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->GetService<game::FooterController>(), footer);
  EXPECT_EQ(services->GetService<game::LeagueScreen>(), tab);
  // The same tab has to be found under its interface as well. The cast gives both sides one
  // pointer type, with the address of the interface part of the object.
  EXPECT_EQ(services->GetService<game::ILeagueScreen>(), static_cast<game::ILeagueScreen*>(tab));

  EnterHome();
  Frames(1);
  EXPECT_TRUE(profile->IsProfileButtonShown());
  game::OpenLeagueTab();  // as the end screens do: through the registered footer
  EXPECT_TRUE(footer->IsOnLeague());
  EXPECT_TRUE(tab->IsShown());
  // The button is hidden by the open tab here, not by the game state, which is still the home
  // screen.
  EXPECT_FALSE(profile->IsProfileButtonShown());
  EnterHome();  // a state change while the tab is open keeps it covered
  EXPECT_FALSE(profile->IsProfileButtonShown());
  footer->ToHome();
  EXPECT_TRUE(profile->IsProfileButtonShown());
  footer->ToLeague();
  // Leaves with the tab open. Loading closes the tab, so on the way back nothing covers the button
  // and it has to return; a leftover "covered" state would keep it hidden.
  game::GameManager::ChangeState(GameState::LevelLoading);
  EXPECT_FALSE(profile->IsProfileButtonShown());
  EnterHome();
  EXPECT_TRUE(profile->IsProfileButtonShown());
}

// The level is not raised here, so no state change gives the pop-up a reason to show. Its content
// and window must exist all the same.
TEST_F(LeagueEndTest, TheAvatarUnlockPopUpHasItsWindowAndStaysHidden) {
  game::PlayerProfileScreen::Build(
      engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas("Profile")),
      assets.profiles);
  auto* popUp = engine::FindObjectOfType<game::AvatarUnlockPopUp>(true);
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(popUp->content);
  EXPECT_NE(popUp->content->transform().Find("Window"), nullptr);
  // The home screen comes up twice, at first and on the way back from play, so both kinds of entry
  // are tried.
  for (GameState s : {GameState::HomeScreen, GameState::Playing, GameState::HomeScreen}) {
    game::GameManager::ChangeState(s);
    Frames(1);
    EXPECT_FALSE(popUp->IsShown());
  }
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

// Covers the row's layout, then the reward list and its timer. All trophies share a single list,
// which is why a timer started by one trophy could close the list of another.
TEST_F(LeagueEndTest, TierTrophiesEnlargeTheCurrentOneAndShowRewardsForTwoSeconds) {
  store.SetInt(Keys::CURRENT_LEAGUE_INDEX, 2);
  Restart();
  BuildScreens();
  tab->Show();
  Frames(1);
  const auto& trophies = tab->Trophies();
  ASSERT_EQ(trophies.size(), assets.tiers.size());
  for (size_t i = 0; i < trophies.size(); ++i) {
    // Trophies take the even child positions of the row, with one other child between neighbours:
    // trophy 3 sits at position 6. Adding children to the row shifts these numbers.
    EXPECT_EQ(trophies[i]->transform().GetSiblingIndex(), static_cast<int>(2 * i));
    EXPECT_FLOAT_EQ(trophies[i]->transform().localScale().x, i == 2 ? 1.4f : 1.0f) << i;
  }
  // Reads the list through trophy 0 whichever trophy was tapped, which works because rewardUI is
  // the same object for all of them. The entries are the children of its first child.
  auto shownTexts = [&] {
    std::vector<std::string> out;
    engine::Transform* items = trophies[0]->rewardUI->transform().GetChild(0);
    for (size_t i = 0; i < items->childCount(); ++i)
      out.push_back(items->GetChild(i)->gameObject().GetComponent<game::RewardItem>()->ShownText());
    return out;
  };
  // The texts that a tier's rewards should give, in the order of the configuration; a count of 3
  // reads "x3".
  auto expected = [&](size_t tier) {
    std::vector<std::string> out;
    for (const auto& r : assets.tiers[tier].rewards) out.push_back("x" + std::to_string(r.count));
    return out;
  };

  trophies[1]->ShowTrophyReward();
  EXPECT_TRUE(trophies[1]->IsShowingRewards());
  // The list is placed relative to the tapped trophy, 55 to the right and 120 down, and so moves
  // with each tap.
  EXPECT_EQ(engine::ui::RectTransform::Of(*trophies[1]->rewardUI)->anchoredPosition(),
            engine::ui::RectTransform::Of(trophies[1]->gameObject())->anchoredPosition() +
                glm::vec2(55, -120));
  // The second tap comes 1.5 seconds into the first showing. The check a further second on is
  // about 2.5 seconds after the first tap, when the first timer would have closed the list, and
  // the last one is about 2.1 seconds after the second tap.
  Seconds(1.5);
  trophies[1]->ShowTrophyReward();  // a second tap: built afresh, two seconds again
  Frames(1);                        // the items taken away go at the end of the frame
  EXPECT_EQ(shownTexts(), expected(1));
  Seconds(1.0);
  EXPECT_TRUE(trophies[1]->IsShowingRewards());
  Seconds(1.1);
  EXPECT_FALSE(trophies[1]->IsShowingRewards());

  // Another trophy's list is not cut short by the first one's timer.
  trophies[0]->ShowTrophyReward();
  // Trophy 4 is tapped one second into trophy 0's showing. The check 1.5 seconds later is past the
  // end of trophy 0's two seconds but within trophy 4's own; 0.6 seconds more takes it past those
  // too.
  Seconds(1.0);
  trophies[4]->ShowTrophyReward();
  Frames(1);
  EXPECT_EQ(shownTexts(), expected(4));
  Seconds(1.5);
  EXPECT_TRUE(trophies[4]->IsShowingRewards());
  Seconds(0.6);
  EXPECT_FALSE(trophies[4]->IsShowingRewards());

  // The last trophy's list stays inside the row.
  trophies.back()->ShowTrophyReward();
  // The list opens to the right of its trophy, so the last trophy is the one where it would run
  // past the row's edge. Half a unit is allowed for rounding.
  const engine::ui::Rect row = engine::ui::RectTransform::Of(*tab->TrophyRow())->screenRect();
  const engine::ui::Rect list =
      engine::ui::RectTransform::Of(*trophies.back()->rewardUI)->screenRect();
  EXPECT_LE(list.xMax(), row.xMax() + 0.5f);
  EXPECT_GE(list.x, row.x - 0.5f);
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

// Each screen fades in with its show clip and goes off when its hide clip
// has played; told to hide, it no longer counts as shown.
TEST_F(LeagueEndTest, ScreensPlayTheirClipsAndGoOffAfterTheHideClip) {
  engine::ui::UIClipProperties::Register();  // as the interface module does in the game
  Restart();
  BuildScreens();
  // One table row per screen, so that the same steps run on all three. The lambdas reach the
  // screens through the fixture, while `content` is read once, here, after BuildScreens has made
  // it.
  struct Case {
    const char* name;
    std::function<void()> show, hide;
    std::function<bool()> shown;
    engine::GameObject* content;
  } cases[] = {
      {"tab", [&] { tab->Show(); }, [&] { tab->Hide(); }, [&] { return tab->IsShown(); },
       tab->content.get()},
      {"ended", [&] { activator->failScreen->Show(); }, [&] { activator->failScreen->Hide(); },
       [&] { return activator->failScreen->IsShown(); }, activator->failScreen->content.get()},
      {"promoted", [&] { activator->promotedScreen->Show(); },
       [&] { activator->promotedScreen->Hide(); },
       [&] { return activator->promotedScreen->IsShown(); },
       activator->promotedScreen->content.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* group = c.content->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Before its first showing a screen is fully transparent, so the fade starts from 0 rather
    // than from a visible frame.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    c.show();
    EXPECT_TRUE(c.shown());
    // Six frames in, the fade is under way; after 24 in all it has reached full opacity. The
    // strict bounds fail if the clip is skipped or has not started.
    Seconds(0.1);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    c.hide();
    // IsShown turns false at the call, while the content stays active until the clip ends. Code
    // that needs the screen gone from view must not go by IsShown alone.
    EXPECT_FALSE(c.shown());
    Seconds(0.1);
    EXPECT_TRUE(c.content->activeSelf());  // the hide clip plays
    Seconds(0.2);
    EXPECT_FALSE(c.content->activeSelf());
    // Shown again straight after a hide, it stays on.
    c.show();
    // No frame runs between these calls, so the switch-off that belongs to the hide is still
    // pending when the screen is shown again. The half second below outlasts the hide clip, and a
    // switch-off left standing would turn the content off within it.
    c.hide();
    c.show();
    Seconds(0.5);
    EXPECT_TRUE(c.content->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    c.hide();
    // Lets the hide clip finish, so this screen is off before the next one is tried.
    Seconds(0.3);
  }
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

// The overlay camera follows the promotion screen: off before it, on while it shows, and off again
// once the hide clip has ended rather than at the press of the button.
TEST_F(LeagueEndTest, TheLeagueConfettiIsOnWhileThePromotionShows) {
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<game::CameraController>();
  engine::GameObject* overlay = engine::GameObject::Create("OverlayCamera");
  cameras->overlayCamera = overlay->AddComponent<engine::Camera>();
  // Starts switched off, so that finding it active later proves the promotion turned it on.
  overlay->SetActive(false);
  EndAt(0, 10);
  BuildScreens();
  EnterHome();
  Seconds(0.8);
  ASSERT_EQ(activator->CurrentPanel(), activator->promotedScreen.get());
  EXPECT_TRUE(overlay->activeSelf());
  activator->OnPromotionContinue();
  Seconds(0.3);  // the hide clip
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace leaguetest

namespace leaguetest {
namespace {

// The marker goes from 0 to 0.5, and the icon of the chosen tab grows to 1.1 while the other
// returns to 1. The two waits come to 9 + 12 = 21 frames, one more than the 20 in a third of a
// second.
TEST_F(LeagueEndTest, TheFootersMarkerSlidesToTheTabInAThirdOfASecond) {
  game::GameManager::SetPlayerLevel(11);
  Restart();
  BuildScreens();
  game::FooterController* footer = game::FooterController::Build(
      engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateCanvas("Footer")), tab);
  EnterHome();
  Frames(1);
  auto markerX = [&] { return footer->selected_img_rect->anchorMin().x; };
  EXPECT_FLOAT_EQ(markerX(), 0.0f);
  footer->ToLeague();
  Seconds(0.15);
  // An even slide would be at 0.5 * 9 / 20 = 0.225 here. The wide bounds leave the easing free but
  // rule out a jump and a marker that has not moved.
  EXPECT_GT(markerX(), 0.1f);
  EXPECT_LT(markerX(), 0.4f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(markerX(), 0.5f);
  EXPECT_FLOAT_EQ(footer->league_icon->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(footer->home_icon->transform().localScale().x, 1.0f);
  // Leaving the home screen mid-slide leaves the home tab's look.
  footer->ToHome();
  Seconds(0.1);
  game::GameManager::ChangeState(GameState::LevelLoading);
  // Checked without running a frame: the change of state itself has to put the marker and icons in
  // their final places. A slide that was merely stopped would leave the marker between the two
  // tabs.
  EXPECT_FLOAT_EQ(markerX(), 0.0f);
  EXPECT_FLOAT_EQ(footer->home_icon->transform().localScale().x, 1.1f);
}

}  // namespace
}  // namespace leaguetest
