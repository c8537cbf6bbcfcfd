#pragma once
// A clip: keyframed properties of an object tree plus timed events, as data.
// Played by a ClipPlayer; see ClipPlayer.h for the property names.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace engine {

struct AnimationTrack {
  // Relative to the player's object: "" is the object itself, "Panel/Title" a descendant.
  std::string path;
  std::string property;  // "localScale.x", "CanvasGroup.alpha", ...
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  // Raised through the player's onClipEvent when not empty.
  std::string name;
  // Called when set.
  std::function<void()> fn;
};

struct AnimationClip {
  std::string name;
  // Seconds; 0 or less: up to the last key or event.
  float length = 0.0f;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // The length the clip plays for.
  float Duration() const;
};

}  // namespace engine
