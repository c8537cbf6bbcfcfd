// The settings panel and the game's sounds, in the booted game: the switches,
// the leave button and what leaving costs, and which triggers make a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/screens/ResultScreenUtils.h"
#include "game/screens/SettingsUI.h"
#include "game/screens/SoundManager.h"
#include "game/ui/SettingToggle.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::GameState;
using game::SettingsUI;
using game::SoundManager;

// Tests boot the game themselves because the player's level and stored settings differ between
// them. Nothing that reaches the game may be used before Boot.
class SettingsPanelTest : public ::testing::Test {
 protected:
  void Boot(int playerLevel, std::map<std::string, int> prefs = {}) {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    // Written into the test's own settings last, so the playerLevel argument wins over a "level_"
    // entry among them.
    prefs["level_"] = playerLevel;
    options.prefs = prefs;
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
  }
  GameHarness& game() { return *game_; }
  SettingsUI& settings() { return *SettingsUI::Instance(); }
  // False also when the button cannot be found, so a caller expecting it to be shown fails without
  // a null access.
  bool LeaveShown() {
    engine::GameObject* b = engine::FindGameObject("SettingsLeaveButton");
    return b && b->activeSelf();
  }

  // A switch takes the tap where it shows on screen.
  bool TapToggle(const char* name) {
    // Time runs first, so that a panel or switch set moving by the tap before has moved on when
    // its place is read.
    game().RunSeconds(0.35);
    engine::GameObject* object = engine::FindGameObject(name);
    auto* toggle = object ? object->GetComponent<game::SettingToggle>() : nullptr;
    // A missing or hidden switch counts as a failed tap.
    if (!toggle || !object->activeInHierarchy()) return false;
    const bool before = toggle->IsOn();
    game().TapScreen(toggle->rectTransform()->screenRect().center());
    // True only when the tap really flipped the switch, so something lying over it and taking the
    // tap is noticed.
    return toggle->IsOn() != before;
  }

  std::optional<GameHarness> game_;
};

struct LeaveButtonCase {
  const char* name;
  int playerLevel;
  GameState state;
  bool shown;
};

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LeaveButton : public SettingsPanelTest,
                    public ::testing::WithParamInterface<LeaveButtonCase> {};

TEST_P(LeaveButton, ShowsFromLevel11DuringPlayAndOnTheFailScreen) {
  const LeaveButtonCase& c = GetParam();
  Boot(c.playerLevel);
  // The state is changed before the panel opens, so the button is judged for that state.
  game::GameManager::ChangeState(c.state);
  settings().Open();
  EXPECT_EQ(LeaveShown(), c.shown);
}

// Levels 10 and 11 lie on either side of the limit; the rows at 11 then vary only the state.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaveButton,
    ::testing::Values(LeaveButtonCase{"Level10Playing", 10, GameState::Playing, false},
                      LeaveButtonCase{"Level11Playing", 11, GameState::Playing, true},
                      LeaveButtonCase{"Level11Failed", 11, GameState::LevelFailed, true},
                      LeaveButtonCase{"Level11Home", 11, GameState::HomeScreen, false},
                      LeaveButtonCase{"Level11Completed", 11, GameState::LevelCompleted, false}),
    [](const ::testing::TestParamInfo<LeaveButtonCase>& p) { return p.param.name; });

class LeavingALevel : public SettingsPanelTest, public ::testing::WithParamInterface<bool> {};

// Through the player's taps: the gear, the leave button, the confirmation
// (tapped twice in a row when the parameter says so).
TEST_P(LeavingALevel, CostsOneLifeAndOneReportAndGoesHomeHalfASecondLater) {
  const bool doubleTap = GetParam();
  Boot(12);
  int reports = 0;
  // Replaces the game's report of a life lost by leaving with a counter, to catch a second report
  // as well as a missing one.
  game::ResultScreenSeams::Get().notifyLoseLifeLeave = [&](bool leave) {
    EXPECT_TRUE(leave);
    ++reports;
  };
  ASSERT_TRUE(TapButton(game(), "GameplaySettingsButton"));
  ASSERT_TRUE(TapButton(game(), "SettingsLeaveButton"));
  ASSERT_TRUE(TapButton(game(), "LeaveConfirmButton"));
  // A second press before the confirmation has gone reaches its handler.
  if (doubleTap) settings().OnLeaveButton();
  // Cleared so that the first entry seen later is the first change of state after the
  // confirmation.
  game().ClearStateTrace();
  // The life goes at once, 5 to 4, while the way home is still to come.
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 4);
  EXPECT_EQ(reports, 1);

  // 0.45 and then 0.1 seconds put the checks on either side of the half second.
  game().RunSeconds(0.45);
  EXPECT_EQ(game().State(), GameState::Playing) << "not before half a second";
  game().RunSeconds(0.1);
  ASSERT_FALSE(game().StateTrace().empty());
  // The first change is checked rather than the current state, since more may follow within the
  // same stretch of time.
  EXPECT_EQ(game().StateTrace().front(), GameState::HomeScreen);
  // Runs on past the leave, so a second charge that came late would show up here.
  game().RunSeconds(1.0);
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 4) << "one life, even on a double tap";
  EXPECT_EQ(reports, 1);
  // The counter is a local variable that the replacement refers to, so the seam is put back before
  // it goes out of scope.
  game::ResultScreenSeams::Reset();
}

