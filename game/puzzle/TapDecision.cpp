#include "game/puzzle/TapDecision.h"

#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/Worm.h"

namespace game {

TapOutcome ScreenTap(const TapInput& in) {
  if (in.moving) return TapOutcome::Ignored;
  if (in.fromTap) {
    if (in.outOfMoves && !in.ignoreMoveCount) return TapOutcome::Ignored;
  } else {
    // A release the game asks for is stopped by the move count only in the
    // misclick test, and never reaches a worm that has left.
    if (in.released) return TapOutcome::Ignored;
    if (in.misclickTest && in.outOfMoves) return TapOutcome::Ignored;
  }
  if (in.sphereTestsRunning > 0) return TapOutcome::Refused;
  return TapOutcome::Free;
}

TapDecision DecideTap(const TapInput& in, const RayAnswer& ray) {
  TapDecision d;
  const TapOutcome screened = ScreenTap(in);
  if (screened != TapOutcome::Free) {
    d.outcome = screened;
    return d;
  }
  d.castsRay = true;
  d.raisesClicked = in.fromTap;
  d.crawls = ray.stopDistance > Worm::MOVE_THRESHOLD;
  if (!ray.blocked) {
    d.outcome = TapOutcome::Free;
    return d;
  }
  if (in.misclickTest) {
    d.outcome = TapOutcome::BlockedCrawlBack;
    return d;
  }
  d.outcome = TapOutcome::BlockedStop;
  d.needsSphereTest = d.crawls;
  return d;
}

TapOutcome AfterSphereTest(bool canWin, const ChallengeRules& rules) {
  return canWin && !rules.AlwaysCrawlBack() ? TapOutcome::BlockedStop
                                            : TapOutcome::BlockedCrawlBack;
}

}  // namespace game
