#pragma once
// Builds the shared interface pieces a scene needs: the panel registry, the
// no-connection pop-up and the coin and gem blasts with their icon and label
// templates. Each goes under the given parent; the blasts and pop-ups belong
// on a canvas drawn above the screens.
namespace engine::ui {
class RectTransform;
}

namespace engine {
class Transform;
}

namespace game {

class NoInternetUI;
class UICoinBlast;
class UIGemBlast;
class UIPanelManager;

class SharedUIBuilder {
 public:
  static UIPanelManager* BuildPanelManager(engine::Transform* parent = nullptr);
  // Stretched over `parent`; hidden until asked for. Tapping it closes it.
  static NoInternetUI* BuildNoInternetPopUp(engine::ui::RectTransform* parent);

  struct Blasts {
    UICoinBlast* coins = nullptr;
    UIGemBlast* gems = nullptr;
  };
  // Icons fly to `coinTarget` and `gemTarget` (the counters' icons).
  static Blasts BuildCurrencyBlasts(engine::ui::RectTransform* parent,
                                    engine::ui::RectTransform* coinTarget,
                                    engine::ui::RectTransform* gemTarget);
};

}  // namespace game
