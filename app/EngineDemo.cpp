/*
 * Builds the demo scene entirely in code. `RegisterEngineDemo` hands `BuildDemo` to the scene
 * manager, which uses it to fill the scene when it is loaded by name. After that two small
 * components animate their own objects each frame, and the button's listener is the only link
 * between the interface and the particles: a tap raises the count and throws a burst of sparks.
 */
#include "app/EngineDemo.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/Spline.h"
#include "engine/spline/TubeMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace app {
namespace {

using namespace engine;

// Turns its object slowly.
class Spinner : public Component {
 public:
  void Update() override {
    // Scaled by the frame's time, so the turn is 40 per second at any frame rate.
    transform().Rotate({0.3f, 1.0f, 0.0f}, 40.0f * Time::deltaTime(), Space::World);
  }
};

// A tube that crawls along a wave, rebuilt each frame from its spline.
class Crawler : public Component {
 public:
  // The mesh is made once and shared with the `MeshFilter`. `Update` refills that same mesh, so
  // neither the filter nor the renderer has to be touched again.
  void Awake() override {
    mesh_ = std::make_shared<Mesh>("crawler");
    gameObject().AddComponent<MeshFilter>(mesh_);
    auto material = std::make_shared<Material>(ShaderKind::Lit, "crawler");
    material->SetColor("_Color", {0.35f, 0.85f, 0.35f, 1.0f});
    gameObject().AddComponent<MeshRenderer>(material);
  }
  void Update() override {
    // The shape follows from the current time alone; nothing is added up from frame to frame.
    float t = static_cast<float>(Time::time());
    std::vector<SplinePoint> points;
    // Twelve points 0.4 apart run from x = -2.2 to 2.2, centred on the object.
    for (int i = 0; i < 12; ++i) {
      SplinePoint p;
      float x = -2.2f + 0.4f * static_cast<float>(i);
      // The wave is 0.35 high to either side. With the phase 2x + 3t its crests travel towards
      // negative x at 1.5 units a second.
      p.position = {x, 0.35f * std::sin(2.0f * x + 3.0f * t), 0.0f};
      p.size = 0.22f;
      points.push_back(p);
    }
    // The order counts: the tube is built from the spline, so the new points must be set and the
    // spline rebuilt first.
    spline_.SetPoints(points);
    spline_.Rebuild();
    TubeSettings tube;
    tube.sides = 12;
    tube.caps = TubeCap::Round;
    BuildTube(spline_, tube, mesh_->data);
  }

 private:
  Spline spline_;
  std::shared_ptr<Mesh> mesh_;
};

void BuildDemo(Scene& scene) {
  // Without a render system only the background is skipped; the scene is still built.
  if (auto* rs = RenderSystem::Current())
    rs->SetBackgroundGradient({0.55f, 0.78f, 0.98f, 1.0f}, {0.98f, 0.86f, 0.72f, 1.0f});

  GameObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.0f, 0.0f, -7.0f});
  cam->AddComponent<Camera>();

  GameObject* ball = scene.CreateObject("Ball");
  ball->transform().SetPosition({0.0f, 1.3f, 0.0f});
  ball->AddComponent<MeshFilter>(MakeSphereMesh(0.9f, 32, 20));
  auto ballMaterial = std::make_shared<Material>(ShaderKind::Lit, "ball");
  ballMaterial->SetColor("_Color", {1.0f, 0.45f, 0.3f, 1.0f});
  ball->AddComponent<MeshRenderer>(ballMaterial);
  ball->AddComponent<Outline>();
  ball->AddComponent<Spinner>();

  GameObject* crawler = scene.CreateObject("Crawler");
  crawler->transform().SetPosition({0.0f, -1.2f, 0.0f});
  crawler->AddComponent<Crawler>();

  GameObject* sparks = scene.CreateObject("Sparks");
  // At the ball's height but one unit nearer the camera, so that the burst starts in front of the
  // ball's centre.
  sparks->transform().SetPosition({0.0f, 1.3f, -1.0f});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // No loop, no start on awake and a rate of zero: the system emits nothing by itself, and sparks
  // come only from the `Emit` call in the button's listener.
  ps->looping = false;
  ps->playOnAwake = false;
  ps->rateOverTime = 0.0f;
  ps->shape = ParticleShape::Sphere;
  ps->startLifetime = FloatRange{0.6f, 1.0f};
  ps->startSpeed = FloatRange{2.0f, 4.0f};
  ps->startSize = FloatRange{0.1f, 0.2f};
  ps->startColorA = {1.0f, 0.9f, 0.3f, 1.0f};
  ps->startColorB = {1.0f, 0.5f, 0.2f, 1.0f};
  ps->gravityModifier = 0.5f;
  ps->colorOverLifetime = true;

  GameObject* canvas = ui::UIFactory::CreateCanvas("Canvas");
  auto* root = canvas->GetComponent<ui::RectTransform>();
  ui::Text* title =
      ui::UIFactory::CreateText("Title", root, {900, 140}, "Engine demo", 88, ui::FontStyle::Bold);
  auto* titleRt = title->GetComponent<ui::RectTransform>();
  // Two equal anchors pin the title to one point, the middle of the top edge, and -160 moves it
  // down from there. The button does the same from the bottom edge with +260, so both keep their
  // distance from the edge on a screen of another height.
  titleRt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  titleRt->SetAnchoredPosition({0, -160});
  ui::Image* coin =
      ui::UIFactory::CreateImage("Coin", root, {120, 120}, "Coin", {1.0f, 0.82f, 0.2f, 1.0f});
  auto* coinRt = coin->GetComponent<ui::RectTransform>();
  coinRt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  coinRt->SetAnchoredPosition({110, -320});
  ui::Text* count =
      ui::UIFactory::CreateText("Count", root, {400, 120}, "0", 72, ui::FontStyle::Bold);
  auto* countRt = count->GetComponent<ui::RectTransform>();
  countRt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  // Same anchor and same height as the coin, which puts the number on the coin's row, to its
  // right.
  countRt->SetAnchoredPosition({390, -320});
  ui::Button* button =
      ui::UIFactory::CreateButton("Tap", root, {560, 160}, "Tap me", {0.3f, 0.78f, 0.35f, 1.0f});
  auto* buttonRt = button->GetComponent<ui::RectTransform>();
  buttonRt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttonRt->SetAnchoredPosition({0, 260});
  // The listener holds checked references instead of raw pointers, so a tap after the text or the
  // particles are gone skips that part.
  Ref<ui::Text> countRef(count);
  Ref<ParticleSystem> sparksRef(ps);
  // The count lives on the heap because a lambda that is not `mutable` cannot change an int it
  // captured by value; copies of the listener also share the one count.
  auto taps = std::make_shared<int>(0);
  button->onClick.AddListener([countRef, sparksRef, taps] {
    ++*taps;
    if (countRef) countRef->SetText(std::to_string(*taps));
    if (sparksRef) sparksRef->Emit(40);
  });
}

}  // namespace

// Only registers the scene; it has to be called before `kEngineDemoScene` is loaded.
void RegisterEngineDemo(SceneManager& scenes) {
  scenes.Register(kEngineDemoScene, 100, BuildDemo);
}

}  // namespace app
