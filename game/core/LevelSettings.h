#pragma once
// The turning settings of one level: whether and how the player may turn the
// level object, and camera offsets that only the level data carries. Read from
// the "settings" object of a level file (or a file of its own); every field is
// optional and falls back to the defaults below, but an unknown key or a wrong
// type is rejected with the file and the field named.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/storage/Json.h"
#include "engine/storage/Result.h"

namespace game {

struct LevelSettings {
  bool rotatable = true;
  glm::vec2 rotateSensitivity{-70.0f, 70.0f};
  engine::Space rotateSpace = engine::Space::World;
  glm::vec3 camCenterOffset{0.0f, 0.5f, 0.0f};
  glm::vec2 camFitOffset{7.0f, 7.0f};
  // The settings asset this level belongs to, by file name; "" when none.
  std::string gameSettings;

  // `where` names the object's place in `file` for messages ("settings").
  static engine::Result<LevelSettings> FromJson(const nlohmann::json& object,
                                                const std::filesystem::path& file,
                                                const std::string& where = "");
  static engine::Result<LevelSettings> Load(const std::filesystem::path& file);
};

}  // namespace game
