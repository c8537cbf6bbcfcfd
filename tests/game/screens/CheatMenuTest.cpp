// The hidden cheat menu: opened by five quick taps on the settings title, its
// fields, the outline switch and Reset.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/leagues/LeagueCheats.h"
#include "game/screens/CheatMenu.h"
#include "game/screens/SettingsUI.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::CheatMenu;

class CheatMenuTest : public ::testing::Test {
 protected:
  // Leaves the settings panel open, with 0.4 seconds for it to come up so that its title can be
  // tapped. Values for the store have to be passed in here, because the game reads them while
  // booting.
  void Boot(std::map<std::string, int> prefs = {}) {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    options.prefs = std::move(prefs);
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    // This search skips inactive objects, so the menu's component has to sit on an active one even
    // while the menu is closed.
    menu_ = engine::FindObjectOfType<CheatMenu>();
    ASSERT_NE(menu_, nullptr);
    game::SettingsUI::Instance()->Open();
    game_->RunSeconds(0.4);
  }
  // Sends a real tap to the middle of the title, which also proves that the title is wired to the
  // menu. Open() below takes the short way and calls the handler itself.
  void TapTitle() {
    game_->TapScreen(FindButton("SettingsTitle")->rectTransform()->screenRect().center());
  }
  void Open() {
    // No time passes between the five calls, so the limit between taps cannot get in the way.
    for (int i = 0; i < 5; ++i) menu_->OnToggleButton();
    ASSERT_TRUE(menu_->IsOpen());
  }
  engine::ui::InputField* Field(const char* name) {
    return engine::FindGameObject(name)->GetComponent<engine::ui::InputField>();
  }

  std::optional<GameHarness> game_;
  CheatMenu* menu_ = nullptr;
};

TEST_F(CheatMenuTest, FiveTapsOnTheTitleEachWithinThreeSecondsOpenIt) {
  Boot();
  EXPECT_FALSE(menu_->IsOpen());
  for (int i = 0; i < 5; ++i) {
    TapTitle();
    // The four pauses add up to 8 seconds, far over 3, so the limit must hold between two taps and
    // not for the whole series.
    if (i < 4) game_->RunSeconds(2.0);
  }
  EXPECT_TRUE(menu_->IsOpen());
}

TEST_F(CheatMenuTest, APauseOfMoreThanThreeSecondsStartsTheCountAgain) {
  Boot();
  for (int i = 0; i < 4; ++i) TapTitle();
  game_->RunSeconds(3.1);
  // The first of the earlier taps can log the same line, so the log is emptied to make sure that
  // the message found below comes from the last tap.
  game_->Logs().Clear();
  TapTitle();
  EXPECT_FALSE(menu_->IsOpen());
  // The tap after the pause counts as the first of a new five, which leaves 5 - 1 = 4.
  EXPECT_TRUE(game_->Logs().Contains("4 clicks away from cheat menu"));
}

TEST_F(CheatMenuTest, TheCoinFieldSavesOnlyAWholeNumber) {
  Boot();
  Open();
  engine::ui::InputField* coins = Field("CheatCoinField");
  EXPECT_EQ(coins->text(), "200");
  // A text that merely begins with digits must be refused as a whole and not read as 12.
  coins->SetText("12a");
  menu_->OnSaveButton();
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 200);
  coins->SetText("1234");
  menu_->OnSaveButton();
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 1234);
}

struct LevelCase {
  const char* text;
  bool saved;
};

class CheatLevelField : public CheatMenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CheatLevelField, TakesOnlyAWholeNumberOfOneOrMore) {
  // The stored index runs one behind the level, so level 7 goes with index 6.
  Boot({{"level_", 7}, {"levelIdx_", 6}});
  Open();
  Field("CheatLevelField")->SetText(GetParam().text);
  menu_->OnSaveButton();
  // std::stoi runs only for the rows that are saved. It would throw on the empty text.
  const int expected = GetParam().saved ? std::stoi(GetParam().text) : 7;
  EXPECT_EQ(game::GameManager::PlayerLevel(), expected);
  // The fallback of -9 tells a missing key apart from any index the menu could write. Had the text
  // "0" been accepted, the index would have become -1.
  EXPECT_EQ(game_->Store().GetInt("levelIdx_", -9), expected - 1) << "never -1";
}

INSTANTIATE_TEST_SUITE_P(Table, CheatLevelField,
                         ::testing::Values(LevelCase{"15", true}, LevelCase{"1", true},
                                           LevelCase{"0", false}, LevelCase{"-3", false},
                                           LevelCase{"12a", false}, LevelCase{"", false}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           // gtest allows no signs such as a minus in a test name, so each becomes
                           // an underscore: "-3" gives Text__3 and the empty text gives
                           // Text_empty. The cast to unsigned char is needed because std::isalnum
                           // is undefined for negative values.
                           std::string n = p.param.text;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return "Text_" + n + (n.empty() ? "empty" : "");
                         });

TEST_F(CheatMenuTest, AStoredOutlineOffStartsTheSwitchOffAndTheMaterialsAtZero) {
  Boot({{"worm_outline", 0}});
  auto material = std::make_shared<engine::Material>();
  // A start value of 5 differs from both the off value 0 and the on value 2, so each check below
  // proves that the switch wrote to the material.
  material->SetFloat("_Outline", 5.0f);
  auto* outline = engine::FindObjectOfType<game::CheatMenuWormOutlineToggle>(true);
  // The material has to be in the list before the menu opens, since the stored setting is expected
  // on it right afterwards.
  outline->materials = {material};
  Open();
  EXPECT_FALSE(outline->toggle->isOn());
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.0f);
  outline->toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 2.0f);
  EXPECT_EQ(game_->Store().GetInt("worm_outline", -1), 1);
}

TEST_F(CheatMenuTest, TheLeagueSwitchesShowAndStoreTheirFlags) {
  using Flag = game::LeagueCheatToggle::Flag;
  Boot({{game::LeagueCheatToggle::PROMOTION_KEY, 1}});
  Open();
  std::map<Flag, game::LeagueCheatToggle*> cheats;
  // The toggles are sorted by their flag, so the test does not depend on the order in which the
  // search returns them. The size check then rules out a missing flag, for which the lookups below
  // would insert a null pointer.
  for (auto* c : engine::FindObjectsOfType<game::LeagueCheatToggle>(true)) cheats[c->flag] = c;
  ASSERT_EQ(cheats.size(), 2u);
  EXPECT_FALSE(cheats[Flag::Ending]->toggle->isOn());
  EXPECT_TRUE(cheats[Flag::Promotion]->toggle->isOn());
  cheats[Flag::Ending]->toggle->SetIsOn(true);
  EXPECT_EQ(game_->Store().GetInt(game::LeagueCheatToggle::ENDING_KEY, 0), 1);
}

// Reset clears what is stored but not what the running managers hold. The menu stays open and its
// fields go on showing 777 coins and level 4, although both keys are gone from the store.
TEST_F(CheatMenuTest, ResetDeletesTheStoreAndShowsTheValuesStillHeld) {
  Boot({{"level_", 4}});
  game::CoinManager::Instance()->SetCoinCount(777);
  Open();
  menu_->OnResetButton();
  EXPECT_FALSE(game_->Store().HasKey("level_"));
  EXPECT_FALSE(game_->Store().HasKey("coins_"));
  EXPECT_TRUE(menu_->IsOpen());
  EXPECT_EQ(Field("CheatCoinField")->text(), "777");
  EXPECT_EQ(Field("CheatLevelField")->text(), "4");
}

}  // namespace
}  // namespace gametest
