#pragma once
// The gallery: every collection as a titled row of its paintings, each shown with its progress;
// a tap opens the painting on the painting screen for viewing. The artwork canvas holds the
// gallery and the painting screen, builds the gallery when the game starts, opens it from the
// play screen's button and pays the rewarded extra balls (8 balls straight into the jar).
//
// Loading a row notes the end of the painting sequence: only the last painting of the last
// collection being completed sets CollectionPainted, so after a restart the meta goes on to the
// next collection and challenge paint-ball rewards keep paying.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PaintingCollection;
class PaintingObject;
class PaintUI;

class PaintingCollectionUI : public engine::Component {
 public:
  float minHeight = 400.0f;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::RectTransform> layoutGroup;

  void Load(const PaintingCollection& collection);
  void UpdatePaintings();
  const std::vector<engine::Ref<PaintingObject>>& Paintings() const { return paintings_; }

 private:
  std::vector<engine::Ref<PaintingObject>> paintings_;
};

class PaintingGallery : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> collectionsGroup;
  engine::Ref<engine::ui::Text> unavailableText;
  engine::Ref<engine::GameObject> backButton;

  void Initialize(const std::vector<PaintingCollection>& collections);
  void Open();
  void Hide();
  void OnCloseButton() { Hide(); }
  const std::vector<engine::Ref<PaintingCollectionUI>>& CollectionUIs() const {
    return collectionUIs_;
  }

 private:
  std::vector<engine::Ref<PaintingCollectionUI>> collectionUIs_;
};

class ArtworkCanvas : public Singleton<ArtworkCanvas> {
 public:
  static constexpr const char* EXTRA_BALL_RV_PLACEMENT_ID = "PAINT_EXTRA_BALLS";
  static constexpr int EXTRA_BALL_COUNT = 8;

  engine::Ref<PaintingGallery> gallery;
  engine::Ref<PaintUI> paintingUI;
  engine::Ref<engine::ui::Text> extraBallCountText;

  // The gallery, the painting screen and the extra-balls button under a canvas root.
  static ArtworkCanvas* Create(engine::ui::RectTransform* canvas);

  void Start() override;
  void OpenGallery();
  void ShowPainting(PaintingObject* templ);
  void OnRewardedAdSuccess();
  void OnContinueButton() {}
  PaintUI* PaintingUI() const { return paintingUI.get(); }
};

}  // namespace game
