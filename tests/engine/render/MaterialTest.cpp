/*
 * Checks how a material stores its properties and how renderers share one. Several renderers can
 * point to one shared Material; the first call to material() gives a renderer its own copy, and
 * from then on renderMaterial(), the one used for drawing, returns that copy. Assigning a new
 * shared material ends this. Version numbers grow with changes, so a user of the material can
 * notice them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(MaterialTest, NamedPropertiesAndVersions) {
  Material m(ShaderKind::Lit, "Worm");
  EXPECT_EQ(m.color(), glm::vec4(1.0f)) << "_Color starts white";
  EXPECT_FALSE(m.HasFloat("_Outline"));
  // A missing float reads as 0, so only HasFloat() can tell it from one that was set to 0.
  EXPECT_EQ(m.GetFloat("_Outline"), 0.0f);
  uint64_t v = m.version();
  m.SetFloat("_Outline", 2.5f);
  m.SetColor("_Color", {1, 0, 0, 1});
  m.SetColor("_Color", {0, 1, 0, 1});
  auto tex = std::make_shared<Texture>();
  m.SetMainTexture(tex);
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.GetFloat("_Outline"), 2.5f);
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  EXPECT_EQ(m.renderQueue(), RenderQueue::kGeometry);
  m.SetShader(ShaderKind::UnlitTransparent);
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.renderQueue(), RenderQueue::kTransparent);
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);
  // -1 removes the override of 3100 and returns to the queue of the present shader kind, which is
  // by now the transparent one.
  m.SetRenderQueue(-1);
  EXPECT_EQ(m.renderQueue(), RenderQueue::kTransparent);
}

TEST(MaterialTest, RendererInstanceIsClonedOnceAndLeavesTheSharedOneAlone) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  auto shared = std::make_shared<Material>(ShaderKind::Lit, "Skin");
  shared->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* ra = a->AddComponent<MeshRenderer>(shared);
  auto* rb = b->AddComponent<MeshRenderer>(shared);

  EXPECT_EQ(ra->renderMaterial(), shared.get());
  EXPECT_FALSE(ra->hasMaterialInstance());
  Material& mine = ra->material();
  EXPECT_EQ(&ra->material(), &mine) << "cloned on first access only";
  EXPECT_NE(&mine, shared.get());
  EXPECT_EQ(mine.name(), "Skin (Instance)");
  EXPECT_EQ(mine.color(), shared->color());
  mine.SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(ra->renderMaterial(), &mine);
  EXPECT_EQ(ra->sharedMaterial(), shared);
  EXPECT_EQ(rb->renderMaterial(), shared.get()) << "other renderers keep the shared material";

  // A clone of the object draws with what the original draws, without an instance of its own.
  auto* rc = Instantiate(*a)->GetComponent<MeshRenderer>();
  // The clone draws with the original's instance, so later changes to that instance show on both
  // objects.
  EXPECT_EQ(rc->renderMaterial(), &mine);
  EXPECT_FALSE(rc->hasMaterialInstance());

  auto other = std::make_shared<Material>(ShaderKind::Unlit);
  // The renderer gives up its instance here, so the reference mine is not used past this point.
  ra->SetSharedMaterial(other);
  EXPECT_FALSE(ra->hasMaterialInstance());
  EXPECT_EQ(ra->renderMaterial(), other.get());
}

}  // namespace
