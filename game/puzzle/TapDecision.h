#pragma once
// What a tap on a worm does, decided from plain facts: the worm's own state,
// the level's, and the answers of the blocking ray and of the solvability
// test (both asked of the physics by the worm, which then only animates the
// outcome).
//
// Two steps, because the solvability test needs a physics step between them:
// DecideTap on the tap, then, when it asks for the test, AfterSphereTest.

namespace game {

class ChallengeRules;

enum class TapOutcome {
  // Nothing happens and nothing is counted: the worm is busy or gone, or the
  // moves are used up.
  Ignored,
  // Another worm's solvability test holds its spheres at a stop point: the tap
  // is refused outright, so that no move is spent on an action that cannot run.
  Refused,
  // Nothing is in the way: the worm crawls out and leaves.
  Free,
  // Blocked: the worm crawls up to the stop point, bumps and stays there.
  BlockedStop,
  // Blocked: the worm crawls up to the stop point, bumps and crawls back.
  BlockedCrawlBack,
};

struct TapInput {
  // A tap (raises the clicked event) or a release asked by the game.
  bool fromTap = true;
  bool moving = false;
  bool released = false;
  // Moves are used up (and may run out in this level).
  bool outOfMoves = false;
  // The worm's taps cost nothing, whatever the count.
  bool ignoreMoveCount = false;
  bool misclickTest = false;
  // Solvability tests running in the level.
  int sphereTestsRunning = 0;
};

// The blocking ray's answer.
struct RayAnswer {
  bool blocked = false;
  // How far the head may crawl: up to the obstacle when blocked, the maximum
  // distance when free.
  float stopDistance = 0.0f;
};

struct TapDecision {
  TapOutcome outcome = TapOutcome::Ignored;
  // The ray is cast: every outcome but Ignored and Refused.
  bool castsRay = false;
  // The tap is reported (and counted by the level).
  bool raisesClicked = false;
  // The stop point is far enough to crawl to.
  bool crawls = false;
  // BlockedStop until the solvability test, with the spheres at the stop
  // point, says whether the level can still be won from there.
  bool needsSphereTest = false;
};

// Whether the tap goes as far as the ray.
TapOutcome ScreenTap(const TapInput& in);

// The tap's outcome once the ray has answered. The misclick test always
// crawls back and never tests.
TapDecision DecideTap(const TapInput& in, const RayAnswer& ray);

// After the solvability test: stay when the level can still be won (and the
// rules allow staying), otherwise crawl back.
TapOutcome AfterSphereTest(bool canWin, const ChallengeRules& rules);

}  // namespace game
