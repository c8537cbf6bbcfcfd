#pragma once
// A curve node: a transform that, once connected to points of curves, moves
// those points with itself. Push() writes the node's place to every
// connection; the curve's owner calls it (or PushAll) before it rebuilds, so
// the points see wherever physics or tweens left the node this frame.
//
// A connection to a Spline writes the position into the spline's own space
// (`space`: the transform the points are local to; null: world) through
// Spline::SetPointPosition, which keeps each point's tangent. A connection may
// instead write through a callback, for owners that keep their own copy of the
// points.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Spline;
class Transform;

class SplineNode : public Component {
 public:
  using Writer = std::function<void(int index, const glm::vec3& world)>;

  // `spline` must outlive the connection (Disconnect, or the node's end).
  void Connect(Spline& spline, int index, const Transform* space = nullptr);
  void Connect(int index, Writer writer);
  void Disconnect();
  int ConnectionCount() const { return static_cast<int>(connections_.size()); }

  void Push() const;
  static void PushAll(const std::vector<SplineNode*>& nodes);

 private:
  struct Connection {
    int index = 0;
    Spline* spline = nullptr;
    Ref<GameObject> space;
    bool hasSpace = false;
    Writer writer;
  };
  std::vector<Connection> connections_;
};

}  // namespace engine
