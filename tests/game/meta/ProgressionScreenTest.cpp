// The coin bar of the level-complete screen: where each level moves it, what each slot pays,
// and the shared counter that makes every slot pay one more.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/meta/ProgressionScreen.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using game::ProgressionScreen;

// Payments and the stored position are checked over simulated time, with the player level set by
// hand.
class CoinBarTest : public metatest::MetaTest {
 protected:
  ProgressionScreen* Bar() {
    auto* parent = engine::ui::RectTransform::Of(*engine::ui::UIFactory::CreateUIObject("Panel"));
    return ProgressionScreen::Create(parent, 5, 600.0f);
  }
  // One completed level: the player level is already raised for it.
  std::vector<int> Fill(ProgressionScreen* bar, int playerLevel) {
    game::GameManager::SetPlayerLevel(playerLevel);
    // Payments accumulate over the bar's life, so only those added after this point are returned.
    const size_t before = bar->Payments().size();
    bar->Activate();
    // Payments come while the bar moves, so the clock has to run until the fill has ended.
    Seconds(6.0);
    return {bar->Payments().begin() + static_cast<std::ptrdiff_t>(before), bar->Payments().end()};
  }
  int Counter() { return store.GetInt(ProgressionScreen::PREF_KEY_REWARDED_COUNT); }
};

// The index counts from zero, so index 2 is slot 3 and stays at 003, while index 3 is slot 4 and
// moves on to 006.
TEST(ProgressionScreenTest, TheResourceIdRoundsTheSlotNumberUpToAMultipleOfThree) {
  const std::pair<int, const char*> cases[] = {{0, "progression_003"}, {2, "progression_003"},
                                               {3, "progression_006"}, {5, "progression_006"},
                                               {6, "progression_009"}, {8, "progression_009"}};
  for (auto [idx, id] : cases) EXPECT_EQ(ProgressionScreen::GetResourceID(idx), id) << idx;
}

// Levels 2 to 11 are steps 1 to 10, and level 12 is step 1 again. The target is known as soon as
// Activate returns, so no time needs to pass here.
TEST_F(CoinBarTest, EachLevelMovesTheBarHalfASlotAndTheLastSlotStartsItAgain) {
  ProgressionScreen* bar = Bar();
  const float h = 1.0f / 12.0f;  // half of the slot spacing with 5 slots
  for (int level = 2; level <= 13; ++level) {
    SCOPED_TRACE(level);
    game::GameManager::SetPlayerLevel(level);
    bar->Activate();
    const int step = (level - 1) % 10 == 0 ? 10 : (level - 1) % 10;
    const float saved = store.GetFloat(ProgressionScreen::PREF_KEY_PROGRESS);
    // Even steps end exactly on a slot. Odd steps stop between two slots and may go up to 0.3 of a
    // step further, so only a range can be checked.
    if (step % 2 == 0) {
      EXPECT_FLOAT_EQ(bar->TargetProgress(), step * h);
    } else {
      EXPECT_GE(bar->TargetProgress(), step * h);
      EXPECT_LE(bar->TargetProgress(), step * h + 0.3f * h);
    }
    // On the last step the bar still fills to 10/12, but 0 is saved, so the next level begins from
    // empty.
    EXPECT_FLOAT_EQ(saved, step == 10 ? 0.0f : bar->TargetProgress());
  }
}

// The counter rises with every paid slot, giving 20, 21 and 22. With the counter at 4, the last
// slot pays (20 + 4) × 3 = 72 and still adds only one to it.
TEST_F(CoinBarTest, SlotsPayTwentyPlusTheCounterAndTheLastThreeTimesThat) {
  ProgressionScreen* bar = Bar();
  // Level 2 is step 1, halfway to the first slot, so nothing is paid.
  EXPECT_EQ(Fill(bar, 2), std::vector<int>{});
  EXPECT_EQ(Fill(bar, 3), std::vector<int>{20});
  EXPECT_EQ(Fill(bar, 5), std::vector<int>{21});
  EXPECT_EQ(Fill(bar, 7), std::vector<int>{22});
  EXPECT_EQ(Counter(), 3);
  store.SetInt(ProgressionScreen::PREF_KEY_REWARDED_COUNT, 4);
  store.SetFloat(ProgressionScreen::PREF_KEY_PROGRESS, 9.0f / 12.0f);
  // The bar keeps its own position, so it has to be initialised again to take up the value just
  // stored.
  bar->Initialize();
  EXPECT_EQ(Fill(bar, 11), std::vector<int>{72});
  EXPECT_EQ(Counter(), 5);
  EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
  EXPECT_FLOAT_EQ(store.GetFloat(ProgressionScreen::PREF_KEY_PROGRESS), 0.0f);
}

// Level 7 is step 6, at 6/12. The slots at 2/12, 4/12 and 6/12 are all reached in one move, and
// each payment must see the counter already raised by the one before.
TEST_F(CoinBarTest, OneFillPaysEverySlotItCrossesInOrder) {
  // From empty to level 7's place (half the bar): three slots, each paid and counted.
  ProgressionScreen* bar = Bar();
  EXPECT_EQ(Fill(bar, 7), (std::vector<int>{20, 21, 22}));
  EXPECT_EQ(Counter(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bar->coins[static_cast<size_t>(i)]->IsActivated) << i;
  EXPECT_FALSE(bar->coins[3]->IsActivated);
}

// NaN needs its own case because it fails every ordered comparison, so a test for below 0 or above
// 1 would let it through.
TEST_F(CoinBarTest, ADamagedSavedPositionReadsAsAnEmptyBar) {
  for (float bad : {-0.5f, 1.5f, std::nanf("")}) {
    store.SetFloat(ProgressionScreen::PREF_KEY_PROGRESS, bad);
    EXPECT_FLOAT_EQ(ProgressionScreen::SavedProgress(), 0.0f) << bad;
  }
  // A value stored under the key with the wrong type must also read as empty.
  store.SetString(ProgressionScreen::PREF_KEY_PROGRESS, "half");
  EXPECT_FLOAT_EQ(ProgressionScreen::SavedProgress(), 0.0f);
}

}  // namespace
