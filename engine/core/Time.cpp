/*
 * Reads and sets the clock values of the current engine; without an engine, reads give the
 * defaults of Clocks and the setters do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// The static default set lets the getters return a reference with no engine present: time scale 1,
// fixed step 0.02, frame 0.
const Clocks& C() {
  static const Clocks none;
  Engine* e = Engine::TryCurrent();
  return e ? e->clocks() : none;
}
}  // namespace

float Time::deltaTime() {
  const Clocks& c = C();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
// Like deltaTime, this switches to the fixed clock inside a fixed step, so the two agree there.
double Time::time() {
  const Clocks& c = C();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::timeScale() {
  return C().timeScale;
}
// Negative scales become 0, so scaled time can stop but not be told to run backwards.
void Time::SetTimeScale(float scale) {
  if (Engine* e = Engine::TryCurrent()) e->clocks().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::unscaledDeltaTime() {
  return C().unscaledDeltaTime;
}
double Time::unscaledTime() {
  return C().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return C().realtimeSinceStartup;
}
uint64_t Time::frameCount() {
  return C().frameCount;
}
float Time::fixedDeltaTime() {
  return C().fixedDeltaTime;
}
double Time::fixedTime() {
  return C().fixedTime;
}
bool Time::inFixedStep() {
  return C().inFixedStep;
}
int Time::targetFrameRate() {
  return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  if (Engine* e = Engine::TryCurrent()) e->clocks().targetFrameRate = fps;
}

}  // namespace engine
