/*
 * Builds the sound clips from recipe files, plays them on game events and keeps the sound and
 * music switches. Awake loads the clips, restores the switches and starts the tune; OnEnable then
 * connects the events to PlaySound, through which every one-shot passes. The switches live in the
 * GameContext rather than in the component, so the static getters and toggles work without an
 * instance. One-shots and the tune use separate audio sources, and the listener volume covers
 * both.
 */
#include "game/screens/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/RecipeFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/AssetsRoot.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/economy/CoinManager.h"

namespace game {
namespace {

// Per run, like the stored values they mirror.
struct SoundFlags {
  bool soundOn = true;
  bool musicOn = true;
};

// The defaults hold until Awake reads the stored values or a toggle changes them.
SoundFlags& Flags() {
  return GameContext::Current().Slot<SoundFlags>();
}

void Store(std::string_view key, bool on) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    store->SetInt(key, on ? 1 : 0);
    // Saved with each change, so a switch does not depend on a later save to be kept.
    store->Save();
  }
}

void SetListenerVolume(float volume) {
  if (engine::Engine* e = engine::Engine::TryCurrent())
    if (auto* audio = e->GetModule<engine::AudioSystem>()) audio->SetMasterVolume(volume);
}

}  // namespace

bool SoundManager::IsSoundOn() {
  // The group overrides the player's switch but leaves the flag untouched, so the stored choice is
  // not lost.
  return Flags().soundOn && !ABTestManager::RankTest.IsControlGroup();
}

bool SoundManager::IsMusicOn() {
  return Flags().musicOn;
}

void SoundManager::ToggleSound(bool on) {
  Flags().soundOn = on;
  Store(SOUND_KEY, on);
  // The volume goes to 0 instead of stopping the sources, so the tune keeps its place and is heard
  // again when sound returns.
  SetListenerVolume(on ? 1.0f : 0.0f);
}

void SoundManager::ToggleMusic(bool on) {
  Flags().musicOn = on;
  Store(MUSIC_KEY, on);
  // The flag is already set here, because ApplyMusic reads it. Without an instance the choice is
  // only stored, and the next Awake picks it up.
  if (SoundManager* sounds = Instance()) sounds->ApplyMusic();
}

// Brings the tune in line with the switch from whatever state the source is in. A paused tune
// resumes where it stopped; Play is for one that never started, as when the game began with music
// off, and that start also needs sound to be on.
void SoundManager::ApplyMusic() {
  engine::AudioSource* music = backgroundMusicSource.get();
  // A tune whose recipe failed to load leaves the source without a clip, so there is nothing to
  // switch.
  if (!music || !music->clip()) return;
  if (!IsMusicOn()) {
    music->Pause();
  } else if (music->isPaused()) {
    music->UnPause();
  } else if (!music->isPlaying() && IsSoundOn()) {
    music->Play();
  }
}

SoundManager::Clip SoundManager::LoadSound(const std::string& name) const {
  const std::filesystem::path file = recipesDir / (name + ".json");
  engine::Result<engine::SynthRecipe> recipe = engine::ReadSynthRecipe(file);
  // A bad recipe costs only its own clip: the null is stored like any clip, and PlaySound skips
  // it.
  if (!recipe) {
    engine::log::Error("SOUND_MANAGER::: {}; the sound \"{}\" stays silent", recipe.error, name);
    return nullptr;
  }
  return engine::ClipSynth::Synthesize(recipe.value);
}

SoundManager::Clip SoundManager::LoadMusic(const std::string& name) const {
  const std::filesystem::path file = recipesDir / (name + ".json");
  engine::Result<engine::MusicRecipe> recipe = engine::ReadMusicRecipe(file);
  if (!recipe) {
    engine::log::Error("SOUND_MANAGER::: {}; the music stays silent", recipe.error);
    return nullptr;
  }
  // The loop length is passed along with the recipe, unlike for the one-shots, because the tune
  // has to repeat at a set point.
  return engine::ClipSynth::SynthesizeLoop(recipe.value.ToSynthRecipe(), recipe.value.LoopLength());
}

