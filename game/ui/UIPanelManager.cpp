/*
 * Holds weak entries for the open panels: opening prunes dead entries and adds the panel, closing
 * removes it, and the queries count what is alive.
 */
#include "game/ui/UIPanelManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void UIPanelManager::OnPanelOpened(engine::GameObject* panel) {
  if (!panel) return;
  std::erase_if(activePanels_, [](const engine::Ref<engine::GameObject>& p) { return !p; });
  // A panel reported twice is stored once, so a single close removes it.
  if (std::find(activePanels_.begin(), activePanels_.end(), panel) == activePanels_.end())
    activePanels_.emplace_back(panel);
}

void UIPanelManager::OnPanelClosed(engine::GameObject* panel) {
  std::erase_if(activePanels_,
                [panel](const engine::Ref<engine::GameObject>& p) { return !p || p == panel; });
}

// Skips destroyed panels instead of erasing them, as a const method cannot change the list.
size_t UIPanelManager::OpenCount() const {
  return static_cast<size_t>(std::count_if(activePanels_.begin(), activePanels_.end(),
                                           [](const auto& p) { return static_cast<bool>(p); }));
}

bool UIPanelManager::PanelIsHided() const {
  return OpenCount() == 0;
}

}  // namespace game
