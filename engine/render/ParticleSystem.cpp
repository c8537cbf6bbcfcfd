/*
 * Simulates particles on the CPU and turns them into billboards for drawing. Each step first moves
 * and expires the existing particles, then emits what the rate and the bursts owe for the elapsed
 * time, and finally runs the stop action once playing has ended and no particle is left. Play,
 * Emit and EmitAt mark the run alive, and only Finish clears that, so the stop action runs once
 * per run. Particles are stored in world or local coordinates according to simulationSpace, and
 * spawning, gravity and collecting must agree on which.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LiveRegistry.h"
#include "engine/render/RenderData.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// A very short duration still must not spin the loop below.
constexpr float kMinDuration = 0.01f;
// At the shortest duration of 0.01 s, 1000 passes cover a step of about 10 s.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

// Live() hands out raw pointers, so the entry must go before the object does.
ParticleSystem::~ParticleSystem() {
  LiveRegistry<ParticleSystem>::Remove(this);
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() {
  return LiveRegistry<ParticleSystem>::items();
}

void ParticleSystem::OnEnable() {
  LiveRegistry<ParticleSystem>::Add(this);
  if (playOnAwake && !IsAlive()) Play();
}

// Leaves the run itself alone: particles and clock stay as they were for the next enable.
void ParticleSystem::OnDisable() {
  LiveRegistry<ParticleSystem>::Remove(this);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
  // Calling this while already playing does not restart the clock or repeat bursts. Particles left
  // from an earlier run are kept.
  if (run_.playing) return;
  run_.playing = true;
  run_.alive = true;
  run_.time = 0.0f;
  run_.emitCarry = 0.0;
  run_.burstCycles.assign(bursts.size(), 0);
}

// Without `clear`, existing particles live out their time. The stop action does not run here but
// in the first Simulate that finds none left.
void ParticleSystem::Stop(bool clear) {
  run_.playing = false;
  if (clear) run_.particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // Set even when the system is not playing, so that Simulate still calls Finish once these
  // particles are gone.
  run_.alive = true;
  Spawn(count);
}

void ParticleSystem::EmitAt(const glm::vec3& position, int count) {
  if (count <= 0) return;
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    log::Warn("ParticleSystem on '{}': EmitAt ignored a non-finite position", name());
    return;
  }
  run_.alive = true;
  // `position` is in world space, so a local simulation converts it to the space its particles are
  // stored in.
  glm::vec3 origin = simulationSpace == ParticleSimulationSpace::World
                         ? position
                         : transform().InverseTransformPoint(position);
  SpawnFrom(count, origin, true);
}

void ParticleSystem::SetEmissionEnabled(bool enabled) {
  // Nothing owed from the time it was off.
  if (enabled && !emissionEnabled_) run_.emitCarry = 0.0;
  emissionEnabled_ = enabled;
}

void ParticleSystem::Clear() {
  run_.particles.clear();
}

void ParticleSystem::Simulate(float dt) {
  // Negative and not-a-number steps become 0. The rest still runs, so a stopped, empty system can
  // finish.
  if (!(dt > 0.0f)) dt = 0.0f;
  // Done before emission, so a new particle is first aged and moved in the next step.
  Advance(dt);
  if (run_.playing) {
    const float length = std::max(duration, kMinDuration);
    // The burst list may change during play; FireBursts indexes both lists together and needs
    // equal lengths.
    if (run_.burstCycles.size() != bursts.size()) run_.burstCycles.resize(bursts.size(), 0);
    float from = run_.time;
    float to = from + dt;
    for (int loop = 0; loop < kMaxLoopsPerStep; ++loop) {
      float end = std::min(to, length);
      // The fraction is carried over: at 10 per second and steps of 0.016 s, 0.16 is added each
      // time, and the seventh step reaches 1.12, spawns one and keeps 0.12.
      run_.emitCarry += static_cast<double>(std::max(rateOverTime, 0.0f)) * (end - from);
      int n = static_cast<int>(std::floor(run_.emitCarry));
      run_.emitCarry -= n;
      if (emissionEnabled_) Spawn(n);
      // Switched off, the bursts due are spent without spawning.
      FireBursts(end, emissionEnabled_);
      if (to < length) {
        run_.time = to;
        break;
      }
      if (!looping) {
        run_.time = length;
        run_.playing = false;
        break;
      }
      // With a duration of 1, a step of 0.3 from 0.9 covers 0.9 to 1.0, then 0 to 0.2 in a second
      // pass, with the burst counters reset between.
      to -= length;
      from = 0.0f;
      run_.time = to;
      std::fill(run_.burstCycles.begin(), run_.burstCycles.end(), 0);
    }
  }
  if (run_.alive && !run_.playing && run_.particles.empty()) Finish();
}

void ParticleSystem::Advance(float dt) {
  if (run_.particles.empty() || dt <= 0.0f) return;
  glm::vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
  if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f)
    gravity = transform().InverseTransformDirection(gravity);
  auto& ps = run_.particles;
  ps.erase(std::remove_if(ps.begin(), ps.end(),
                          [&](Particle& p) {
                            p.age += dt;
                            // Survivors have an age below their lifetime, which keeps the life
                            // fraction in CollectBillboards under 1.
                            if (p.age >= p.lifetime) return true;
                            p.velocity += gravity * dt;
                            p.position += p.velocity * dt;
                            return false;
                          }),
           ps.end());
}

void ParticleSystem::FireBursts(float end, bool spawn) {
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int& fired = run_.burstCycles[i];
    const int cycles = std::max(b.cycles, 1);
    // The end is exclusive, so a burst at time 0 waits for the first step longer than 0, and one
    // set at the full duration does not fire. With time 0.5, interval 0.2 and 3 cycles, an end of
    // 0.8 fires the first two; the counter keeps them from repeating.
    while (fired < cycles && b.time + static_cast<float>(fired) * b.interval < end) {
      if (spawn) Spawn(b.count);
      ++fired;
    }
  }
}

void ParticleSystem::Spawn(int count) {
  SpawnFrom(count, glm::vec3(0.0f), false);
}

void ParticleSystem::SpawnFrom(int count, const glm::vec3& origin, bool atOrigin) {
  // Particles beyond the limit are dropped, not postponed. If maxParticles is lowered below the
  // current count, room is negative and nothing spawns, but existing particles stay.
  const int room = std::max(maxParticles, 0) - particleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  const float pi = glm::pi<float>();
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    glm::vec3 dir;
    if (shape == ParticleShape::Sphere) {
      // Equal slices of z cover equal areas of a sphere, so a uniform z and angle favour no
      // direction.
      float z = Random01() * 2.0f - 1.0f;
      float a = Random01() * 2.0f * pi;
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
      // Uniform over the cone's cap around +z.
      float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
      // An angle of 60 gives cosMax 0.5 and z between 0.5 and 1; an angle of 0 sends everything
      // straight along +z.
      float z = 1.0f - Random01() * (1.0f - cosMax);
      float a = Random01() * 2.0f * pi;
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
    }
    Particle p;
    // Offset and velocity share one direction, so particles move outward from the centre.
    p.position = dir * (shapeRadius * Random01());
    p.velocity = dir * Range(startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World) {
      // The shape keeps the system's orientation; only its centre moves with EmitAt.
      p.position = atOrigin ? origin + t.TransformVector(p.position) : t.TransformPoint(p.position);
      p.velocity = t.TransformDirection(p.velocity);
    } else if (atOrigin) {
      p.position += origin;
    }
    p.startColor = glm::mix(startColorA, startColorB, Random01());
    p.startSize = Range(startSize);
    p.rotation = glm::radians(Range(startRotation));
    // The floor keeps the division by lifetime in CollectBillboards from dividing by zero.
    p.lifetime = std::max(Range(startLifetime), 1e-4f);
    run_.particles.push_back(p);
  }
}

void ParticleSystem::Finish() {
  // Cleared before the callback, so that onStopped can start a new run without having it cancelled
  // here. The stop action still follows.
  run_.alive = false;
  if (onStopped) onStopped();
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(&gameObject());
      break;
  }
}

float ParticleSystem::Random01() {
  if (run_.rng == 0) {
    // Seeded on first use: a nonzero randomSeed repeats the same sequence, otherwise the instance
    // id sets it.
    run_.rng = randomSeed != 0 ? randomSeed : InstanceId();
    run_.rng = run_.rng * 0x9E3779B97F4A7C15ull + 1;
  }
  // splitmix64
  uint64_t z = (run_.rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds up
  // to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Appends to `out` without clearing it, so several systems can share one list.
void ParticleSystem::CollectBillboards(std::vector<BillboardParticle>& out) const {
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  const glm::mat4& m = transform().localToWorldMatrix();
  for (const Particle& p : run_.particles) {
    float life = p.age / p.lifetime;
    BillboardParticle b;
    b.position = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
    // Scales linearly from 1 to sizeOverLifetimeEnd: with an end of 0, a quarter of the way
    // through life leaves 0.75 of the start size.
    b.size = p.startSize * (1.0f + (sizeOverLifetimeEnd - 1.0f) * life);
    b.color = p.startColor;
    if (colorOverLifetime) b.color *= glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, life);
    b.rotation = p.rotation;
    out.push_back(b);
  }
}

}  // namespace engine
