#pragma once
// The no-connection pop-up, shown when a rewarded video is asked for offline.
// Tapping it (a button on its own object) closes it. Its content and
// background are switched off once the hide clip has played, so it closes
// with its animation.
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

class UIPanelAnimation;

class NoInternetUI : public Singleton<NoInternetUI> {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> background;
  engine::Ref<UIPanelAnimation> panelAnimation;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void ShowPanel();
  void ClosePanel();
  bool IsShown() const { return shown_; }

 private:
  void SetContentActive(bool on);

  // Whether the pop-up takes pointers, on the own object.
  engine::Ref<engine::ui::CanvasGroup> graphicRaycaster_;
  engine::RoutineId hideContent_;
  bool shown_ = false;
};

}  // namespace game
