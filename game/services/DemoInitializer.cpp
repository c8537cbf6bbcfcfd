/*
 * Starts the kit with a callback that loads the sample scene, so the scene change waits for the
 * ready signal.
 */
#include "game/services/DemoInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/services/Tidewell.h"

namespace game::TidewellSDK {

void DemoInitializer::Start() {
  Tidewell::Initialize(
      [] {
        engine::Engine::Current().scenes().LoadSceneAsync("Demo", engine::LoadSceneMode::Single);
        engine::log::Info("On ready");
      },
      false);
}

}  // namespace game::TidewellSDK
