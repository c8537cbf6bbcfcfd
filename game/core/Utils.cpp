/*
 * Runs callbacks later through a host component's timers, answers whether the first touch is over
 * the interface, and does small camera and box geometry. The touch answer and the debug-line sink
 * are kept in slots of the current GameContext, not in variables here. The touch answer is asked
 * for once and reused until the frame or the engine changes, or until it is invalidated. The
 * geometry functions keep no state, and DebugCube joins them to the sink.
 */
#include "game/core/Utils.h"

#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

struct PointerCheck {
  bool answer = false;
  // Compared with the current engine, never dereferenced.
  const engine::Engine* engine = nullptr;
  uint64_t frame = 0;
  bool valid = false;
};

// Slots are asked for by type alone, so the sink gets a type of its own.
struct DebugLines {
  Utils::DebugLineSink sink;
};

PointerCheck& Pointer() {
  return GameContext::Current().Slot<PointerCheck>();
}

Utils::DebugLineSink& Sink() {
  return GameContext::Current().Slot<DebugLines>().sink;
}

bool CanHost(engine::Component* host) {
  if (host && host->IsAlive() && host->gameObject().activeInHierarchy()) return true;
  engine::log::Error("Utils::DelayedAction needs a live, active host; the action is dropped");
  return false;
}

}  // namespace

void Utils::DelayedAction(engine::Component* host, float delaySecond,
                          std::function<void()> action) {
  if (!CanHost(host)) return;
  host->After(delaySecond, [action = std::move(action)] {
    // Calling an empty std::function would throw, so an empty action is let pass quietly.
    if (action) action();
  });
}

void Utils::DelayedAction(engine::Component* host, int delayFrames, std::function<void()> action) {
  // Comes before the host test, so an immediate action runs even with a null or inactive host.
  if (delayFrames <= 0) {
    if (action) action();
    return;
  }
  if (!CanHost(host)) return;
  host->AfterFrames(delayFrames, [action = std::move(action)] {
    if (action) action();
  });
}

bool Utils::IsPointerOverUI() {
  PointerCheck& p = Pointer();
  const engine::Engine* current = engine::Engine::TryCurrent();
  const uint64_t frame = current ? engine::Time::frameCount() : 0;
  // The frame number alone is not enough: another engine may reach the same number. Without an
  // engine the frame counts as 0, so the answer then stays until an engine appears or it is
  // invalidated.
  if (!p.valid || p.engine != current || p.frame != frame) {
    // The count is tested first because GetTouch(0) needs a touch to read.
    p.answer = engine::Input::touchCount() > 0 &&
               engine::Input::IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
    p.engine = current;
    p.frame = frame;
    p.valid = true;
  }
  return p.answer;
}

void Utils::InvalidatePointerCheck() {
  Pointer().valid = false;
}

float Utils::GetCamHorizontalAngle() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? GetCamHorizontalAngle(camera->fieldOfView, camera->aspect()) : 0.0f;
}

// The aspect ratio scales the tangent of the half angle, not the angle itself. For 60 degrees and
// aspect 2: tan 30 is 0.577, doubled 1.155, whose arc tangent is 49.1 degrees, so the result is
// about 98.2.
float Utils::GetCamHorizontalAngle(float verticalFov, float aspect) {
  return 2.0f * std::atan(std::tan(verticalFov * 0.017453292f * 0.5f) * aspect) * 57.29578f;
}

glm::vec3 Utils::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                        const glm::quat& rotation) {
  return pivot + rotation * (point - pivot);
}

std::array<Utils::DebugLine, 12> Utils::DebugCubeLines(const glm::vec3& c, const glm::vec3& h,
                                                       const glm::quat& rotation) {
  // The corners go round the rectangle, so neighbours in the arrays share an edge.
  const float xs[4] = {c.x - h.x, c.x - h.x, c.x + h.x, c.x + h.x};
  const float zs[4] = {c.z - h.z, c.z + h.z, c.z + h.z, c.z - h.z};
  glm::vec3 bottom[4];
  glm::vec3 top[4];
  for (int i = 0; i < 4; ++i) {
    bottom[i] = RotatePointAroundPivot({xs[i], c.y - h.y, zs[i]}, c, rotation);
    top[i] = RotatePointAroundPivot({xs[i], c.y + h.y, zs[i]}, c, rotation);
  }
  std::array<DebugLine, 12> lines;
  size_t n = 0;
  // Uprights take places 0 to 3, the bottom ring 4 to 7, the top ring 8 to 11; the % 4 joins
  // corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) lines[n++] = {bottom[i], top[i]};
  for (int i = 0; i < 4; ++i) lines[n++] = {bottom[i], bottom[(i + 1) % 4]};
  for (int i = 0; i < 4; ++i) lines[n++] = {top[i], top[(i + 1) % 4]};
  return lines;
}

void Utils::DebugCube(const glm::vec3& center, const glm::vec3& halfExtents,
                      const glm::quat& rotation, const glm::vec4& color, float duration) {
  if (!Sink()) return;
  for (const DebugLine& line : DebugCubeLines(center, halfExtents, rotation))
    Sink()(line, color, duration);
}

void Utils::SetDebugLineSink(DebugLineSink sink) {
  Sink() = std::move(sink);
}

}  // namespace game
