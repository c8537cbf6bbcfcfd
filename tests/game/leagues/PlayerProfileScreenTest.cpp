/*
 * Drives the player profile pop-up: which avatars a player level opens, and how a typed name is
 * cleaned, stored and shown. The fixture builds the screen and runs one frame, after which the
 * tests call its handlers directly instead of sending input. Results are read from the profile
 * data, the key store and the texts on screen, and the name test ends by following the name into a
 * league board.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameManager.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/PlayerProfileScreen.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

class ProfileTest : public LeagueTest {
 protected:
  game::PlayerProfileScreen* Build() {
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas("Canvas");
    screen =
        game::PlayerProfileScreen::Build(engine::ui::RectTransform::Of(*canvas), assets.profiles);
    Frames(1);  // Start
    return screen;
  }
  // Finds a cell by the level its avatar asks for, not by index; the first match wins, and null
  // means no avatar has that level.
  game::ProfileAvatarItem* CellOf(int unlockLevel) {
    for (auto& c : screen->AvatarItems())
      if (assets.profiles->GetAvatar(c->AvatarID()).unlockLevel == unlockLevel) return c.get();
    return nullptr;
  }
  game::PlayerProfileScreen* screen = nullptr;
};

TEST_F(ProfileTest, AvatarsUnlockByLevelWhenThePopUpOpens) {
  game::GameManager::SetPlayerLevel(7);
  Build();
  ASSERT_EQ(screen->AvatarItems().size(), assets.profiles->avatars.size());
  for (size_t i = 1; i < screen->AvatarItems().size(); ++i)
    EXPECT_LE(assets.profiles->GetAvatar(screen->AvatarItems()[i - 1]->AvatarID()).unlockLevel,
              assets.profiles->GetAvatar(screen->AvatarItems()[i]->AvatarID()).unlockLevel);
  game::ProfileAvatarItem* eight = CellOf(8);
  ASSERT_NE(eight, nullptr);
  EXPECT_TRUE(eight->IsLocked());
  EXPECT_EQ(eight->unlockLevelText->text(), "Reach Level 8");
  EXPECT_FALSE(CellOf(5)->IsLocked());
  eight->OnClick();  // a locked cell does not react
  EXPECT_EQ(game::PlayerData::Profile().AvatarID(), 0);

  game::GameManager::SetPlayerLevel(8);
  // The level rose after the cells were built at level 7, so opening the pop-up has to bring their
  // locks up to date.
  screen->OnProfileButton();
  screen->OnProfileButton();  // opening twice opens once
  EXPECT_TRUE(screen->IsMainPanelShown());
  EXPECT_FALSE(eight->IsLocked());
  eight->OnClick();
  EXPECT_EQ(game::PlayerData::Profile().AvatarID(), eight->AvatarID());
  EXPECT_EQ(store.GetInt(game::PlayerData::PROFILE_AVATAR_ID_KEY), eight->AvatarID());
  screen->OnCloseButton();
  Seconds(0.3);
  EXPECT_FALSE(screen->IsMainPanelShown());
}

TEST_F(ProfileTest, TypedNamesAreCleanedStoredAndShownOnTheCard) {
  Build();
  struct Case {
    // Forty letters come back as the first 16, control characters vanish without leaving a space,
    // and markup is kept as typed.
    std::string typed, stored;
  } cases[] = {
      {"<b>Bold</b>", "<b>Bold</b>"},
      {std::string(40, 'w'), std::string(16, 'w')},
      {"Tab\tNew\nLine\x01", "TabNewLine"},
      {"", ""},
  };
  for (const Case& c : cases) {
    screen->UpdatePlayerName(c.typed);
    EXPECT_EQ(game::PlayerData::Profile().Name(), c.stored);
    EXPECT_EQ(store.GetString(game::PlayerData::PROFILE_NAME_KEY), c.stored);
    EXPECT_EQ(screen->profileButtonText->text(), c.stored);
  }
  // The league card shows the chosen name as plain text.
  screen->UpdatePlayerName("<color=red>Zed</color>");
  Start();
  engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas("Board");
  game::Leaderboard* board = game::Leaderboard::Build(engine::ui::RectTransform::Of(*canvas));
  board->LoadLeague();
  // The 16-character limit cuts inside the closing tag: 11 for the opening tag, 3 for Zed, 2 for
  // the rest.
  EXPECT_EQ(board->playerCard->user_name_text->text(), "<color=red>Zed</");
  EXPECT_FALSE(board->playerCard->user_name_text->supportRichText());
}

}  // namespace
}  // namespace leaguetest
