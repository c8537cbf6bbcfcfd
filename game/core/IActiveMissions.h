#pragma once
// The mission list's count of active missions, which sizes the list in the
// level-complete panel. The mission manager implements it.

namespace game {

class IActiveMissions {
 public:
  virtual ~IActiveMissions() = default;
  virtual int ActiveMissionCount() const = 0;
};

}  // namespace game
