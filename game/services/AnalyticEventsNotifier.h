#pragma once
// The game's own analytics events, formatted in one place: the ids are the
// contract with the dashboards. Numbers marked NNN are written with at least
// three digits. Events that need the analytics service to have been started
// are dropped before that; resource events are always handed over.
//
// Only the events of the economy's screens and effects live here so far.
#include <string>

#include "game/core/ICurrencyWallet.h"
#include "game/core/ResourceItemType.h"

namespace game {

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
};

}  // namespace game
