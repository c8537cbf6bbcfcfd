#pragma once
// The social-network SDK: initialisation and app activation. While its own
// interface covers the game it tells the game through the hide callback.
#include <functional>

namespace sdk {

class ISocial {
 public:
  virtual ~ISocial() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitComplete` is called later, whether or not the start worked;
  // `onHideGame` receives true when the game is shown again, false when hidden.
  virtual void Init(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace sdk
