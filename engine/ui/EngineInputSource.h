#pragma once
// The interface's input from the engine's Input: touches (the mouse is touch
// 0), the mouse position for hover, the wheel and typed text. Creating it
// also makes the UIModule answer Input's pointer-over-interface query.
#include <memory>

#include "engine/ui/UIInputSource.h"

namespace engine::ui {

class UIModule;

class EngineInputSource : public IUIInputSource {
 public:
  static std::unique_ptr<IUIInputSource> Create(UIModule* module);
  // Stops answering Input's query for `module`.
  static void Disconnect(UIModule* module);

  void GetPointers(std::vector<UIPointer>& out) override;
  bool GetHoverPosition(glm::vec2* out) override;
  glm::vec2 GetScrollDelta() override;
  std::string GetTypedText() override;
  bool GetPointerPosition(int fingerId, glm::vec2* out) override;

 private:
  bool mouseSeen_ = false;
};

}  // namespace engine::ui
