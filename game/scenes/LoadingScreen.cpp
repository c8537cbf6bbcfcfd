/*
 * Builds a plain full-screen canvas with a background and a text, and keeps it alive across scene
 * changes until the main scene has loaded. Build makes the objects and adds the component last;
 * Awake then marks the root as persistent and subscribes to scene loads.
 */
#include "game/scenes/LoadingScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/scenes/SceneNames.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// Over anything the start and core scenes may draw.
constexpr int kSortingOrder = 100;

}  // namespace

LoadingScreen* LoadingScreen::Build(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateObject(kObjectName);
  root->AddComponent<RectTransform>();
  root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::ui::CanvasScaler>();
  RectTransform* rect = RectTransform::Of(*root);

  auto* background =
      UIFactory::CreateImage("Background", rect, {0.0f, 0.0f}, "", UIStyle::kBackdrop);
  RectTransform* backgroundRect = RectTransform::Of(background->gameObject());
  // Anchors on opposite corners with a zero size delta make the background take the canvas's size
  // at any resolution, which is why it is created with size zero.
  backgroundRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  backgroundRect->SetSizeDelta({0.0f, 0.0f});
  backgroundRect->SetAnchoredPosition({0.0f, 0.0f});

  auto* text = UIFactory::CreateText("LoadingText", rect, {800.0f, 120.0f}, kText, 64,
                                     engine::ui::FontStyle::Bold);
  text->SetColor(UIStyle::kInk);
  text->SetRaycastTarget(false);
  RectTransform* textRect = RectTransform::Of(text->gameObject());
  textRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  textRect->SetAnchoredPosition({0.0f, 120.0f});

  return root->AddComponent<LoadingScreen>();
}

void LoadingScreen::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  // Loads of other scenes are ignored, so the object stays through them. Destroying the root takes
  // the canvas, its children and this subscription's holder together.
  sceneLoaded_ = engine::Engine::Current().scenes().sceneLoaded.Subscribe(
      [this](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == kMainScene) engine::Destroy(&gameObject());
      },
      this);
}

}  // namespace game::scenes
