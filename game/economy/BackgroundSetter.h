#pragma once
// Shows the equipped background picture behind the level ("background_skin",
// an item of the shop's "Background" tab), a fixed picture in challenge
// levels, and says whether the shown picture wants light interface text: at
// each level load and on entering the home screen it raises
// EventHub.BackgroundChanged and its own change event. Equipping in the shop
// shows the picture at once but raises nothing, so the text follows at the
// next level load.
//
// What other screens use of it: IsWhite() and OnChanged().
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CosmeticTabFile.h"
#include "game/core/GameState.h"
#include "game/core/IBackgroundSetter.h"
#include "game/core/Singleton.h"

namespace engine {
class Texture;
}

namespace game {

class Level;

class BackgroundSetter : public Singleton<BackgroundSetter>, public IBackgroundSetter {
 public:
  static constexpr std::string_view BACKGROUND_KEY = "background_skin";
  static constexpr const char* BACKGROUND_TAB_TITLE = "Background";

  // The challenge levels' picture; none keeps the picture as it is.
  std::optional<BackgroundLook> challengeBackground;

  bool IsWhite() const override { return isWhite_; }
  // Raised with IsWhite() whenever BackgroundChanged is.
  engine::Event<bool>& OnChanged() { return onChanged_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetInitialBackground();
  void SetBackground(const BackgroundLook& background, const std::string& skinName, bool isWhite);
  void SetChallengeBackground();
  void OnLevelLoaded(Level* level);
  void OnGameStateChange(GameState state);

  // The picture shown now (none: no picture).
  const std::optional<BackgroundLook>& Shown() const { return shown_; }
  const std::shared_ptr<engine::Texture>& ShownTexture() const { return texture_; }

  // Draws a picture's recipe into a texture of that size.
  static std::shared_ptr<engine::Texture> Draw(const BackgroundLook& look, int width, int height);

 private:
  // `key` names the picture for reuse ("" always draws).
  void Show(const std::optional<BackgroundLook>& look, const std::string& key);
  void Raise(bool isWhite);

  bool isWhite_ = false;
  std::optional<BackgroundLook> shown_;
  std::shared_ptr<engine::Texture> texture_;
  std::string shownKey_;
  engine::Event<bool> onChanged_;
};

}  // namespace game
