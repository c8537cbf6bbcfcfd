#pragma once
// "Island Props": a patch of ground with one of each island prop, alive, and a character walked
// with the keyboard (arrows or WASD, space to jump, left shift to run), for trying props out. It
// is reached only from the island cheat panel while the development switch
// WORMGAME_DEV_SCENES=1 is set.
namespace engine {
class Scene;
}

namespace game::scenes {

inline constexpr const char* kIslandPropsScene = "Island Props";
inline constexpr int kIslandPropsSceneIndex = 4;

bool DevScenesEnabled();
void BuildIslandPropsScene(engine::Scene& scene);

}  // namespace game::scenes
