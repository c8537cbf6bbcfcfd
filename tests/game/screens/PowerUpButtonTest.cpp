// The power-up buttons of the play screen: what a press spends and gives in
// each situation, what the button shows, the introduction and the cooldown.
// A probe power-up on a button of its own keeps the controllers out of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardData.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/screens/PowerUpButton.h"
#include "game/screens/PowerUpButtonManager.h"
#include "game/screens/PowerUpIntroScreen.h"
#include "game/ui/NoInternetUI.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;
using game::PowerUp;
using game::PowerUpButton;
using game::TideRVResult;
using H = GameHarness;

// Tuning is the whole of this power-up: no controller acts on it, so the tests see just the
// button's and the power-up's own bookkeeping.
std::unique_ptr<PowerUp> Probe(float cooldown = 2.0f) {
  PowerUp::Tuning t;
  t.assetName = "Probe";
  // The tests use this string as the store key for the charges, and "Probe_12", built on
  // assetName, as the key for buys at level 12. A change to either name has to be made in those
  // tests too.
  t.powerUpName = "powerup_Probe";
  t.analyticId = "probe";
  t.icon = "Star";
  t.cooldown = cooldown;
  t.basePrice = 100;
  // Equal to the fixture's default player level, so the button is unlocked there, while level 11
  // is the nearest locked one.
  t.requiredLevel = 12;
  return std::make_unique<PowerUp>(t);
}

// A bare button on the play screen's canvas with every shown part.
PowerUpButton* MakeButton(PowerUp& powerUp) {
  // The parent comes from the play scene, so a game has to be booted before a button can be made.
  engine::GameObject* go = engine::FindGameObject("PowerUpButtons");
  auto* rt = engine::ui::RectTransform::Of(*go);
  auto* b = engine::ui::UIFactory::CreateButton("ProbeButton", rt, {100, 100}, "", {1, 1, 1, 1});
  auto* button = b->gameObject().template AddComponent<PowerUpButton>();
  // The button is given the address of the caller's power-up, which therefore has to outlive it.
  button->powerUp = &powerUp;
  button->button = b;
  auto obj = [&](const char* name) {
    return engine::ui::UIFactory::CreateUIObject(name, b->rectTransform());
  };
  auto text = [&](const char* name) {
    return engine::ui::UIFactory::CreateText(name, b->rectTransform(), {50, 50}, "", 20);
  };
  button->lockObj = obj("Lock");
  button->counterObj = obj("Counter");
  button->priceObj = obj("Price");
  button->adIcon = obj("Ad");
  button->clickTutorial = obj("Tutorial");
  button->counterText = text("CounterText");
  button->priceText = text("PriceText");
  button->unlockLevelText = text("UnlockText");
  button->cooldownImg = engine::ui::UIFactory::CreateImage("Fill", b->rectTransform(), {50, 50});
  // Every part is assigned before these two calls, which the test makes itself to bring the button
  // into play.
  button->Initialize();
  button->OnEnterGameState(nullptr);
  return button;
}