INSTANTIATE_TEST_SUITE_P(Taps, LeavingALevel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "DoubleTap" : "OneTap";
                         });

// Opens the confirmation, closes it and then calls its handler all the same. The second that
// follows is longer than the delay before going home, so a leave still pending would be seen.
TEST_F(SettingsPanelTest, StayingKeepsTheLifeAndAConfirmationLeftOpenActsOnce) {
  Boot(12);
  settings().Open();
  settings().OnHomeButton();
  settings().OnLeavePopUpClose();
  settings().OnLeaveButton();  // a late tap on the closing confirmation
  game().RunSeconds(1.0);
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 5);
  EXPECT_EQ(game().State(), GameState::Playing);
}

// What sets a sound off. The switch in the test turns each value into an event on the hub, a
// played level or a change of coins.
enum class Trigger { Tap, Bump, Won, CoinGain, CoinSpend };

struct SoundCase {
  const char* name;
  bool rankVariant;
  // Stored as it stands under "sound_on", where 1 is on and 0 is off.
  int soundOn;
  Trigger trigger;
  const char* played;  // null: silent
};

class Sounds : public SettingsPanelTest, public ::testing::WithParamInterface<SoundCase> {};

// Silence is checked as a count that does not move, a sound as a count that grows together with
// the name of the last one.
TEST_P(Sounds, PlayForTheirTriggersOnlyWithSoundOnInTheRankVariant) {
  const SoundCase& c = GetParam();
  Boot(3, {{"sound_on", c.soundOn}});
  // The variant is taken away after the boot, so the sounds must look at the test's value when
  // triggered, not only at start.
  if (!c.rankVariant)
    game::ABTestManager::RankTest.SetValue(game::ABTestManager::RankTest.DefaultValue);
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  // Counted from here, so sounds made on the way into play do not matter.
  const int before = sounds->PlayedCount();
  game::EventHub* hub = game::EventHub::Instance();
  game::Level* level = game().CurrentLevel();
  switch (c.trigger) {
    case Trigger::Tap:
      hub->OnWormClicked.InvokeEvent(level->GetWormAt(0));
      break;
    case Trigger::Bump:
      hub->OnWormBumped.InvokeEvent(level->GetWormAt(0));
      break;
    case Trigger::Won:
      // Winning involves playing the whole level, which can make other sounds first; hence the
      // check for more than before and for the last name.
      ASSERT_TRUE(game().PlayCurrentLevel());
      break;
    case Trigger::CoinGain:
      game::CoinManager::Instance()->AddCoin(5, game::ResourceItemType::LevelComplete, "test");
      break;
    case Trigger::CoinSpend:
      game::CoinManager::Instance()->RemoveCoin(10);
      break;
  }
  if (!c.played) {
    EXPECT_EQ(sounds->PlayedCount(), before);
    return;
  }
  EXPECT_GT(sounds->PlayedCount(), before);
  EXPECT_EQ(sounds->LastPlayedSound(), c.played);
  // A live voice shows that the sound reached the audio source and was not merely counted.
  EXPECT_GT(sounds->audioSource->voiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sounds,
    ::testing::Values(SoundCase{"Tap", true, 1, Trigger::Tap, "release"},
                      SoundCase{"Bump", true, 1, Trigger::Bump, "bump"},
                      SoundCase{"Won", true, 1, Trigger::Won, "level_completed"},
                      SoundCase{"CoinGain", true, 1, Trigger::CoinGain, "coin"},
                      SoundCase{"CoinSpendIsSilent", true, 1, Trigger::CoinSpend, nullptr},
                      SoundCase{"SoundOff", true, 0, Trigger::Tap, nullptr},
                      SoundCase{"RankControlGroup", false, 1, Trigger::Tap, nullptr}),
    [](const ::testing::TestParamInfo<SoundCase>& p) { return p.param.name; });

// Breaks two recipes in different ways, one with an unknown wave and one with its file gone. Each
// must cost only its own sound and still let the game start.
TEST(SoundRecipes, ABrokenRecipeIsLoggedWithItsFileAndFieldAndOnlyThatSoundIsSilent) {
  HarnessOptions options;
  options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
  // The files are changed through the options because the recipes are read while the game boots.
  options.editAssets = [](const std::filesystem::path& assets) {
    testsupport::WriteFile(assets / "audio" / "bump.json",
                           R"({"name": "bump", "notes": [{"wave": "saw"}]})");
    std::filesystem::remove(assets / "audio" / "coin.json");
  };
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // The message has to lead to the exact spot: the file, then the path to the field within it.
  EXPECT_TRUE(game.Logs().Contains("bump.json: field 'notes[0]/wave'", engine::LogLevel::Error));
  EXPECT_TRUE(game.Logs().Contains("coin.json", engine::LogLevel::Error));
  SoundManager* sounds = SoundManager::Instance();
  EXPECT_EQ(sounds->wormBumpSound, nullptr);
  EXPECT_EQ(sounds->coinBlastSound, nullptr);
  game::EventHub::Instance()->OnWormBumped.InvokeEvent(game.CurrentLevel()->GetWormAt(0));
  // Compared with 0, so nothing may have sounded since the boot either.
  EXPECT_EQ(sounds->PlayedCount(), 0) << "silent";
  game::EventHub::Instance()->OnWormClicked.InvokeEvent(game.CurrentLevel()->GetWormAt(0));
  EXPECT_EQ(sounds->LastPlayedSound(), "release") << "the others play";
}

// Flips each switch by tapping it, checks the effect at once, then restarts and checks that the
// stored values rule both the audio and the panel.
TEST_F(SettingsPanelTest, SwitchesSetSoundMusicAndVibrationAndKeepThemAcrossARestart) {
  Boot(3);
  engine::AudioSystem* audio = game().Engine().GetModule<engine::AudioSystem>();
  // This pointer and the audio module belong to the running game; after the restart both are
  // looked up afresh.
  engine::AudioSource* music = SoundManager::Instance()->backgroundMusicSource.get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip(), nullptr) << "the tune is made from its recipe";
  EXPECT_TRUE(music->isPlaying()) << "music_on defaults to on";
  EXPECT_TRUE(music->loop());

  ASSERT_TRUE(TapButton(game(), "GameplaySettingsButton"));
  ASSERT_TRUE(TapToggle("MusicToggle"));
  EXPECT_FALSE(SoundManager::IsMusicOn());
  // Paused, not stopped, so the tune is still there to go on when the switch is turned back.
  EXPECT_TRUE(music->isPaused());
  ASSERT_TRUE(TapToggle("MusicToggle"));
  EXPECT_TRUE(music->isPlaying()) << "switching music back on plays it";

  ASSERT_TRUE(TapToggle("SoundToggle"));
  EXPECT_FALSE(SoundManager::IsSoundOn());
  // The sound switch works on the master volume, so the music falls silent although its own switch
  // is on.
  EXPECT_EQ(audio->masterVolume(), 0.0f) << "sound off silences the tune too";
  ASSERT_TRUE(TapToggle("VibrationToggle"));
  EXPECT_FALSE(game::GameManager::IsVibrationOn());
  // Music was switched back on above; turning it off again means all three settings are off at the
  // restart.
  ASSERT_TRUE(TapToggle("MusicToggle"));

  game().Restart();
  ASSERT_TRUE(game().RunUntilPlaying());
  EXPECT_FALSE(SoundManager::IsSoundOn());
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_FALSE(game::GameManager::IsVibrationOn());
  EXPECT_EQ(game().Engine().GetModule<engine::AudioSystem>()->masterVolume(), 0.0f);
  EXPECT_FALSE(SoundManager::Instance()->backgroundMusicSource->isPlaying());
  // Opening the panel must show the stored values, not the look the switches are built with.
  settings().Open();
  game().RunSeconds(0.5);
  for (const char* name : {"SoundToggle", "MusicToggle", "VibrationToggle"})
    EXPECT_FALSE(engine::FindGameObject(name)->GetComponent<game::SettingToggle>()->IsOn()) << name;
}

