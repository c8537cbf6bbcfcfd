#pragma once
// The body mesh of a worm: a lit tube with rounded ends along the worm's
// curve between two curve percents (the clip range its WormClipper sets),
// optionally banded with stripes that travel with the body.
//
// The mesh follows lazily: only in a frame in which the clip range, the
// curve or the settings changed, and only when a render system is installed
// to draw it, so a headless run without a renderer never builds meshes. The
// first frame with a renderer builds what is pending.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/SlidingTube.h"
#include "engine/spline/TubeMesh.h"

namespace engine {
class Mesh;
struct MeshData;
}  // namespace engine

namespace game {

class Worm;

class WormTube : public engine::Component {
 public:
  WormTube();
  // A template's copy: the same settings, a mesh of its own.
  WormTube(const WormTube& o);
  ~WormTube() override;

  engine::Ref<Worm> worm;
  engine::TubeSettings settings;
  // Darkening of every other stripe (0: no stripes drawn).
  float stripeShade = 0.0f;

  void SetClipRange(double from, double to);
  double ClipFrom() const { return settings.clipFrom; }
  double ClipTo() const { return settings.clipTo; }
  // Stripes over the whole curve; 0 for none.
  void SetStripeCount(int count);
  int StripeCount() const { return stripeCount_; }
  void SetUvScale(float x, float y);
  // Length of the curve followed, from percent 0 to 1.
  float PathLength() const;

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
  // Builds now if anything changed. A slid clip range moves the body in place (see
  // engine::SlidingTube); anything else builds it anew.
  void RebuildIfNeeded();
  uint64_t BuildCount() const { return builds_; }
  const engine::SlidingTube& Tube() const { return tube_; }

  void Awake() override;
  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void Build();
  void ApplyStripes(engine::MeshData& data);

  std::shared_ptr<engine::Mesh> mesh_;
  engine::SlidingTube tube_;
  // The body with fewer sides and cap rings, which a backend draws while the tube is thin on
  // screen (one of mesh_'s stand-ins); made only for a backend that draws stand-ins.
  std::shared_ptr<engine::Mesh> coarse_;
  engine::SlidingTube coarseTube_;
  bool builtStandIn_ = false;  // whether the last build made the coarser tube
  uint64_t builtSplineVersion_ = 0;
  uint64_t builds_ = 0;
  int stripeCount_ = 0;
  bool dirty_ = true;
};

}  // namespace game
