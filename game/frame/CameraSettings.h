#pragma once
// A small camera-framing asset (assets/settings/CameraSettings.json). The
// camera keeps its own offsets; this asset is read and checked at start so a
// broken file is caught, but nothing steers by it.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/storage/Result.h"

namespace game {

struct CameraSettings {
  glm::vec3 centerOffset{0.0f, 0.5f, 0.0f};
  glm::vec2 fitOffset{7.0f, 7.0f};

  // Both fields are optional; an unknown key or a wrong type is rejected.
  static engine::Result<CameraSettings> Load(const std::filesystem::path& file);
};

}  // namespace game
