/*
 * Deforms a three-vertex mesh by weighted shapes and compares the result with positions worked out
 * by hand. The shared base mesh holds the shapes, while each BlendShapeRenderer keeps its own
 * weights and its own deformed copy, which the object's MeshFilter hands to drawing. Setting a
 * weight only notes the change; the next Tick(), or a direct Apply(), rebuilds the copy. The tests
 * also cover cloned objects and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// Three vertices facing +z; "squeeze" pulls them in along x, "bulge" pushes
// them out along z and tips their normals towards +x.
std::shared_ptr<Mesh> Bottle() {
  auto mesh = std::make_shared<Mesh>("Bottle");
  mesh->data.positions = {{-2, 0, 0}, {2, 0, 0}, {0, 4, 0}};
  mesh->data.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  mesh->data.uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
  mesh->data.indices = {0, 1, 2};
  // Deltas are offsets at full weight, one per vertex. An empty normal list is allowed and means
  // that the shape leaves normals alone.
  EXPECT_TRUE(mesh->AddBlendShape({"squeeze", {{2, 0, 0}, {-2, 0, 0}, {0, -2, 0}}, {}}));
  EXPECT_TRUE(mesh->AddBlendShape(
      {"bulge", {{0, 0, 4}, {0, 0, 4}, {0, 0, 8}}, {{1, 0, -1}, {1, 0, -1}, {1, 0, -1}}}));
  return mesh;
}

class BlendShapeTest : public ::testing::Test {
 protected:
  BlendShapeRenderer* Make(GameObject* g) {
    // No MeshFilter is added here, yet the object has one afterwards, holding the deformed mesh.
    g->AddComponent<MeshRenderer>();
    return g->AddComponent<BlendShapeRenderer>(base);
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  std::shared_ptr<Mesh> base = Bottle();
  // Members are initialised in the order they are declared, so the engine exists before this
  // object is created.
  GameObject* go = GameObject::Create("Bottle");
};

}  // namespace

TEST_F(BlendShapeTest, VerticesFollowTheWeights) {
  BlendShapeRenderer* r = Make(go);
  ASSERT_EQ(r->blendShapeCount(), 2);
  EXPECT_EQ(r->GetBlendShapeIndex("bulge"), 1);
  EXPECT_EQ(r->GetBlendShapeIndex("nope"), -1);
  // The object's renderer draws the deformed copy, never the shared mesh.
  ASSERT_NE(go->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(go->GetComponent<MeshFilter>()->mesh(), r->mesh());
  EXPECT_NE(r->mesh(), base);

  struct Case {
    float weight;
    glm::vec3 first, top;
  };
  const Case cases[] = {
      {0.0f, {-2, 0, 0}, {0, 4, 0}},
      {50.0f, {-1, 0, 0}, {0, 3, 0}},
      {100.0f, {0, 0, 0}, {0, 2, 0}},
  };
  // Weights are percentages: at 50 the first vertex moves from x = -2 by 0.5 * 2 to -1, and the
  // top from y = 4 by 0.5 * -2 to 3. Each round starts again from the base mesh, otherwise the
  // offsets of earlier rounds would pile up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    r->SetBlendShapeWeight(0, c.weight);
    engine.Tick();
    const MeshData& d = r->mesh()->data;
    EXPECT_EQ(d.positions[0], c.first);
    EXPECT_EQ(d.positions[2], c.top);
    EXPECT_EQ(d.normals[0], glm::vec3(0, 0, 1));  // the squeeze leaves normals alone
    EXPECT_EQ(d.indices, base->data.indices);
    EXPECT_EQ(d.uvs, base->data.uvs);
  }
  EXPECT_EQ(base->data.positions[0], glm::vec3(-2, 0, 0)) << "the shared mesh stays as it is";

  // Both shapes add up; normals move and are renormalised.
  r->SetBlendShapeWeight(1, 50.0f);
  // Apply() rebuilds at once, without a frame. The squeeze is still at 100 from the last case, so
  // the top vertex is (0, 4, 0) + (0, -2, 0) + 0.5 * (0, 0, 8) = (0, 2, 4).
  r->Apply();
  const MeshData& d = r->mesh()->data;
  EXPECT_EQ(d.positions[2], glm::vec3(0, 2, 4));
  const glm::vec3 n = d.normals[1];
  EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-6f);  // (0, 0, 1) + 0.5 * (1, 0, -1), renormalised
  EXPECT_NEAR(n.y, 0.0f, 1e-6f);
  EXPECT_NEAR(n.z, std::sqrt(0.5f), 1e-6f);
}

TEST_F(BlendShapeTest, RebuildsOncePerChangeAndNeverWhenNothingChanged) {
  BlendShapeRenderer* r = Make(go);
  // This first frame gets any initial build out of the way, so that the counts below measure only
  // the weight changes.
  engine.Tick();
  const uint64_t start = r->rebuildCount();
  const uint64_t version = r->mesh()->version();

  r->SetBlendShapeWeight(0, 30.0f);
  r->SetBlendShapeWeight(1, 60.0f);
  r->SetBlendShapeWeight(0, 40.0f);
  EXPECT_EQ(r->rebuildCount(), start) << "changes wait for the frame";
  engine.Tick();
  EXPECT_EQ(r->rebuildCount(), start + 1);
  EXPECT_GT(r->mesh()->version(), version);

  const uint64_t after = r->mesh()->version();
  r->SetBlendShapeWeight(0, 40.0f);  // the weight it has
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(r->rebuildCount(), start + 1);
  EXPECT_EQ(r->mesh()->version(), after) << "nothing to upload again";

  // Going back to zero is a change like any other: without a rebuild the copy would keep the old
  // bulge.
  r->SetBlendShapeWeight(1, 0.0f);
  engine.Tick();
  EXPECT_EQ(r->rebuildCount(), start + 2);
}

TEST_F(BlendShapeTest, CopiesKeepTheirOwnWeights) {
  BlendShapeRenderer* r = Make(go);
  r->SetBlendShapeWeight(0, 100.0f);
  engine.Tick();
  GameObject* copy = Instantiate(*go);
  auto* cr = copy->GetComponent<BlendShapeRenderer>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->GetBlendShapeWeight(0), 100.0f);
  EXPECT_NE(cr->mesh(), r->mesh());
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh(), cr->mesh());
  // No frame has run since Instantiate(), so the copy's mesh is already deformed by the weights it
  // took over.
  EXPECT_EQ(cr->mesh()->data.positions[0], glm::vec3(0, 0, 0));

  cr->SetBlendShapeWeight(0, 0.0f);
  r->SetBlendShapeWeight(1, 100.0f);
  // One frame serves both objects. The copy returns to the base position, while the original adds
  // both shapes at full weight: (-2, 0, 0) + (2, 0, 0) + (0, 0, 4) = (0, 0, 4).
  engine.Tick();
  EXPECT_EQ(cr->mesh()->data.positions[0], glm::vec3(-2, 0, 0));
  EXPECT_EQ(r->mesh()->data.positions[0], glm::vec3(0, 0, 4));
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(cr->GetBlendShapeWeight(1), 0.0f);
}

TEST_F(BlendShapeTest, BadShapesAndWeightsAreRefusedOrClamped) {
  LogCapture logs;
  EXPECT_FALSE(base->AddBlendShape({"short", {{1, 0, 0}}, {}}));
  EXPECT_TRUE(logs.Contains("Mesh 'Bottle': blend shape 'short' refused: 1 position deltas for 3",
                            LogLevel::Error));
  // Normal deltas may be left out, but if given there must be one for each vertex; here there is 1
  // for 3.
  EXPECT_FALSE(base->AddBlendShape({"normals", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}}}));
  EXPECT_TRUE(logs.Contains("blend shape 'normals' refused: 1 normal deltas"));
  // The counts are right this time; the name is already taken, and a lookup by name could not tell
  // the two apart.
  EXPECT_FALSE(base->AddBlendShape({"squeeze", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}}));
  EXPECT_EQ(base->blendShapes().size(), 2u);

  BlendShapeRenderer* r = Make(go);
  r->SetBlendShapeWeight(0, 150.0f);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100.0f);
  r->SetBlendShapeWeight(0, -5.0f);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 0.0f);
  // A NaN that got into the weights would spread to the positions it scales, and comparing it with
  // the old weight would always report a change.
  r->SetBlendShapeWeight(1, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(r->GetBlendShapeWeight(1), 0.0f);
  // Two shapes have indices 0 and 1, so 2 is the first one out of range. Setting it logs an error,
  // and reading it gives 0.
  r->SetBlendShapeWeight(2, 10.0f);
  EXPECT_TRUE(logs.Contains("no blend shape 2", LogLevel::Error));
  EXPECT_EQ(r->GetBlendShapeWeight(2), 0.0f);
  engine.Tick();
  EXPECT_EQ(r->mesh()->data.positions, base->data.positions);
}
