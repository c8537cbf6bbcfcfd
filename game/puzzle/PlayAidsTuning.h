#pragma once
// The play aids' looks and tuning, read from the worm tuning asset
// (assets/worms/tuning.json, docs/puzzle-aids.md):
//   "highlights": {"bump": {...}, "hint": {...}, "misclick": {...}}
//   "pickers":    {"hand": {...}, "bird": {...}}
// Both parts are optional (missing ones keep the built-in values). The boot
// refuses a file whose part has an unknown key, a negative duration, a colour
// channel outside 0..1, or a hand `minDuration`/`maxDuration` of 0 or less,
// naming the file and the field.
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Outline.h"
#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace game {

// One highlight look of a worm's skin.
struct SkinHighlightConfig {
  engine::OutlineRenderStyle outlineRenderStyle = engine::OutlineRenderStyle::FrontAndBack;
  glm::vec4 outlineColor{0.0f, 1.0f, 0.06f, 1.0f};
  glm::vec4 fillColor{0.14f, 1.0f, 0.0f, 0.5f};
  glm::vec4 fillColorB{1.0f, 1.0f, 1.0f, 1.0f};
  float transitionDuration = 0.4f;
  engine::AnimationCurve ease = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool loop = false;
  engine::LoopType loopType = engine::LoopType::Restart;
};

struct HandPickerTuning {
  // x, y: the resting place in interface units from the bottom-left corner; z: the distance in
  // front of the camera.
  glm::vec3 screenOffset{150.0f, 260.0f, 12.0f};
  // Half-sizes of the box around the model.
  glm::vec3 boundsExtents{0.45f, 0.8f, 0.35f};
  float showUpDistance = 10.0f;
  float showUpDuration = 1.0f;
  float minDuration = 0.4f;
  float maxDuration = 1.2f;
  float minReferenceDistance = 5.0f;
};

struct BirdPickerTuning {
  glm::vec3 screenOffset{150.0f, 700.0f, 12.0f};
  glm::vec3 boundsExtents{0.55f, 0.45f, 0.4f};
  float showUpDuration = 0.5f;
  float flySpeed = 10.0f;
  float flyInDistance = 100.0f;
  float flyInCurveScale = 5.0f;
};

struct PlayAidsTuning {
  SkinHighlightConfig bump;
  SkinHighlightConfig hint;
  SkinHighlightConfig misclick;
  HandPickerTuning hand;
  BirdPickerTuning bird;

  static PlayAidsTuning Defaults();
  // The "highlights" and "pickers" of an object (the tuning file's root).
  static engine::Result<PlayAidsTuning> FromJson(const nlohmann::json& root,
                                                 const std::filesystem::path& file);
  // A missing file gives the defaults; a bad one the failure.
  static engine::Result<PlayAidsTuning> Load(const std::filesystem::path& file);

  // The run's values (the defaults until the boot sets them).
  static const PlayAidsTuning& Shared();
  static void SetShared(PlayAidsTuning tuning);
};

}  // namespace game