// Boots a game into play and adds the probe with its button. Members are destroyed in reverse
// order, so the subscription goes before the power-up it listens to, and the game goes last. The
// subscription captures this, so the fixture must stay where it was built.
struct Fixture {
  explicit Fixture(int playerLevel = 12, sdk::ServicesConfig services = {}) {
    HarnessOptions o;
    o.levels = std::vector{H::MakeLevel(
        "Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0}), H::StraightWorm({3, 0, 0}, {0, 1, 0})})};
    // The player's level is in the store before the boot, so the game starts at it.
    o.prefs = {{"level_", playerLevel}};
    o.services = services;
    game = std::make_unique<GameHarness>(o);
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(game->ok()) << game->BootError();
    EXPECT_TRUE(game->RunUntilPlaying());
    powerUp = Probe();
    // Introduced already; the introduction has its own test.
    game->Store().SetInt(powerUp->PrefKeyIntroShown(), 1);
    activations = powerUp->OnActivate.Subscribe([this] { ++count; });
    button = MakeButton(*powerUp);
  }
  // Looks at the part's own flag, not its parents', so the answer depends on the button's choice
  // alone.
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
  std::unique_ptr<GameHarness> game;
  std::unique_ptr<PowerUp> powerUp;
  engine::Subscription activations;
  PowerUpButton* button = nullptr;
  int count = 0;
};

// One press: the situation before it, then what has to be true after it. The row "Coins" has no
// charge and 250 coins: the press pays 100, leaves 150, activates once and shows 200 as the next
// price.
struct PressCase {
  const char* name;
  int charges;  // stored; -1: none stored (a fresh install)
  int64_t coins;
  TideRVResult ad;  // the answer when an ad is asked for
  int playerLevel;
  bool inCooldown;
  bool paused;
  // expected
  int64_t coinsAfter;
  // Activations by the tested press only; the press that starts a cooldown is not counted.
  int activations;
  int chargesAfter;
  // The text is compared even where the price object is hidden, as it is for a locked button.
  const char* priceShown;
  bool adShown;  // a video was played
};

class PowerUpPress : public ::testing::TestWithParam<PressCase> {};

// Sets up the row, presses once, lets time pass for a video and compares everything the press
// could have changed.
TEST_P(PowerUpPress, SpendsAndGivesAsTheButtonShows) {
  const PressCase& c = GetParam();
  sdk::ServicesConfig services;
  // A skipped video and an ad service without videos are set in the configuration the game boots
  // with, whereas the lost network is set on the running services after the boot.
  if (c.ad == TideRVResult::Fail) services.ads.rewardedOutcome = sdk::RewardedOutcome::Skip;
  if (c.ad == TideRVResult::NotAvailable) services.ads.mode = sdk::ServiceMode::Fail;
  Fixture f(c.playerLevel, services);
  if (c.ad == TideRVResult::NoInternet)
    sdk::Services::Get().config().device.network = sdk::NetworkReachability::NotReachable;
  // With -1 the key stays absent, which the power-up counts as one charge: "FreshInstallCharge"
  // activates once and ends at 0.
  if (c.charges >= 0) f.game->Store().SetInt("powerup_Probe", c.charges);
  game::CoinManager::Instance()->SetCoinCount(static_cast<int32_t>(c.coins));
  // A first press starts the cooldown and uses up the extra charge: with 1 in the row, 2 are
  // stored and 1 is left. The second press must then leave that 1 alone.
  if (c.inCooldown) {
    f.game->Store().SetInt("powerup_Probe", c.charges + 1);
    f.button->OnButtonClick();
    f.count = 0;
  }
  // Comes after the boot, which has already waited for play, so the press meets a paused game.
  if (c.paused) game::GameManager::ChangeState(GameState::Paused);
  f.button->OnButtonClick();
  f.game->RunSeconds(2.5);  // a video plays to its end
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), c.coinsAfter);
  EXPECT_EQ(f.count, c.activations);
  EXPECT_EQ(f.powerUp->GetChargeCount(), c.chargesAfter);
  // Refreshes the text before it is read, so the comparison does not depend on when the button
  // last redrew itself.
  f.button->UpdateUI();
  EXPECT_EQ(f.button->priceText->text(), c.priceShown);
  // Null when no video was played. A skipped video still counts as shown; a missing video or
  // network never gets this far.
  const sdk::CallRecord* shown = f.game->Calls().Last("ads", "showRewardedAd");
  EXPECT_EQ(shown != nullptr, c.adShown);
  if (shown) {
    EXPECT_EQ(shown->args["placement"], "probe_POWERUP_RV");
  }
  // Whatever the answer was, the button must not be left waiting, or later presses could be
  // blocked.
  EXPECT_FALSE(f.button->IsWaitingForAd());
  EXPECT_EQ(game::NoInternetUI::Instance()->IsShown(), c.ad == TideRVResult::NoInternet);
}

constexpr auto S = TideRVResult::Success;
// The ad rows have 50 coins against a price of 100, so neither a charge nor coins can serve. A
// watched video gives 2 charges but activates nothing; the player has to press again to use one.
INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpPress,
    ::testing::Values(
        PressCase{"FreshInstallCharge", -1, 200, S, 12, false, false, 200, 1, 0, "100", false},
        PressCase{"Charge", 3, 200, S, 12, false, false, 200, 1, 2, "100", false},
        PressCase{"Coins", 0, 250, S, 12, false, false, 150, 1, 0, "200", false},
        PressCase{"AdSuccess", 0, 50, S, 12, false, false, 50, 0, 2, "100", true},
        PressCase{"AdFail", 0, 50, TideRVResult::Fail, 12, false, false, 50, 0, 0, "100", true},
        PressCase{"AdNotAvailable", 0, 50, TideRVResult::NotAvailable, 12, false, false, 50, 0, 0,
                  "100", false},
        PressCase{"AdNoInternet", 0, 50, TideRVResult::NoInternet, 12, false, false, 50, 0, 0,
                  "100", false},
        PressCase{"InCooldown", 1, 200, S, 12, true, false, 200, 0, 1, "100", false},
        PressCase{"Locked", 1, 200, S, 11, false, false, 200, 0, 1, "100", false},
        PressCase{"NotPlaying", 1, 200, S, 12, false, true, 200, 0, 1, "100", false}),
    [](const ::testing::TestParamInfo<PressCase>& p) { return p.param.name; });

