#pragma once
// The game's sounds: one-shots for taps, bumps, won levels, coins and a few
// buttons, and the looping tune. Every sound is made from its recipe under
// assets/audio/ (see docs/sound.md); a missing or broken recipe is logged with
// its file and field and that sound stays silent.
//
// Sound plays only while "sound_on" is 1 and the rank test is outside its
// control group. Switching sound sets the listener's volume, so it silences
// the tune too. The tune plays while "music_on" (default 1) is 1: ToggleMusic
// plays or pauses it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IResultScreenSounds.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public Singleton<SoundManager>, public IResultScreenSounds {
 public:
  static constexpr std::string_view SOUND_KEY = "sound_on";
  static constexpr std::string_view MUSIC_KEY = "music_on";
  static constexpr float MUSIC_VOLUME = 0.5f;

  SoundManager() = default;
  // Owns the run's tune and its subscriptions; one per run.
  SoundManager(const SoundManager&) = delete;

  using Clip = std::shared_ptr<const engine::AudioClip>;
  Clip wormReleaseSound;
  Clip wormBumpSound;
  Clip levelCompletedSound;
  Clip missionCompleteSound;
  Clip powerUpButtonClickSound;
  Clip levelCompleteButtonClickSound;
  Clip coinBlastSound;
  Clip backgroundMusic;
  engine::Ref<engine::AudioSource> backgroundMusicSource;
  engine::Ref<engine::AudioSource> audioSource;

  // Where the recipes are read from; the assets' audio folder unless set
  // before the component is created.
  std::filesystem::path recipesDir;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static bool IsSoundOn();
  static bool IsMusicOn();
  static void ToggleSound(bool on);
  static void ToggleMusic(bool on);

  void PlaySound(const Clip& clip);
  void PlayMissionCompleteSound();
  void PlayPowerUpButtonSound();
  void LevelCompleteButtonSound() override;
  void CoinBlastSound();

  // The last clip played and how many played, since the component was made.
  const std::string& LastPlayedSound() const { return lastPlayed_; }
  int PlayedCount() const { return playedCount_; }

  // Reads one one-shot recipe from the recipes folder; null (logged) when it
  // is missing or broken.
  Clip LoadSound(const std::string& name) const;
  Clip LoadMusic(const std::string& name) const;

 private:
  void ApplyMusic();

  std::vector<engine::Subscription> subscriptions_;
  std::string lastPlayed_;
  int playedCount_ = 0;
};

}  // namespace game
