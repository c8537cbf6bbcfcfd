#pragma once
// The equipped background, as the screens that follow its text colour see
// it. The cosmetics implement it; with none in the scenes the screens use
// dark text on the default background.

namespace game {

class IBackgroundSetter {
 public:
  virtual ~IBackgroundSetter() = default;
  // The equipped background wants light text.
  virtual bool IsWhite() const = 0;
};

}  // namespace game
