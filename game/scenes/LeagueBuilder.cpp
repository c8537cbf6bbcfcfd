/*
 * Makes the league's objects and the profile screen from asset files, and turns a failed load into
 * a logged error and null pointers instead of a broken screen. Build and BuildProfile load
 * separately, so either can succeed without the other.
 */
#include "game/scenes/LeagueBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/leagues/FooterController.h"
#include "game/leagues/LeagueEndScreens.h"
#include "game/leagues/LeagueManager.h"
#include "game/leagues/PlayerProfileScreen.h"

namespace game {

PlayerProfileScreen* LeagueBuilder::BuildProfile(engine::ui::RectTransform* overlay) {
  auto avatars = UserProfileResources::Load(AssetsRoot::Get() / "leagues" / "avatars.json");
  if (!avatars) {
    engine::log::Error("PROFILE::: {}; no profile screen", avatars.error);
    return nullptr;
  }
  return PlayerProfileScreen::Build(
      overlay, std::make_shared<UserProfileResources>(std::move(avatars.value)));
}

LeagueBuilder::League LeagueBuilder::Build(engine::Scene& scene, engine::ui::RectTransform* canvas,
                                           engine::ui::RectTransform* overlay) {
  League out;
  // The control group gets the default League, all null, so callers must test the members before
  // using them.
  if (ABTestManager::LeagueTest.IsControlGroup()) return out;
  auto assets = LeagueAssets::Load(AssetsRoot::Get() / "leagues");
  if (!assets) {
    engine::log::Error("LEAGUE_MANAGER::: {}; the plain screens serve", assets.error);
    return out;
  }
  NameList::SetNames(assets.value.names);
  engine::GameObject* holder = scene.CreateObject("LeagueManager");
  // The holder is inactive while the manager is added, so the manager wakes only at
  // SetActive(true), with its profiles and tiers already set.
  holder->SetActive(false);
  auto* manager = holder->AddComponent<LeagueManager>();
  manager->userProfileResources = assets.value.profiles;
  manager->leagueConfigs = std::move(assets.value.tiers);
  holder->SetActive(true);
  out.manager = manager;
  out.levelComplete = LeagueLevelCompleteController::Build(canvas);
  out.tab = LeagueScreen::Build(canvas);
  // The footer is handed the league tab, so the tab has to be built first.
  out.footer = FooterController::Build(canvas, out.tab);
  out.endScreens = LeagueEndScreenActivator::Build(overlay);
  return out;
}

}  // namespace game
