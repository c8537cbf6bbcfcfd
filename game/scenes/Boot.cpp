/*
 * Loads the settings assets one after another, publishes them and asks for the start scene; the
 * first failure ends the start and its error goes back to the caller. Later loaders build on
 * earlier results: the challenges need the level data, the power-ups the game settings and the
 * playmate characters the power-ups. For that reason a value is moved to its final owner only
 * after its last use here.
 */
#include "game/scenes/Boot.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/core/CameraSettings.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/scenes/RegisterScenes.h"
#include "game/scenes/SceneAssets.h"
#include "game/scenes/SceneNames.h"
#include "game/services/TwResources.h"

namespace game {

BootResult Boot(engine::Engine& engine, const BootOptions& options) {
  const std::filesystem::path assetsDir =
      options.assetsDir.empty() ? TidewellSDK::TwResources::AssetsRoot() : options.assetsDir;
  // The kit reads its own settings from the same folder.
  TidewellSDK::TwResources::SetAssetsRoot(assetsDir);
  const std::filesystem::path settingsDir = assetsDir / "settings";
  // Every asset is checked before anything starts: no half-configured game.
  auto game = GameSettings::Load(settingsDir / "GameSettings.json", assetsDir / "levels");
  if (!game) return {false, game.error};
  auto challenges = ChallengeCatalog::Load(settingsDir / "GameSettings.json",
                                           game.value.ChallengeLevelDatas(), assetsDir);
  if (!challenges) return {false, challenges.error};
  auto powerUps = PowerUpCollection::Load(settingsDir / "GameSettings.json", game.value.PowerUps());
  if (!powerUps) return {false, powerUps.error};
  auto camera = CameraSettings::Load(settingsDir / "CameraSettings.json");
  if (!camera) return {false, camera.error};
  auto aids = PlayAidsTuning::Load(assetsDir / "worms" / "tuning.json");
  if (!aids) return {false, aids.error};
  PlayAidsTuning::SetShared(std::move(aids.value));
  auto playmate = FriendshipCharacters::LoadFile(
      assetsDir / "challenges" / "playmate_characters.json", *powerUps.value);
  if (!playmate) return {false, playmate.error};
  // Not earlier: the playmate characters were just loaded against *powerUps.value, and a move
  // before that would have left them an emptied object.
  PowerUpCollection::SetShared(std::move(powerUps.value));
  FriendshipCharacters::SetShared(std::move(playmate.value));
  ChallengeCatalog::SetShared(std::move(challenges.value));

  SceneAssets assets;
  // game.value is moved from here, so anything below has to read assets.gameSettings, as the log
  // line does.
  assets.gameSettings = std::make_shared<const GameSettings>(std::move(game.value));
  assets.cameraSettings = std::make_shared<const CameraSettings>(camera.value);

  GameManager::ResetClassValues();
  RegisterScenes(engine.scenes(), assets);
  engine::AsyncOperation op = engine.scenes().LoadSceneAsync(std::string(scenes::kStartScene),
                                                             engine::LoadSceneMode::Single);
  // Asked straight after the call, so this reports only a failure that is known at once, before
  // the scene has come up.
  if (op.failed()) return {false, op.error()};
  engine::log::Info("Boot: settings read from {}, {} levels listed", settingsDir.string(),
                    assets.gameSettings->LevelDatas().size());
  return {true, {}};
}

}  // namespace game
