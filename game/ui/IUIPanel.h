#pragma once

namespace game {

// A panel that is shown and hidden with an animation; screens time their next
// step by the two durations.
class IUIPanel {
 public:
  virtual ~IUIPanel() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Seconds.
  virtual float ShowDuration() const = 0;
  virtual float HideDuration() const = 0;
};

}  // namespace game
