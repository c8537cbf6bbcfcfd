#pragma once
// Fades an interface object and everything under it in or out, adding a
// UIFade the first time. An object that is missing or not active in the
// hierarchy is left alone, and its callback never comes: activate before
// fading in.
#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
enum class Ease : uint8_t;
}  // namespace engine

namespace game {

class FadeExtension {
 public:
  static void Show(engine::GameObject* object, bool fadeIn, float duration,
                   std::function<void()> callBack = nullptr);
  static void ShowWithEase(engine::GameObject* object, bool fadeIn, float duration,
                           engine::Ease ease);
  // Has no behaviour.
  static void ResetFade(engine::GameObject* object);
};

}  // namespace game
