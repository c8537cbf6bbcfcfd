#pragma once
// Timed callbacks on a host component, the once-per-frame "is the first touch
// over the interface" answer, and small geometry helpers.
#include <array>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>

namespace engine {
class Component;
}

namespace game {

class Utils {
 public:
  // After `delaySecond` seconds of scaled game time; never inside the call,
  // whatever the delay. Ends unrun with the host's routines.
  static void DelayedAction(engine::Component* host, float delaySecond,
                            std::function<void()> action);
  static void DelayedAction(engine::Component* host, double delaySecond,
                            std::function<void()> action) {
    DelayedAction(host, static_cast<float>(delaySecond), std::move(action));
  }
  // After `delayFrames` frames; 0 or less runs the action inside the call.
  static void DelayedAction(engine::Component* host, int delayFrames, std::function<void()> action);

  // Whether the first touch is over an interface element (false with no touch
  // down). The first reader of a frame asks the interface; later reads in that
  // frame get the same answer.
  static bool IsPointerOverUI();
  // Makes the next read ask again (the frame boundary does this by itself).
  static void InvalidatePointerCheck();

  // Horizontal field of view in degrees of the main camera; 0 without one.
  static float GetCamHorizontalAngle();
  // The same for a vertical field of view (degrees) and an aspect ratio.
  static float GetCamHorizontalAngle(float verticalFov, float aspect);
  static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                          const glm::quat& rotation);

  using DebugLine = std::pair<glm::vec3, glm::vec3>;
  // The twelve edges of an oriented box, the order of the debug box drawing.
  static std::array<DebugLine, 12> DebugCubeLines(const glm::vec3& center,
                                                  const glm::vec3& halfExtents,
                                                  const glm::quat& rotation);
  // A development aid: hands the box's edges to the debug-line sink, if any.
  static void DebugCube(const glm::vec3& center, const glm::vec3& halfExtents,
                        const glm::quat& rotation, const glm::vec4& color, float duration);
  using DebugLineSink = std::function<void(const DebugLine&, const glm::vec4&, float)>;
  static void SetDebugLineSink(DebugLineSink sink);
};

}  // namespace game
