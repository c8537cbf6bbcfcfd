#pragma once
// CPU particles drawn as camera-facing billboards. The system plays for `duration` seconds
// (again and again when `looping`), emitting `rateOverTime` particles a second plus its bursts;
// Emit(n) adds particles at once whether playing or not. When it has stopped emitting and its
// last particle has died, `onStopped` is called and `stopAction` applied. Simulated in Update
// with scaled time (real time when `useUnscaledTime`).
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;
struct BillboardParticle;

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a range
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each loop
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;  // between cycles
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
// Where particles start and which way they fly: a cone around the object's forward axis, or
// every direction from a sphere. Both start within `shapeRadius` of the centre.
enum class ParticleShape { Cone, Sphere };

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  glm::vec4 startColor{1.0f};
  float startSize = 1.0f;
  float rotation = 0.0f;  // radians
  float lifetime = 1.0f;
  float age = 0.0f;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  // A copy takes the settings, not the particles.
  ParticleSystem(const ParticleSystem&) = default;
  ~ParticleSystem() override;

  // Main.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{1.0f};
  FloatRange startRotation{0.0f};  // degrees
  // Each particle's colour is a random mix of these two.
  glm::vec4 startColorA{1.0f};
  glm::vec4 startColorB{1.0f};
  float gravityModifier = 0.0f;  // × 9.81 units/s² downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::function<void()> onStopped;

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;  // cone half-angle, degrees
  float shapeRadius = 0.0f;

  // Over the lifetime: the colour is multiplied by a mix from `colorOverLifetimeStart` to
  // `colorOverLifetimeEnd` (when enabled); the size goes from 1× to `sizeOverLifetimeEnd`×.
  bool colorOverLifetime = false;
  glm::vec4 colorOverLifetimeStart{1.0f};
  glm::vec4 colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
  float sizeOverLifetimeEnd = 1.0f;

  // Drawn with this material (a soft round dot when null).
  std::shared_ptr<Material> material;
  // 0: seeded from the object's id.
  uint32_t randomSeed = 0;

  void Play();
  // Stops emitting; the living particles play out unless `clear`.
  void Stop(bool clear = false);
  void Emit(int count);
  // Emit(count) with the shape centred on a world position instead of the system's own: one
  // system serves bursts wherever they happen (a ball landing, a splash).
  void EmitAt(const glm::vec3& position, int count);
  void Clear();
  // Advances by `dt` seconds (what Update does with the frame's time).
  void Simulate(float dt);

  // The emission switch: while off, a playing system spawns nothing (rate and bursts), its
  // clock runs on and the living particles play out; on again, spawning resumes.
  void SetEmissionEnabled(bool enabled);
  bool IsEmissionEnabled() const { return emissionEnabled_; }

  bool isPlaying() const { return run_.playing; }
  // Playing or with particles alive.
  bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  // Seconds into the current loop.
  float time() const { return run_.time; }
  const std::vector<Particle>& particles() const { return run_.particles; }

  // Appends the living particles as billboards in world space.
  void CollectBillboards(std::vector<BillboardParticle>& out) const;

  static const std::vector<ParticleSystem*>& Live();

  // Plays when enabled with `playOnAwake` and nothing left from before.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Runtime state; a copied system starts from nothing.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    std::vector<Particle> particles;
    std::vector<int> burstCycles;  // cycles fired per burst in this loop
    float time = 0.0f;
    double emitCarry = 0.0;
    uint64_t rng = 0;
    bool playing = false;
    bool alive = false;  // has been playing or held particles since it last finished
  };

  void Spawn(int count);
  // Spawn with the shape's centre at `origin` (in the simulation space).
  void SpawnFrom(int count, const glm::vec3& origin, bool atOrigin);
  void Advance(float dt);
  void FireBursts(float end, bool spawn = true);
  void Finish();
  float Random01();
  float Range(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }

  Runtime run_;
  bool emissionEnabled_ = true;
};

}  // namespace engine
