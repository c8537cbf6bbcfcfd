#pragma once
// An information pop-up that holds play while it is open: Activate queues it
// as a pause task of the state machine, so it opens at once during play or
// when play is next entered, and play goes on after Close (and the hide clip).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class UIPanelAnimation;

class InfoPopUp : public engine::Component {
 public:
  // May be empty: the pop-up then just appears and goes.
  engine::Ref<UIPanelAnimation> panelAnimation;

  void OnCloned(const engine::CloneMap& map) override;

  void Activate(std::function<void()> onClose);
  // Bound to the pop-up's button.
  void Close();
  engine::Routine WaitForCloseRoutine();

  bool IsClosed() const { return isClosed_; }

 private:
  static engine::Routine WaitForClose(engine::Ref<InfoPopUp> popUp);

  bool isClosed_ = true;
  std::function<void()> onClose_;
};

}  // namespace game