void SoundManager::Awake() {
  // A folder set before Awake is kept, which lets the recipes come from somewhere else.
  if (recipesDir.empty()) recipesDir = AssetsRoot::Get() / "audio";
  wormReleaseSound = LoadSound("release");
  wormBumpSound = LoadSound("bump");
  levelCompletedSound = LoadSound("level_completed");
  missionCompleteSound = LoadSound("mission_complete");
  powerUpButtonClickSound = LoadSound("powerup_button");
  levelCompleteButtonClickSound = LoadSound("complete_button");
  coinBlastSound = LoadSound("coin");
  backgroundMusic = LoadMusic("tune");

  audioSource = GetComponent<engine::AudioSource>();
  // An AudioSource already on the object is reused; one is added only when there is none.
  if (!audioSource) audioSource = gameObject().AddComponent<engine::AudioSource>();
  audioSource->SetPlayOnAwake(false);

  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // A missing key reads as 1 and a missing store counts as on, so a first run has both switches
  // on. A stored value other than 1 means off.
  Flags().soundOn = !store || store->GetInt(SOUND_KEY, 1) == 1;
  Flags().musicOn = !store || store->GetInt(MUSIC_KEY, 1) == 1;
  // Applied before the tune starts below, so a run with sound switched off begins silent.
  SetListenerVolume(Flags().soundOn ? 1.0f : 0.0f);

  // The tune gets a child object with its own source, so pausing it, looping it or setting its
  // volume does not touch the one-shots.
  engine::GameObject* musicObject = engine::GameObject::Create("BackgroundMusic", &transform());
  backgroundMusicSource = musicObject->AddComponent<engine::AudioSource>();
  backgroundMusicSource->SetPlayOnAwake(false);
  backgroundMusicSource->SetClip(backgroundMusic);
  backgroundMusicSource->SetLoop(true);
  backgroundMusicSource->SetVolume(MUSIC_VOLUME);
  if (IsSoundOn() && IsMusicOn() && backgroundMusic) backgroundMusicSource->Play();
}

void SoundManager::OnEnable() {
  if (EventHub* hub = EventHub::Instance()) {
    subscriptions_.push_back(
        hub->OnWormClicked.AddListener([this](Worm*) { PlaySound(wormReleaseSound); }, 0, this));
    subscriptions_.push_back(
        hub->OnWormBumped.AddListener([this](Worm*) { PlaySound(wormBumpSound); }, 0, this));
    subscriptions_.push_back(hub->OnLevelCompleted.AddListener(
        [this](Level*) { PlaySound(levelCompletedSound); }, 0, this));
  }
  // The coin subscription goes into the same list as the others, so OnDisable ends it with them.
  if (CoinManager* coins = CoinManager::Instance())
    subscriptions_.push_back(coins->OnCoinCountChange().Subscribe([this](int64_t change) {
      // Only a gain is heard: a change of +10 plays the sound once, -10 plays nothing.
      if (change > 0) PlaySound(coinBlastSound);
    }));
}

void SoundManager::OnDisable() {
  // Dropping the handles ends the subscriptions. Without this, disabling and enabling again would
  // play each event's sound twice.
  subscriptions_.clear();
}

void SoundManager::PlaySound(const Clip& clip) {
  // Tested at every call, so a switch takes effect from the next sound on; a disabled component
  // plays nothing even when called directly.
  if (!IsSoundOn() || !isActiveAndEnabled()) return;
  engine::AudioSource* source = audioSource.get();
  if (!source || !clip) return;
  source->PlayOneShot(clip);
  // Recorded only after the checks above, so muted or missing clips change neither the name nor
  // the count.
  lastPlayed_ = clip->name();
  ++playedCount_;
}

void SoundManager::PlayMissionCompleteSound() {
  PlaySound(missionCompleteSound);
}

void SoundManager::PlayPowerUpButtonSound() {
  PlaySound(powerUpButtonClickSound);
}

void SoundManager::LevelCompleteButtonSound() {
  PlaySound(levelCompleteButtonClickSound);
}

void SoundManager::CoinBlastSound() {
  PlaySound(coinBlastSound);
}

}  // namespace game
