#pragma once
// The game's scenes, by name and build index.
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view kStartScene = "Start";
inline constexpr std::string_view kCoreScene = "CoreScene";
inline constexpr std::string_view kMainScene = "Main";
inline constexpr std::string_view kMetaScene = "Meta Islands";

inline constexpr int kStartSceneIndex = 0;
inline constexpr int kCoreSceneIndex = 1;
inline constexpr int kMainSceneIndex = 2;
inline constexpr int kMetaSceneIndex = 3;

}  // namespace game::scenes