// The price doubles with each buy at a level: 1000 - 100 = 900, then 900 - 200 = 700, and the next
// would cost 400.
TEST(PowerUpButton, BuyingTwiceAtALevelCosts100Then200AndARestartOrTheNextLevelStartsAgain) {
  Fixture f;
  // An explicit 0, because an absent key counts as one charge and the first press would spend that
  // instead of coins.
  f.game->Store().SetInt("powerup_Probe", 0);
  auto* coins = game::CoinManager::Instance();
  coins->SetCoinCount(1000);
  f.button->OnButtonClick();
  EXPECT_EQ(coins->CoinCount(), 900);
  EXPECT_EQ(f.button->priceText->text(), "200");
  // Longer than the probe's 2 seconds, so the second press is not refused.
  f.game->RunSeconds(2.5);  // the cooldown
  f.button->OnButtonClick();
  EXPECT_EQ(coins->CoinCount(), 700);
  EXPECT_EQ(f.button->priceText->text(), "400");
  EXPECT_EQ(f.count, 2);
  game::EventHub::Instance()->OnRestartLevel.InvokeEvent();
  EXPECT_EQ(f.powerUp->GetCurrentPrice(), 100);
  // Buys are counted per level: three are written for level 12, and level 13 must still begin at
  // the base price.
  f.game->Store().SetInt("Probe_12", 3);
  game::GameManager::SetPlayerLevel(13);
  EXPECT_EQ(f.powerUp->GetCurrentPrice(), 100);
}

// The rows fix the order of precedence: the lock hides everything else, a charge comes before any
// price, and the coins decide between price and ad only when no charge is left.
TEST(PowerUpButton, ShowsLockCounterPriceOrAdByUnlockChargeAndCoins) {
  struct Case {
    int level, charges, coins;
    bool lock, counter, price, ad;
  };
  const Case cases[] = {
      {11, 0, 500, true, false, false, false}, {11, 2, 500, true, false, false, false},
      {12, 2, 500, false, true, false, false}, {12, 2, 10, false, true, false, false},
      {12, 0, 500, false, false, true, false}, {12, 0, 10, false, false, false, true},
  };
  // One button goes through all the rows, so each update also has to hide what the row before it
  // showed.
  Fixture f;
  for (const Case& c : cases) {
    game::GameManager::SetPlayerLevel(c.level);
    f.game->Store().SetInt("powerup_Probe", c.charges);
    game::CoinManager::Instance()->SetCoinCount(c.coins);
    f.button->UpdateUI();
    const std::string at = "level " + std::to_string(c.level) + ", " + std::to_string(c.charges) +
                           " charges, " + std::to_string(c.coins) + " coins";
    EXPECT_EQ(f.Shown(f.button->lockObj), c.lock) << at;
    EXPECT_EQ(f.Shown(f.button->counterObj), c.counter) << at;
    EXPECT_EQ(f.Shown(f.button->priceObj), c.price) << at;
    EXPECT_EQ(f.Shown(f.button->adIcon), c.ad) << at;
    if (c.counter) {
      EXPECT_EQ(f.button->counterText->text(), std::to_string(c.charges)) << at;
    }
  }
  EXPECT_EQ(f.button->unlockLevelText->text(), "Level 12");
}

// The store is the one truth for charges. With 6 written after the button last showed 4, a use
// must leave 5; a count remembered by the button would have left 3.
TEST(PowerUpButton, AKeyWrittenBehindTheButtonsBackIsShownAndKeptByAUse) {
  Fixture f;
  EXPECT_EQ(f.button->counterText->text(), "1");
  // A league reward writes the key directly.
  f.game->Store().SetInt("powerup_Probe", 4);
  f.button->UpdateUI();
  EXPECT_EQ(f.button->counterText->text(), "4");
  f.game->Store().SetInt("powerup_Probe", 6);
  f.button->OnButtonClick();
  EXPECT_EQ(f.game->Store().GetInt("powerup_Probe"), 5);
  EXPECT_EQ(f.button->counterText->text(), "5");
}

// The refusal is tried on both ways of paying: first with the fresh store's one charge, then with
// no charge and 200 coins, enough for the price of 100. No cooldown may start either.
TEST(PowerUpButton, APowerUpWithNothingToDoSpendsNeitherChargeNorCoins) {
  Fixture f;
  f.powerUp->canActivate = [] { return false; };
  f.button->OnButtonClick();
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.powerUp->GetChargeCount(), 1);
  f.game->Store().SetInt("powerup_Probe", 0);
  f.button->OnButtonClick();
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 200);
  EXPECT_EQ(f.powerUp->GetCurrentLevelBoughtCount(), 0);
  EXPECT_FALSE(f.button->IsInCooldown());
}

