/*
 * Checks the league board against the list it draws: where it scrolls, how the time left reads,
 * how a climb moves cards and how names show. Tests that need a board call Start() first, then
 * Board(), which builds it on first use. PlacePlayer rearranges the list, LoadLeague brings the
 * board up to date with the list and the clock, and MovePlayer plays out a rank change made since
 * that load.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/leagues/Leaderboard.h"
#include "tests/game/leagues/LeagueFixture.h"

namespace leaguetest {
namespace {

using game::Leaderboard;

class LeaderboardTest : public LeagueTest {
 protected:
  Leaderboard* Board() {
    if (!board) {
      engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas("Canvas");
      board = Leaderboard::Build(engine::ui::RectTransform::Of(*canvas));
    }
    return board;
  }
  // The player at `place` with `trophies`, everyone else ordered around it.
  void PlacePlayer(int place, int trophies) {
    auto& l = manager->leagueData.leaderboard;
    auto it = std::find_if(l.begin(), l.end(), [](auto& u) { return u.userID == -1; });
    game::LeagueUser p = *it;
    l.erase(it);
    // The others get 400, 398, 396 and so on by index, so for a player at place 4 only 393 fits
    // between 394 above and 392 below.
    for (size_t i = 0; i < l.size(); ++i) l[i].TrophyCount = static_cast<int>(400 - 2 * i);
    p.TrophyCount = trophies;
    // Places count from 0, and `place` may be at most the number of other users, which puts the
    // player last.
    l.insert(l.begin() + place, p);
  }
  float H() { return Board()->cardHeight; }

  Leaderboard* board = nullptr;
};

TEST_F(LeaderboardTest, ScrollsSoThePlayerShowsThreeRowsDown) {
  Start();
  struct Case {
    int place;
    // Scroll offset in card heights: the place less 6, never below 0, so 10 gives 4, 199 gives 193
    // and 3 stays at 0.
    float rows;
  } cases[] = {{0, 0}, {3, 0}, {10, 4}, {199, 193}};
  for (const Case& c : cases) {
    PlacePlayer(c.place, 0);
    Board()->LoadLeague();
    EXPECT_FLOAT_EQ(board->ScrollPosition(), c.rows * H()) << c.place;
    EXPECT_EQ(board->PlayerRank(), c.place);
    // The player card covers the player's own row.
    EXPECT_EQ(&board->playerCard->transform().parent()->gameObject(),
              &board->CardOf(-1)->gameObject());
  }
  EXPECT_FLOAT_EQ(board->ScrollViewMax(), 196 * H());
  board->SetScrollPos(1e9f);
  EXPECT_FLOAT_EQ(board->ScrollPosition(), 196 * H());
}

TEST_F(LeaderboardTest, ClimbDurations) {
  struct Case {
    int from, to;
    // The figures fit half a second plus a tenth per place climbed, up to 3 s: 5 places take 1.0,
    // 25 take 3.0, and 30 would take 3.5 but are held at 3.0.
    float seconds;
  } cases[] = {{10, 10, 0.5f}, {10, 5, 1.0f}, {30, 5, 3.0f}, {40, 10, 3.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Leaderboard::ClimbDuration(c.from, c.to), c.seconds) << c.from << "->" << c.to;
}

TEST_F(LeaderboardTest, TimeLeftIsFreshAtEachShowingAndNeverNegative) {
  const auto now = engine::MakeUtc(2026, 3, 2, 9);
  EXPECT_EQ(Leaderboard::TimeLeftText(now + 53h + 59min, now), "2D 5H");
  EXPECT_EQ(Leaderboard::TimeLeftText(now - 5h, now), "0D 0H");
  Start();  // ends 9 March 23:59:59 UTC
  Board()->LoadLeague();
  EXPECT_EQ(board->endDateText->text(), "7D 14H");
  clock.Advance(24h * 3 + 2h);
  // Loading again rewrites the text from the clock: 3 days 2 hours off 7D 14H leaves 4D 12H.
  board->LoadLeague();
  EXPECT_EQ(board->endDateText->text(), "4D 12H");
  clock.Advance(24h * 9);  // past the end while the scene lives
  board->LoadLeague();
  EXPECT_EQ(board->endDateText->text(), "0D 0H");
}

TEST_F(LeaderboardTest, AClimbSlidesCardsToTheirPlacesWithoutNewObjects) {
  Start();
  PlacePlayer(4, 400 - 2 * 3 - 1);  // just below place 3's trophies
  Board()->LoadLeague();
  const int passedUser = manager->Leaderboard()[2].userID;
  game::Card* passed = board->CardOf(passedUser);
  ASSERT_EQ(passed->transform().parent(), &board->topUsersParent->transform());
  // Counted after the load has made the cards, so any object the climb adds shows up as a
  // difference at the end.
  const size_t objects = engine.world().objectCount();

  manager->AddTrophyToPlayer(400);  // to first place
  ASSERT_EQ(manager->GetPlayerRank(), 0);
  auto allMaskable = [&](bool on) {
    for (const auto& g : board->PlayerCardMaskables())
      if (g->maskable() != on) return false;
    // An empty list fails for both values, so these checks can't pass with nothing to look at.
    return !board->PlayerCardMaskables().empty();
  };
  EXPECT_TRUE(allMaskable(true));
  board->MovePlayer();
  EXPECT_TRUE(board->IsClimbing());
  EXPECT_TRUE(allMaskable(false));  // the enlarged card shows whole while it climbs
  Seconds(0.2 + 0.2 + 0.2 + 0.1);
  // The user pushed from place 3 to 4 has gone to the list before sliding.
  EXPECT_EQ(passed->transform().parent(), &board->botUsersParent->transform());
  Seconds(1.5 + 0.3);
  EXPECT_FALSE(board->IsClimbing());
  EXPECT_TRUE(allMaskable(true));
  EXPECT_EQ(board->PlayerRank(), 0);
  EXPECT_EQ(board->playerCard->user_rank_text->text(), "1");
  EXPECT_FLOAT_EQ(board->ScrollPosition(), 0.0f);
  // Now fourth overall, this user has the first row of the lower list, hence an offset of zero
  // rows.
  EXPECT_FLOAT_EQ(passed->RectTransform()->anchoredPosition().y, -H() * 0);
  EXPECT_FLOAT_EQ(board->CardOf(-1)->RectTransform()->anchoredPosition().y, 0.0f);
  EXPECT_EQ(board->CardOf(-1)->transform().parent(), &board->topUsersParent->transform());
  EXPECT_EQ(engine.world().objectCount(), objects);
}

TEST_F(LeaderboardTest, NamesShowAsPlainText) {
  store.SetString(game::PlayerData::PROFILE_NAME_KEY, "<color=red>Evil</color>Name");
  Start();
  Board()->LoadLeague();
  const engine::ui::Text* name = board->playerCard->user_name_text.get();
  EXPECT_FALSE(name->supportRichText());
  // The markup stays as typed, and the name is cut after 16 characters with those of the tag
  // counted in.
  EXPECT_EQ(name->text(), "<color=red>Evil<");
}

}  // namespace
}  // namespace leaguetest
