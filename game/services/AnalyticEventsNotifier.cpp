/*
 * Formats the game's analytics events and hands them to the analytics service. Each Notify method
 * gathers its values, such as the player level or the current level's name, and passes them to an
 * Id method that only builds text. Design events then leave through SendDesign, or through
 * SendDesignIfStarted when they must wait for the service to be asked to start; resource events go
 * through SendResource without that check. No state is kept here, and an event is dropped silently
 * when there are no services.
 */
#include "game/services/AnalyticEventsNotifier.h"

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/services/ResourceItemTypeExtensions.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game {
namespace {

// Looked up on every call, so events begin to flow as soon as the services exist. Callers must
// handle null.
sdk::IAnalytics* Analytics() {
  sdk::Services* services = sdk::Services::Current();
  return services ? &services->analytics() : nullptr;
}

void SendResource(sdk::ResourceFlow flow, const std::string& currency, float amount,
                  ResourceItemType itemType, const std::string& itemId,
                  const ResourceCustomData& customData) {
  if (sdk::IAnalytics* analytics = Analytics())
    analytics->AddResourceEvent(flow, currency, amount,
                                ResourceItemTypeExtensions::StringID(itemType), itemId, customData);
}

// NNN: at least three digits, zeros in front.
std::string N3(int n) {
  // The width is a minimum, not a limit: 7 becomes "007" and 1234 stays "1234".
  return fmt::format("{:03d}", n);
}

}  // namespace

std::string AnalyticEventsNotifier::CurrentLevelName() {
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurrentLevel().get() : nullptr;
  return level ? level->Name() : std::string();
}

// A level with 30 worms in total and 12 still on it gives 18.
int AnalyticEventsNotifier::ReleasedWorms(const Level& level) {
  return level.TotalWormCount() - level.CurrentWormCount();
}

void AnalyticEventsNotifier::SendDesign(const std::string& id) {
  if (sdk::IAnalytics* analytics = Analytics()) analytics->AddDesignEvent(id);
}

void AnalyticEventsNotifier::SendDesignIfStarted(const std::string& id) {
  if (IsReady()) SendDesign(id);
}

// False both without services and before the start request. It tells that a start was asked for,
// not that it has finished.
bool AnalyticEventsNotifier::IsReady() {
  sdk::IAnalytics* analytics = Analytics();
  return analytics && analytics->IsStartRequested();
}

void AnalyticEventsNotifier::NotifyResourceGain(const std::string& currency, float amount,
                                                ResourceItemType itemType,
                                                const std::string& itemId,
                                                const ResourceCustomData& customData) {
  SendResource(sdk::ResourceFlow::Source, currency, amount, itemType, itemId, customData);
}

void AnalyticEventsNotifier::NotifyResourceSpend(const std::string& currency, float amount,
                                                 ResourceItemType itemType,
                                                 const std::string& itemId,
                                                 const ResourceCustomData& customData) {
  SendResource(sdk::ResourceFlow::Sink, currency, amount, itemType, itemId, customData);
}

std::string AnalyticEventsNotifier::LifeCoinBuyId(int playerLevel, const std::string& levelName) {
  // Level 12 named "Garden" gives "extra_life_coin:level_012:play_Garden".
  return fmt::format("extra_life_coin:level_{:03d}:play_{}", playerLevel, levelName);
}

std::string AnalyticEventsNotifier::CosmeticUseId(int playerLevel, const std::string& kind,
                                                  const std::string& name) {
  // The kind sits between the level and the name, so the three cosmetic events share one prefix
  // and differ from the third part on.
  return fmt::format("cosmetics:level_{:03d}:{}:{}", playerLevel, kind, name);
}

// The cosmetics worn are reported whether or not analytics has started.
void AnalyticEventsNotifier::NotifySkinUse(const std::string& name) {
  SendDesign(CosmeticUseId(GameManager::PlayerLevel(), "wormskin", name));
}

void AnalyticEventsNotifier::NotifyTrailUse(const std::string& trailName) {
  // An empty name would leave the id ending in a bare colon, so wearing no trail gets a name of
  // its own.
  SendDesign(CosmeticUseId(GameManager::PlayerLevel(), "trail",
                           trailName.empty() ? "no_trail" : trailName));
}

void AnalyticEventsNotifier::NotifyBackgroundUse(const std::string& name) {
  SendDesign(CosmeticUseId(GameManager::PlayerLevel(), "background", name));
}

void AnalyticEventsNotifier::NotifyLifeCoinBuy() {
  // Without a current level the name is empty and the id ends in ":play_".
  SendDesignIfStarted(LifeCoinBuyId(GameManager::PlayerLevel(), CurrentLevelName()));
}

std::string AnalyticEventsNotifier::SkipId(int playerLevel, const std::string& levelName) {
  // The "null" part is fixed text that holds the third position: level 5 named "A" gives
  // "skip:level_005:null:play_A".
  return "skip:level_" + N3(playerLevel) + ":null:play_" + levelName;
}

void AnalyticEventsNotifier::NotifySkipEvent(int playerLevel, const std::string& levelName) {
  SendDesignIfStarted(SkipId(playerLevel, levelName));
}

std::string AnalyticEventsNotifier::ExtraMoveId(int playerLevel, int releasedWorms,
                                                int boughtExtraMoves) {
  // Integer division drops the remainder before multiplying back: 47 released worms give 47 / 20 =
  // 2, then 40. With level 12 and one purchase the id is
  // "extra_move:level_012:worm_040:xmove_001". Fewer than 20 worms are reported as 000.
  const int rounded = releasedWorms / WORM_RELEASE_EVENT_MILESTONE * WORM_RELEASE_EVENT_MILESTONE;
  return "extra_move:level_" + N3(playerLevel) + ":worm_" + N3(rounded) + ":xmove_" +
         N3(boughtExtraMoves);
}

void AnalyticEventsNotifier::NotifyExtraMove(const Level& level, int /*moveCount*/) {
  // Checked up front, so the level is not queried and no id is built for an event that would be
  // dropped.
  if (!IsReady()) return;
  SendDesign(
      ExtraMoveId(GameManager::PlayerLevel(), ReleasedWorms(level), level.ExtraMoveBoughtCount()));
}

std::string AnalyticEventsNotifier::PowerUpUseId(const std::string& powerUpId, int playerLevel,
                                                 int boughtCount) {
  // The power-up's id leads, so each power-up forms its own event group: "bomb" at level 7 with
  // two bought gives "bomb_usage:level_007:buy_002".
  return powerUpId + "_usage:level_" + N3(playerLevel) + ":buy_" + N3(boughtCount);
}

void AnalyticEventsNotifier::NotifyPowerUpUse(const std::string& powerUpId, int boughtCount) {
  SendDesignIfStarted(PowerUpUseId(powerUpId, GameManager::PlayerLevel(), boughtCount));
}

std::string AnalyticEventsNotifier::ChallengeLevelId(const std::string& analyticId, int number,
                                                     bool won) {
  // The number follows the id with no separator: "boss" and 4 give "Complete:boss004" on a win.
  // The std::string wrapper is needed because two C strings cannot be joined with +.
  return std::string(won ? "Complete" : "Fail") + ":" + analyticId + N3(number);
}

void AnalyticEventsNotifier::NotifyChallengeLevel(const std::string& analyticId, int number,
                                                  bool won) {
  // Sent without the start check, as are the challenge start and the life-lost events.
  SendDesign(ChallengeLevelId(analyticId, number, won));
}

std::string AnalyticEventsNotifier::ChallengeLevelCountId(const std::string& analyticId, int number,
                                                          int playedCount) {
  // The second try of challenge 4 of kind "boss" gives "Start:boss004:try_002".
  return "Start:" + analyticId + N3(number) + ":try_" + N3(playedCount);
}

void AnalyticEventsNotifier::NotifyChallengeLevelCount(const std::string& analyticId, int number,
                                                       int playedCount) {
  SendDesign(ChallengeLevelCountId(analyticId, number, playedCount));
}

void AnalyticEventsNotifier::SetChallengePlayedDimension(const std::string& value) {
  if (sdk::IAnalytics* analytics = Analytics()) analytics->SetCustomDimension02(value);
}

std::string AnalyticEventsNotifier::LoseLifeLeaveId(int playerLevel, bool leave) {
  // Level 9 left early gives "Life_lose:level_ 009:leave"; removing the blank would turn it into a
  // different event.
  return "Life_lose:level_ " + N3(playerLevel) + (leave ? ":leave" : ":lose");
}

void AnalyticEventsNotifier::NotifyLoseLifeLeave(bool leave) {
  SendDesign(LoseLifeLeaveId(GameManager::PlayerLevel(), leave));
}

std::string AnalyticEventsNotifier::RestartId(int playerLevel, const std::string& levelName) {
  return "restart:level_" + N3(playerLevel) + ":play_" + levelName;
}

std::string AnalyticEventsNotifier::WormReleaseId(int playerLevel, int released,
                                                  const std::string& levelName) {
  // The released count goes in exactly, without the rounding of the extra-move ids: 47 stays
  // "worm_047".
  return "worm_release:level_" + N3(playerLevel) + ":worm_" + N3(released) + ":play_" + levelName;
}

std::string AnalyticEventsNotifier::ExtraMovesAddedId(int playerLevel, int releasedWorms,
                                                      int boughtExtraMoves) {
  // Rounds as ExtraMoveId does, but the parts are joined by dashes: the same 12, 47 and 1 give
  // "extra_move:level_012-worm_040-xmove_001". Everything after the first colon is therefore a
  // single part, and merging the two builders would change one of the ids.
  const int rounded = releasedWorms / WORM_RELEASE_EVENT_MILESTONE * WORM_RELEASE_EVENT_MILESTONE;
  return "extra_move:level_" + N3(playerLevel) + "-worm_" + N3(rounded) + "-xmove_" +
         N3(boughtExtraMoves);
}

}  // namespace game
