#pragma once
// A small camera-framing asset (assets/settings/CameraSettings.json), checked
// at boot and handed to the camera's navigation by the "Main" scene: the
// level's box, its half-sizes grown by `fitOffset`, is fitted so that it fills
// `fitFill` of the view's width or height, whichever is reached first.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/storage/Result.h"

namespace game {

struct CameraSettings {
  glm::vec3 centerOffset{0.0f, 0.5f, 0.0f};
  glm::vec2 fitOffset{7.0f, 7.0f};
  // Share of the view the fitted box fills, above 0 and at most 1: a margin
  // that grows with the level, where fitOffset is the same for every size.
  float fitFill = 1.0f;
  // The gentle darkening where a surface lies just behind a nearer one (the
  // main camera's depth pass).
  bool contactShading = true;

  // Every field is optional; an unknown key, a wrong type or a fill out of
  // range is rejected.
  static engine::Result<CameraSettings> Load(const std::filesystem::path& file);
};

}  // namespace game
