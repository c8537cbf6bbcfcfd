#include "app/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIModule.h"
#include "game/core/GameSounds.h"
#include "game/ui/GameIcons.h"

namespace app {

engine::KeyValueStore& InstallEngineModules(engine::Engine& engine,
                                            const EngineSetupOptions& options) {
  engine.AddModule<engine::InputModule>();
  engine.AddModule<engine::PhysicsWorld>();
  engine.AddModule<engine::TweenManager>();
  auto& audio = engine.AddModule<engine::AudioSystem>();  // silent until a device backend is set
  audio.synthesised().Add(game::GameSounds());
  engine.AddModule<engine::RenderSystem>();  // draws nothing until a backend is set
  engine.AddModule<engine::ui::UIModule>();
  // Before anything is drawn, so the icons have the same places in the atlas
  // on every run.
  game::AddGameIcons();
  // A save killed mid-write leaves its temporary file behind, and nothing else
  // would ever write that file's name again.
  if (!options.dataDir.empty())
    for (const auto& stale : engine::RemoveStaleTemporaries(options.dataDir))
      engine::log::Info("Removed {}, left by an interrupted save", stale.string());
  auto& store = engine.AddModule<engine::KeyValueStore>();
  store.Open(options.dataDir / engine::KeyValueStore::kDefaultFileName);
  engine::KeyValueStore::SetInstance(&store);
  return store;
}

}  // namespace app
