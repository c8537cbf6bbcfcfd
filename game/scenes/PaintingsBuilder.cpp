/*
 * Sets up the painting objects of a scene in one pass: the service with its library read from the
 * assets root, the jar, the spawner, the artwork canvas and a button on the play screen. The
 * camera controller is found through its singleton, so it has to exist before this runs if the jar
 * is to get a parent and the overlay camera its mask. The button itself holds no logic and passes
 * its click to the gameplay controller.
 */
#include "game/scenes/PaintingsBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/core/AssetsRoot.h"
#include "game/meta/paintings/PaintingGallery.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/meta/paintings/SpecialWorm.h"
#include "game/puzzle/CameraController.h"
#include "game/screens/GameplayStateController.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

void BuildPaintings(engine::Scene& scene, GameplayStateController& gameplay,
                    RectTransform* overlay) {
  auto* service = scene.CreateObject("PaintingService")->AddComponent<PaintingService>();
  service->LoadLibrary(AssetsRoot::Get() / "paintings");
  // Without a camera controller the build still goes on: the jar is created with a null parent and
  // the culling mask is left alone.
  CameraController* cameras = CameraController::Instance();
  engine::Transform* cameraTf = cameras ? &cameras->transform() : nullptr;
  PaintsJar* jar = PaintsJar::Create(cameraTf);
  // Its place in front of the painting screen: low in the middle of the view.
  jar->transform().SetLocalPosition({0.0f, -4.2f, 12.0f});
  // The painting screen's overlay camera draws the jar and its balls over the screen.
  if (cameras && cameras->OverlayCamera())
    cameras->OverlayCamera()->cullingMask = 1u << PaintsJar::kBallLayer;
  scene.CreateObject("SpecialWormSpawner")->AddComponent<SpecialWormSpawner>();
  ArtworkCanvas::Create(overlay);

  auto* button = UIFactory::CreateButton("GalleryButton", RectTransform::Of(gameplay.gameObject()),
                                         {200.0f, 110.0f}, "Gallery", UIStyle::kOffer);
  RectTransform* r = button->rectTransform();
  r->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // Counted from the top right corner: 150 to the left and 450 down.
  r->SetAnchoredPosition({-150.0f, -450.0f});
  // The listener tests this Ref before the call, so a click that finds it empty does nothing.
  engine::Ref<GameplayStateController> ref(&gameplay);
  button->onClick.AddListener(
      [ref] {
        if (ref) ref->OnGalleryButton();
      },
      &gameplay);
}

}  // namespace game::scenes
