#pragma once
// Holds an overlay's panel animation for the scene; no behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class UIPanelAnimation;

class OverlayUI : public engine::Component {
 public:
  engine::Ref<UIPanelAnimation> panelAnimation;

  void OnCloned(const engine::CloneMap& map) override { map.Remap(panelAnimation); }
};

}  // namespace game
