/*
 * Numbers the stages a load can be in, from not loaded.
 */
#pragma once

namespace game {

enum class LoadStatus : int { NotLoaded = 0, Loading = 1, Loaded = 2, Unloading = 3, Unloaded = 4 };

}  // namespace game
