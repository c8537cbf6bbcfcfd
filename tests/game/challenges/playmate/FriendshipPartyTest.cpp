/*
 * Checks the rules of a friendship party without a screen. A pick assigns five of the six
 * characters to the buttons, with the player at button 0; after that Tick carries released worms
 * to their buttons and lets the friends help each other on a schedule. The tests seed the shared
 * random numbers before the party is made and pass in the time themselves, so a run can be
 * repeated exactly. RunFriends records such a run for the schedule tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlaymateFixture.h"
#include "engine/core/Log.h"
#include "engine/util/Random.h"
#include "game/challenges/playmate/FriendshipParty.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Party = PlaymateFixture;

// Draws one party and returns the character index behind each button, in button order. The seed is
// set first because the draw uses the shared random numbers. Button 0 is named YOU whatever was
// picked; the others carry their character's name.
std::vector<int> DrawParty(const FriendshipCharacters& characters, uint64_t seed, int pick) {
  engine::Random::SeedShared(seed);
  FriendshipParty party(characters);
  EXPECT_TRUE(party.AssignPowerUps(pick, 0.0));
  std::vector<int> out;
  for (const auto& m : party.Party()) out.push_back(m.config);
  EXPECT_EQ(party.Button(0).PlayerName(), "YOU");
  for (size_t b = 1; b < out.size(); ++b)
    EXPECT_EQ(party.Button(static_cast<int>(b)).PlayerName(),
              characters.configs[static_cast<size_t>(out[b])].playerName);
  return out;
}

TEST_F(Party, PickIsTheFirstButtonAndTheFriendsAreDistinctAndSeeded) {
  // Collects the different parties over 5 seeds and 6 picks. If the friends depended on the pick
  // alone there could be no more than 6.
  std::set<std::vector<int>> parties;
  for (uint64_t seed : {1u, 2u, 3u, 77u, 4096u}) {
    for (int pick = 0; pick < 6; ++pick) {
      const auto party = DrawParty(characters, seed, pick);
      ASSERT_EQ(party.size(), 5u);
      EXPECT_EQ(party[0], pick);
      // A set drops repeats, so equal sizes mean that no character appears twice, the player's
      // pick included.
      EXPECT_EQ(std::set<int>(party.begin(), party.end()).size(), party.size()) << seed;
      EXPECT_EQ(DrawParty(characters, seed, pick), party) << "seed " << seed;
      parties.insert(party);
    }
  }
  // The draw depends on the seed, not only on the pick.
  EXPECT_GT(parties.size(), 6u);
}

TEST_F(Party, ColoursFeedOnlyThisRunsCharacters) {
  engine::Random::SeedShared(5);
  FriendshipParty party(characters);
  EXPECT_FALSE(party.IsWormInChallenge("red"));  // no party yet
  ASSERT_TRUE(party.AssignPowerUps(0, 0.0));
  // Six characters and five buttons leave exactly one character out; its colour ends up here and
  // must be refused below.
  std::string missing;
  for (const auto& c : characters.configs) {
    bool inParty = false;
    for (const auto& m : party.Party())
      inParty |= &characters.configs[static_cast<size_t>(m.config)] == &c;
    EXPECT_EQ(party.IsWormInChallenge(c.targetColorName), inParty) << c.targetColorName;
    if (!inParty) missing = c.targetColorName;
  }
  EXPECT_FALSE(party.IsWormInChallenge(""));
  EXPECT_FALSE(party.IsWormInChallenge("cyan"));
  EXPECT_TRUE(party.IsWormInChallenge(characters.configs[0].targetColorName.c_str()));
  EXPECT_FALSE(party.OnWormReleased("worm_" + missing + "_mat"));
  // The player's colour in capitals still feeds button 0, after the wait and the flight.
  const std::string mine = ToLower(characters.configs[0].targetColorName);
  std::string upper = mine;
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Without this the friends could act too, and button 0's count would no longer depend on the
  // worm alone.
  party.Schedule().Stop();
  ASSERT_TRUE(party.OnWormReleased("Worm_" + upper));
  // Fifty frames, about 0.83 seconds, are too few for the wait and the flight; after sixty the
  // worm has been counted.
  for (int i = 0; i < 50; ++i) party.Tick(i * kFrame, kFrame);
  EXPECT_EQ(party.Button(0).CurrentCount(), 0);
  for (int i = 50; i < 60; ++i) party.Tick(i * kFrame, kFrame);
  EXPECT_EQ(party.Button(0).CurrentCount(), 1);
}

TEST_F(Party, PickOutsideTheCharactersAssignsNothing) {
  FriendshipParty party(characters);
  engine::LogCapture log;
  // Valid picks are 0 to 5, so 6 is the first one outside. A refused pick leaves no party and no
  // running schedule.
  EXPECT_FALSE(party.AssignPowerUps(6, 0.0));
  EXPECT_TRUE(
      log.Contains("Selected index 6 is out of range for configs.", engine::LogLevel::Error));
  EXPECT_FALSE(party.HasParty());
  EXPECT_FALSE(party.Schedule().Running());
}

// The friends' actions over a long run on a fixed step; `pausedFrom` stops game time there
// for `pauseFor` seconds.
struct Trace {
  // One action of the schedule. The time is game time, the windows are on the same clock, and
  // targetReady is the target's state before the action. A sender and target of -1 mark an action
  // that was skipped.
  struct Action {
    double time;
    double windowStart, windowEnd;  // absolute
    int sender, target;
    bool targetReady;
    // Compares the times exactly; a replay with the same seed does the same arithmetic, so no
    // tolerance is needed.
    bool operator==(const Action&) const = default;
  };
  std::vector<Action> actions;
  double start = 0;
};

Trace RunFriends(const FriendshipCharacters& characters, uint64_t seed, double pausedFrom = -1,
                 double pauseFor = 0) {
  engine::Random::SeedShared(seed);
  FriendshipParty party(characters);
  Trace trace;
  EXPECT_TRUE(party.AssignPowerUps(static_cast<int>(seed % 6), 0.0));
  double game = 0;
  double real = 0;
  int lastDone = 0;
  while (game < 1000) {
    real += kFrame;
    // The pause is measured in real time, since game time stands still during it and could never
    // reach its end.
    const bool paused = pausedFrom >= 0 && real >= pausedFrom && real < pausedFrom + pauseFor;
    const float dt = paused ? 0.0f : kFrame;
    game += dt;
    // What the schedule sees before it acts this frame.
    const double ws = party.Schedule().StartTime() + party.Schedule().WindowStart();
    const double we = party.Schedule().StartTime() + party.Schedule().WindowEnd();
    std::vector<bool> readyBefore;
    // Also taken before the tick, which may itself change who is ready.
    for (const auto& b : party.Buttons()) readyBefore.push_back(b->IsReady());
    party.Tick(game, dt);
    // A changed count is the sign that an action took place in this tick, even one that found
    // nobody to help.
    if (party.Schedule().ActionsDone() != lastDone) {
      lastDone = party.Schedule().ActionsDone();
      trace.start = party.Schedule().StartTime();
      if (const auto& a = party.LastAction()) {
        trace.actions.push_back(
            {game, ws, we, a->sender, a->target, readyBefore[static_cast<size_t>(a->target)]});
      } else {
        trace.actions.push_back({game, ws, we, -1, -1, false});
      }
    }
  }
  return trace;
}

TEST_F(Party, FriendsActOncePerWindowAtMostSixTimes) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const Trace t = RunFriends(characters, seed);
    ASSERT_FALSE(t.actions.empty()) << seed;
    EXPECT_LE(t.actions.size(), 6u) << seed;
    // The first window opens once the five buttons have slid in.
    EXPECT_NEAR(t.start, 1.5 + 0.8 * 5, kFrame * 1.5) << seed;
    for (const auto& a : t.actions) {
      EXPECT_GE(a.time, a.windowStart - 1e-3) << seed;
      // Actions happen on frames, so one may come up to a frame after its window's end; the 1e-3
      // covers rounding.
      EXPECT_LE(a.time, a.windowEnd + kFrame + 1e-3) << seed;
      if (a.target < 0) continue;  // skipped: nobody could be helped
      ASSERT_GE(a.sender, 1) << "the player never sends, seed " << seed;
      EXPECT_NE(a.sender, a.target) << seed;
      EXPECT_FALSE(a.targetReady) << seed;
    }
    EXPECT_EQ(RunFriends(characters, seed).actions, t.actions) << "replay of seed " << seed;
  }
}

TEST_F(Party, PausedGameTimeDelaysTheFriends) {
  const Trace plain = RunFriends(characters, 9);
  // Pause for 20 real seconds before the first action.
  const Trace paused = RunFriends(characters, 9, 2.0, 20.0);
  ASSERT_EQ(plain.actions.size(), paused.actions.size());
  EXPECT_NEAR(paused.actions[0].time, plain.actions[0].time, 1e-3);
}

TEST(FriendAction, SenderIsAFriendAndTheTargetIsNotReady) {
  engine::Random random(3);
  // The player and one friend ready: the other friend gets help from a friend.
  const std::vector<FriendView> party{
      {"YOU", true, true}, {"Pip", true, true}, {"Mossy", true, false}};
  int helped = 0, skipped = 0;
  for (int i = 0; i < 50; ++i) {
    // A new capture on each round, so the message found belongs to this draw.
    engine::LogCapture log;
    auto a = ChooseFriendAction(party, random);
    if (!a) {
      // Mossy drawn as sender is the only one that could be helped.
      EXPECT_TRUE(log.Contains("no bots to perform an action. skipping."));
      ++skipped;
      continue;
    }
    EXPECT_EQ(a->sender, 1);
    EXPECT_EQ(a->target, 2);
    ++helped;
  }
  EXPECT_GT(helped, 0);
  EXPECT_GT(skipped, 0);
  // The player alone, or everyone ready: nothing happens.
  const std::vector<FriendView> alone{{"YOU", true, false}};
  // The player may be helped but never sends, so a party without friends has no sender.
  EXPECT_FALSE(ChooseFriendAction(alone, random));
  const std::vector<FriendView> allReady{{"YOU", true, true}, {"Pip", true, true}};
  EXPECT_FALSE(ChooseFriendAction(allReady, random));
  // A missing button is skipped with its warning.
  engine::LogCapture log;
  // Index 1 is missing, which leaves Pip as the sender and the player, who is not ready, as the
  // target at 0.
  const std::vector<FriendView> gap{{"YOU", true, false}, {"", false, false}, {"Pip", true, true}};
  auto a = ChooseFriendAction(gap, random);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->target, 0);
  EXPECT_TRUE(log.Contains("[Bot] skipping NULL bot button."));
}

TEST_F(Party, FailedRunStopsFriendsAndRemovesPictures) {
  engine::Random::SeedShared(4);
  FriendshipParty party(characters);
  ASSERT_TRUE(party.AssignPowerUps(0, 0.0));
  // Puts one worm under way; the friend's action follows, so there are two kinds of pending
  // progress to cancel.
  ASSERT_TRUE(party.OnWormReleased("worm_" + characters.configs[0].targetColorName));
  party.PerformBotAction();
  EXPECT_FALSE(party.Flights().empty());
  party.StopRoutines();
  EXPECT_TRUE(party.Flights().empty());
  EXPECT_FALSE(party.Schedule().Running());
  // Sixty frames would have been enough for a worm to arrive, so counts of 0 show that the pending
  // progress was dropped along with the pictures.
  for (int i = 0; i < 60; ++i) party.Tick(i * kFrame, kFrame);
  for (const auto& b : party.Buttons()) EXPECT_EQ(b->CurrentCount(), 0);
}

}  // namespace
}  // namespace game::test
