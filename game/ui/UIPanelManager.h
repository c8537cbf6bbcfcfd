#pragma once
// The set of panels open now. Every UIPanelAnimation reports its shows and
// hides here; a panel destroyed while open no longer counts.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class UIPanelManager : public Singleton<UIPanelManager> {
 public:
  void OnPanelOpened(engine::GameObject* panel);
  void OnPanelClosed(engine::GameObject* panel);
  // No panel is open.
  bool PanelIsHided() const;
  size_t OpenCount() const;

 private:
  std::vector<engine::Ref<engine::GameObject>> activePanels_;
};

}  // namespace game
