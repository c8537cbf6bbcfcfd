#include "game/services/AnalyticEventsNotifier.h"

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/services/ResourceItemTypeExtensions.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game {
namespace {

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

std::string CurrentLevelName() {
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurrentLevel().get() : nullptr;
  return level ? level->Name() : std::string();
}

}  // namespace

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
  return fmt::format("extra_life_coin:level_{:03d}:play_{}", playerLevel, levelName);
}

std::string AnalyticEventsNotifier::CosmeticUseId(int playerLevel, const std::string& kind,
                                                  const std::string& name) {
  return fmt::format("cosmetics:level_{:03d}:{}:{}", playerLevel, kind, name);
}

void AnalyticEventsNotifier::NotifySkinUse(const std::string& name) {
  if (!IsReady()) return;
  Analytics()->AddDesignEvent(CosmeticUseId(GameManager::PlayerLevel(), "wormskin", name));
}

void AnalyticEventsNotifier::NotifyTrailUse(const std::string& trailName) {
  if (!IsReady()) return;
  Analytics()->AddDesignEvent(CosmeticUseId(GameManager::PlayerLevel(), "trail",
                                            trailName.empty() ? "no_trail" : trailName));
}

void AnalyticEventsNotifier::NotifyBackgroundUse(const std::string& name) {
  if (!IsReady()) return;
  Analytics()->AddDesignEvent(CosmeticUseId(GameManager::PlayerLevel(), "background", name));
}

void AnalyticEventsNotifier::NotifyLifeCoinBuy() {
  if (!IsReady()) return;
  Analytics()->AddDesignEvent(LifeCoinBuyId(GameManager::PlayerLevel(), CurrentLevelName()));
}

}  // namespace game
