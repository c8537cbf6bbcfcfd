#pragma once
// Flashes an outline and a coloured fill over a worm's skin: at a bump (the
// control group of "misclick"), at every tap that finds the worm blocked (the
// misclick variant), and while the worm is the hint. The looks are
// SkinHighlightConfig values of the worm tuning asset (PlayAidsTuning). The
// outline component is on only while a highlight runs; a new highlight
// replaces the running one.
//
// HeadTapNotifier: a small text that pops up at the pointer in the misclick
// variant (nothing in the game calls Show yet).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"
#include "game/puzzle/PlayAidsTuning.h"

namespace engine {
class ClipPlayer;
class Outline;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Worm;

class SkinOutlineChanger : public engine::Component {
 public:
  static constexpr const char* FillColorPropID = engine::Outline::kFillColorProperty;

  SkinOutlineChanger() = default;
  // The template's references and looks, none of the run-time state.
  SkinOutlineChanger(const SkinOutlineChanger& o);

  // ---- template ----
  engine::Ref<Worm> worm;
  engine::Ref<engine::Outline> outline;
  SkinHighlightConfig bumpHighlightConfig;
  SkinHighlightConfig hintHighlightConfig;
  SkinHighlightConfig misclickHighlightConfig;

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;

  void Highlight(const SkinHighlightConfig& config);
  void DoBumpHighlight() { Highlight(bumpHighlightConfig); }
  void DoHintHighlight();
  void MisclickHighlight();

  bool IsHighlighting() const { return highlightTween_.IsActive(); }
  // The alphas last applied.
  float FillAlpha() const { return appliedFill_.a; }
  float OutlineAlpha() const { return appliedOutline_.a; }

 private:
  void Begin(const SkinHighlightConfig& config);
  void Apply(const glm::vec4& fill, const glm::vec4& outlineColor);
  void SwitchOff();

  engine::Tween highlightTween_;
  float tweenValue_ = 0.0f;
  glm::vec4 fillColor_{0.0f};
  glm::vec4 outlineColor_{0.0f};
  glm::vec2 fillAlpha_{0.0f};
  glm::vec2 outlineAlpha_{0.0f};
  glm::vec4 appliedFill_{0.0f};
  glm::vec4 appliedOutline_{0.0f};
  engine::Subscription bump_;
  engine::Subscription clicked_;
  engine::Subscription unblocked_;
};

class HeadTapNotifier : public Singleton<HeadTapNotifier> {
 public:
  engine::Ref<engine::ClipPlayer> textAnimation;
  std::string clip = "Show";
  glm::vec3 offset{0.0f, 60.0f, 0.0f};

  void OnCloned(const engine::CloneMap& map) override;
  void Awake() override;
  void Show();
  bool IsMisclickTest() const { return isMisclickTest_; }

 private:
  bool isMisclickTest_ = false;
};

}  // namespace game
