#include "app/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"

namespace app {

engine::KeyValueStore& InstallEngineModules(engine::Engine& engine,
                                            const EngineSetupOptions& options) {
  engine.AddModule<engine::InputModule>();
  engine.AddModule<engine::PhysicsWorld>();
  engine.AddModule<engine::TweenManager>();
  engine.AddModule<engine::AudioSystem>();  // silent until a device backend is set
  auto& store = engine.AddModule<engine::KeyValueStore>();
  store.Open(options.dataDir / engine::KeyValueStore::kDefaultFileName);
  engine::KeyValueStore::SetInstance(&store);
  return store;
}

}  // namespace app
