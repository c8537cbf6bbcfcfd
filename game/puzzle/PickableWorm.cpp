/*
 * Rebuilds a worm's curve as a chain of nodes under a holder object and later lets those nodes
 * drive the curve's points. Initialize must run first, since it fills the worm, nodes, holder and
 * chain that PickedUp relies on. PickedUp connects each node to the curve point of the same index
 * and moves the holder to the picker, after which LateUpdate pushes the nodes every frame.
 */
#include "game/puzzle/PickableWorm.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/VerletChain.h"
#include "engine/spline/SplineNode.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"

namespace game {

namespace {
// Vectors too short to give a direction fall back to +z for forward and +y for up.
glm::quat Look(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = glm::length(forward) > 1e-6f ? forward : glm::vec3(0.0f, 0.0f, 1.0f);
  return engine::LookRotation(f, glm::length(up) > 1e-6f ? up : glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

void PickableWorm::Initialize(Worm& target) {
  worm = &target;
  isPickedUp_ = false;
  // The chain lies along the head's way, as the worm lay before it was clipped.
  const std::vector<engine::SplinePoint>& before = target.Points();
  // Copied out before Clip, because the reference follows the worm's own points and Clip may
  // change them.
  const glm::vec3 tangent = before.empty() ? glm::vec3(0, 0, 1) : before.back().tangent;
  const glm::vec3 normal = before.empty() ? glm::vec3(0, 1, 0) : before.back().normal;

  target.Clip();
  target.SetLimp(true);
  const int n = static_cast<int>(target.Points().size());
  nodes.assign(static_cast<size_t>(n), {});

  engine::GameObject* holder =
      engine::GameObject::Create(target.gameObject().name() + "_nodes", &target.transform());
  nodesHolder = holder;
  holder->transform().SetPosition(
      target.transform().TransformPoint(target.LocalSpline().EvaluatePosition(0.5f)));
  holder->transform().SetLocalRotation(Look(tangent, normal));

  const float length = target.Length();
  std::vector<engine::GameObject*> objects(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go =
        engine::GameObject::Create("Node_" + std::to_string(i), &holder->transform());
    // Spaces the nodes evenly about the holder: 5 nodes on a length of 4 sit at -2, -1, 0, 1 and
    // 2. A single node goes to the middle, avoiding a division by zero.
    const float along = n > 1 ? -length / 2.0f + static_cast<float>(i) * length / (n - 1) : 0.0f;
    const engine::SplinePoint& p = target.Points()[static_cast<size_t>(i)];
    go->transform().SetLocalPositionAndRotation(glm::vec3(0.0f, 0.0f, along),
                                                Look(p.tangent, p.normal));
    nodes[static_cast<size_t>(i)] = go->AddComponent<engine::SplineNode>();
    objects[static_cast<size_t>(i)] = go;
  }
  // Both ends chain towards the middle; the two middle nodes hang from the holder.
  for (int j = 0; j <= n / 2 - 2; ++j) {
    // With 6 nodes, 0 hangs from 1 and 1 from 2, while 5 hangs from 4 and 4 from 3, leaving 2 and
    // 3 under the holder. An odd count leaves three: of 5 nodes, 1, 2 and 3 stay.
    objects[static_cast<size_t>(j)]->transform().SetParent(
        &objects[static_cast<size_t>(j) + 1]->transform(), true);
    objects[static_cast<size_t>(n - 1 - j)]->transform().SetParent(
        &objects[static_cast<size_t>(n - 2 - j)]->transform(), true);
  }

  auto* c = holder->AddComponent<engine::VerletChain>();
  engine::Transform& h = holder->transform();
  // The holder's remaining direct children become the chain's roots, so this has to follow the
  // reparenting above.
  if (h.childCount() == 1) {
    c->roots.emplace_back(&h.GetChild(0)->gameObject());
  } else {
    for (size_t i = 0; i < h.childCount(); ++i) c->roots.emplace_back(&h.GetChild(i)->gameObject());
  }
  c->Build();
  chain = c;
}

void PickableWorm::PickedUp(engine::Transform& holdParent) {
  Worm* w = worm.get();
  if (!w) return;
  // The callbacks hold a Ref and check it on each call, so they do nothing once the worm is gone.
  engine::Ref<Worm> target(w);
  for (size_t i = 0; i < nodes.size(); ++i)
    if (engine::SplineNode* node = nodes[i].get())
      node->Connect(static_cast<int>(i), [target](int index, const glm::vec3& world) {
        if (Worm* wm = target.get())
          wm->SetPointPosition(index, wm->transform().InverseTransformPoint(world));
      });
  if (!w->IsUnblocked()) {
    GameManager* gm = GameManager::Instance();
    Level* level = gm ? gm->CurrentLevel().get() : w->GetLevel();
    if (!level) level = w->GetLevel();
    if (level) level->WormRemoved(w);
  }
  w->Release();
  if (engine::GameObject* holder = nodesHolder.get()) {
    holder->transform().SetParent(&holdParent, true);
    if (engine::VerletChain* c = chain.get()) {
      c->force = PICKED_FORCE;
      c->Build();
    }
  }
  // Set last, so LateUpdate starts pushing only when the nodes are connected and the holder has
  // its new parent.
  isPickedUp_ = true;
}

void PickableWorm::LateUpdate() {
  if (!isPickedUp_) return;
  Worm* w = worm.get();
  if (!w) return;
  for (const auto& node : nodes)
    if (engine::SplineNode* n = node.get()) n->Push();
  // Announced once, after all the nodes have pushed, so listeners see the whole curve in its new
  // shape.
  w->InvokeOnMoved();
}

void PickableWorm::Hide() {
  gameObject().SetActive(false);
}

engine::Transform* PickableWorm::HoldTransform() const {
  engine::GameObject* holder = nodesHolder.get();
  return holder ? &holder->transform() : nullptr;
}

// Before Initialize has made a holder, this component's own position stands in.
glm::vec3 PickableWorm::PickUpPosition() const {
  engine::GameObject* holder = nodesHolder.get();
  return holder ? holder->transform().position() : transform().position();
}

}  // namespace game
