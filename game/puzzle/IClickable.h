#pragma once

namespace game {

// What a tap reaches: the tap handler calls OnClick on the clickable found on
// the parent of the collider under the finger.
class IClickable {
 public:
  virtual ~IClickable() = default;
  virtual void OnClick() = 0;
};

}  // namespace game