// A click moves the handle over time and reports; SetValue places it at once and reports nothing.
TEST_F(SettingsPanelTest, AToggleSlidesOnAClickAndJumpsOnSetValue) {
  Boot(3);
  settings().Open();
  game().RunSeconds(0.5);
  game::SettingToggle* toggle =
      engine::FindGameObject("VibrationToggle")->GetComponent<game::SettingToggle>();
  engine::ui::RectTransform* handle = toggle->handleTf.get();
  // The handle travels the width of its parent: x = 0 is off and x = width is on.
  const float end =
      engine::ui::RectTransform::Of(*handle->gameObject().transform().parent())->rect().width;
  // With no width, on and off would be the same place and the checks below would prove nothing.
  ASSERT_GT(end, 0.0f);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, end);
  int reported = 0;
  toggle->onValueChanged.AddListener([&](bool on) {
    EXPECT_FALSE(on);
    ++reported;
  });
  toggle->Click();
  // Partway through the slide and before its middle, so the handle is between its ends and the
  // switch still looks on.
  game().RunSeconds(0.2);
  EXPECT_GT(handle->anchoredPosition().x, 0.0f) << "still sliding";
  EXPECT_LT(handle->anchoredPosition().x, end);
  EXPECT_TRUE(toggle->activeRect->activeSelf()) << "the look changes half-way";
  // 0.6 seconds after the click the slide is over and the look has changed.
  game().RunSeconds(0.4);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, 0.0f);
  EXPECT_FALSE(toggle->activeRect->activeSelf());
  EXPECT_TRUE(toggle->inActiveRect->activeSelf());
  EXPECT_EQ(reported, 1);

  // No game time runs before the next check, so the handle has to be at its end already.
  toggle->SetValue(true);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, end) << "at once";
  EXPECT_EQ(reported, 1) << "SetValue does not report";
}

}  // namespace
}  // namespace gametest
