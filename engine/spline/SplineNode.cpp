/*
 * Copies a node's world position into the points it is connected to. The two Connect overloads
 * fill one list with two kinds of entry, spline targets and callbacks, and Push walks that list in
 * the order of connection. No point moves until Push or PushAll runs.
 */
#include "engine/spline/SplineNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

void SplineNode::Connect(Spline& spline, int index, const Transform* space) {
  Connection c;
  c.index = index;
  c.spline = &spline;
  if (space) c.space = &space->gameObject();
  // Kept apart from the reference so that Push can tell a world-space connection from one whose
  // space object has gone.
  c.hasSpace = space != nullptr;
  connections_.push_back(std::move(c));
}

void SplineNode::Connect(int index, Writer writer) {
  Connection c;
  c.index = index;
  c.writer = std::move(writer);
  connections_.push_back(std::move(c));
}

void SplineNode::Disconnect() {
  connections_.clear();
}

void SplineNode::Push() const {
  const glm::vec3 world = transform().position();
  for (const Connection& c : connections_) {
    if (c.writer) {
      c.writer(c.index, world);
      continue;
    }
    if (!c.spline) continue;
    if (c.hasSpace) {
      const GameObject* space = c.space.get();
      if (!space) continue;  // its space is gone with its owner
      c.spline->SetPointPosition(c.index, space->transform().InverseTransformPoint(world));
    } else {
      c.spline->SetPointPosition(c.index, world);
    }
  }
}

void SplineNode::PushAll(const std::vector<SplineNode*>& nodes) {
  for (const SplineNode* n : nodes)
    if (n) n->Push();
}

}  // namespace engine
