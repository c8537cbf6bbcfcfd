#pragma once
// The game's own analytics events, formatted in one place: the ids are the
// contract with the dashboards. Numbers marked NNN are written with at least
// three digits. Events that need the analytics service to have been started
// are dropped before that; resource events are always handed over.
#include <string>

#include "game/core/ICurrencyWallet.h"
#include "game/core/ResourceItemType.h"

namespace game {

class Level;

class AnalyticEventsNotifier {
 public:
  AnalyticEventsNotifier() = delete;

  // Whether the analytics service has been asked to start.
  static bool IsReady();

  // A resource event with the flow Source (a gain) / Sink (a spend).
  static void NotifyResourceGain(const std::string& currency, float amount,
                                 ResourceItemType itemType, const std::string& itemId,
                                 const ResourceCustomData& customData = {});
  static void NotifyResourceSpend(const std::string& currency, float amount,
                                  ResourceItemType itemType, const std::string& itemId,
                                  const ResourceCustomData& customData = {});

  // "extra_life_coin:level_NNN:play_<level name>": a life bought with coins.
  static void NotifyLifeCoinBuy();
  static std::string LifeCoinBuyId(int playerLevel, const std::string& levelName);

  // "cosmetics:level_NNN:wormskin:<name>", ":trail:<name>" ("no_trail" for an
  // empty name), ":background:<name>": the cosmetics worn in a level.
  static void NotifySkinUse(const std::string& name);
  static void NotifyTrailUse(const std::string& trailName);
  static void NotifyBackgroundUse(const std::string& name);
  static std::string CosmeticUseId(int playerLevel, const std::string& kind,
                                   const std::string& name);

  static constexpr int WORM_RELEASE_EVENT_MILESTONE = 20;
  static constexpr const char* COSMETICS_EVENT_STR = "cosmetics";

  // "skip:level_NNN:null:play_<level name>": a level skipped after its video.
  static void NotifySkipEvent(int playerLevel, const std::string& levelName);
  static std::string SkipId(int playerLevel, const std::string& levelName);

  // "extra_move:level_NNN:worm_NNN:xmove_NNN": moves granted in a level; the
  // released worms are rounded down to a multiple of 20, the last number is
  // the level's bought extra moves. The move count is not reported.
  static void NotifyExtraMove(const Level& level, int moveCount);
  static std::string ExtraMoveId(int playerLevel, int releasedWorms, int boughtExtraMoves);

  // "<power-up id>_usage:level_NNN:buy_NNN": a power-up used, with its bought
  // count in the current level.
  static void NotifyPowerUpUse(const std::string& powerUpId, int boughtCount);
  static std::string PowerUpUseId(const std::string& powerUpId, int playerLevel, int boughtCount);

  // "Complete:<id>NNN" / "Fail:<id>NNN": a challenge won or lost; the id is
  // the challenge kind's analytics id, NNN its number.
  static void NotifyChallengeLevel(const std::string& analyticId, int number, bool won);
  static std::string ChallengeLevelId(const std::string& analyticId, int number, bool won);
  // "Start:<id>NNN:try_NNN": a challenge started; `playedCount` already counts this start.
  static void NotifyChallengeLevelCount(const std::string& analyticId, int number, int playedCount);
  static std::string ChallengeLevelCountId(const std::string& analyticId, int number,
                                           int playedCount);
  // The second custom dimension: "null" once a first challenge has been
  // started (what the played-challenge A/B test takes at the next start).
  static void SetChallengePlayedDimension(const std::string& value);

  // "Life_lose:level_ NNN:leave" / ":lose" (the blank is part of the id): a
  // life lost by leaving a level (true) or by giving up (false).
  static void NotifyLoseLifeLeave(bool leave);
  static std::string LoseLifeLeaveId(int playerLevel, bool leave);

  // "restart:level_NNN:play_<level name>".
  static std::string RestartId(int playerLevel, const std::string& levelName);
  // "worm_release:level_NNN:worm_NNN:play_<level name>".
  static std::string WormReleaseId(int playerLevel, int released, const std::string& levelName);
  // "extra_move:level_NNN-worm_NNN-xmove_NNN", the progression handler's own spelling.
  static std::string ExtraMovesAddedId(int playerLevel, int releasedWorms, int boughtExtraMoves);

  // The design event `id` as is / only once the analytics service was asked to start.
  static void SendDesign(const std::string& id);
  static void SendDesignIfStarted(const std::string& id);
  // The current level's name ("" without a level).
  static std::string CurrentLevelName();
  // Released worms of `level`: its data's worm count minus the worms still on it.
  static int ReleasedWorms(const Level& level);
};

}  // namespace game
