#pragma once
// A small scene that shows what the engine draws and plays, without the game:
// a lit sphere, a crawling tube, particles on a tap, interface text, an image
// and a button. `wormgame --engine-demo` opens it.
namespace engine {
class SceneManager;
}

namespace app {

inline constexpr const char* kEngineDemoScene = "EngineDemo";
void RegisterEngineDemo(engine::SceneManager& scenes);

}  // namespace app