// No game time runs between the press and the checks, so the answer arrives inside the click
// itself. A waiting flag raised after that answer would never be lowered.
TEST(PowerUpButton, ASynchronousNoInternetLeavesTheButtonUsable) {
  Fixture f;
  sdk::Services::Get().config().device.network = sdk::NetworkReachability::NotReachable;
  f.game->Store().SetInt("powerup_Probe", 0);
  game::CoinManager::Instance()->SetCoinCount(0);
  f.button->OnButtonClick();
  EXPECT_TRUE(game::NoInternetUI::Instance()->IsShown());
  EXPECT_FALSE(f.button->IsWaitingForAd());
  game::NoInternetUI::Instance()->ClosePanel();
  // Exactly the price is enough and leaves 0. The network is still down, which a purchase does not
  // need.
  game::CoinManager::Instance()->SetCoinCount(100);
  f.button->OnButtonClick();
  EXPECT_EQ(f.count, 1);
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 0);
}

// The cooldown's clock stands still during use: 5 seconds pass against a cooldown of 2 and the
// fill is still full.
TEST(PowerUpButton, TheCooldownStaysFullWhileInUseThenEmptiesOverItsSeconds) {
  Fixture f;
  f.powerUp->IsBeingUsed = true;
  f.button->OnButtonClick();
  f.game->RunSeconds(5.0);
  EXPECT_TRUE(f.button->IsInCooldown());
  EXPECT_FLOAT_EQ(f.button->CooldownFill(), 1.0f);
  f.powerUp->IsBeingUsed = false;
  f.game->RunSeconds(1.0);
  // One second of two has run, so half is left; the tolerance allows for the length of a frame.
  EXPECT_NEAR(f.button->CooldownFill(), 0.5f, 0.03f);
  EXPECT_TRUE(f.button->IsInCooldown());
  f.game->RunSeconds(1.1);
  EXPECT_FALSE(f.button->IsInCooldown());
  EXPECT_FLOAT_EQ(f.button->CooldownFill(), 0.0f);
}

// Two unlocked power-ups ask at the same start, so their introductions have to be shown one after
// the other.
TEST(PowerUpButton, TheIntroductionIsAskedForOncePerNameAndItsKeySetAtTheRequest) {
  HarnessOptions o;
  o.levels = std::vector{H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0})}),
                         H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  o.prefs = {{"level_", 12}};
  o.powerUpIntros = true;
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  // ExtraMoves (6) and Hint (12) are unlocked; each asks once.
  ASSERT_TRUE(game.RunUntil(
      [] {
        return game::PowerUpIntroScreen::Instance() &&
               game::PowerUpIntroScreen::Instance()->IsOpen();
      },
      600));
  // The first introduction is still open here and both keys are already 1, so a key is set by the
  // request and not by the closing.
  EXPECT_EQ(game.Store().GetInt("powerup_ExtraMoves_click"), 1);
  EXPECT_EQ(game.Store().GetInt("powerup_Hint_click"), 1);
  EXPECT_EQ(game.Store().GetInt("powerup_Vacuum_click"), 0);
  EXPECT_EQ(game.State(), GameState::Paused);
  int closed = 0;
  // Each pass gives the next introduction half a second to open; the game returns to play only
  // after the last is closed.
  while (game.State() != GameState::Playing && closed < 5) {
    game.RunSeconds(0.5);
    if (game::PowerUpIntroScreen::Instance()->IsOpen()) {
      game::PowerUpIntroScreen::Instance()->OnCloseButton();
      ++closed;
    }
  }
  EXPECT_EQ(closed, 2);
  // The store outlives the restart, so the keys set before it keep the introductions away.
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  game.RunSeconds(0.5);
  EXPECT_FALSE(game::PowerUpIntroScreen::Instance()->IsOpen());
}

// The reward names the asset, "Hint", while the charges are under "powerup_Hint". The fresh
// store's one charge plus 2 makes 3.
TEST(PowerUpButton, APowerUpRewardAddsChargesToTheAssetItNames) {
  Fixture f;
  game::PowerUpRewardData reward;
  reward.count = 2;
  reward.powerUp = "Hint";
  reward.GrantReward(game::ResourceItemType::PowerUp, "test");
  EXPECT_EQ(f.game->Store().GetInt("powerup_Hint"), 3);
}

}  // namespace
}  // namespace gametest
