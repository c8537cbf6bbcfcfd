#include "game/scenes/Initializer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/services/Tidewell.h"

namespace game {

void Initializer::Awake() {
  // The kit may answer after this scene is gone; the handle then reads empty.
  engine::Ref<Initializer> self(this);
  Tidewell::Initialize(
      [self] {
        if (Initializer* i = self.get()) i->OnTidewellReady();
      },
      false);
}

void Initializer::OnTidewellReady() {
  engine::log::Info("TW--> Tidewell ready.");
  Tidewell::ShowBanner();
  if (mainSceneLoaded_) return;
  engine::Engine::Current().scenes().LoadSceneAsync(std::string(CORE_SCENE_NAME),
                                                    engine::LoadSceneMode::Single);
  // Unused assets go with their scene in this engine; there is nothing more to free.
  mainSceneLoaded_ = true;
  SetEnabled(false);
}

}  // namespace game
