/*
 * Tracks the live voices, each with its owner, and keeps them in step with the mixer. Requests
 * change voices_ at once and go to the mixer as commands; OnEarlyUpdate brings positions and ends
 * back. StopVoice removes a voice without telling its owner, while EndVoice does tell it, for ends
 * the source did not ask for.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

static_assert(AudioSystem::kMaxVoices <= AudioMixer::kMaxVoices);

AudioSystem::AudioSystem()
    : mixer_(std::make_unique<AudioMixer>()), report_(std::make_unique<MixerReport>()) {
  voices_.reserve(kMaxVoices);
  SetBackend(std::make_unique<SilentAudioBackend>());
}

AudioSystem::~AudioSystem() {
  // The backend may be pulling from its own thread, so it must stop before mixer_ is destroyed.
  if (backend_) backend_->Close();
}

void AudioSystem::OnAttach(Engine& engine) {
  engine_ = &engine;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend closes before the new one opens, because two must not pull from the mixer at
  // once.
  if (backend_) backend_->Close();
  backend_.reset();
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  std::string error;
  if (!backend->Open(*mixer_, error)) {
    log::Warn("Audio: the {} backend could not start ({}); continuing without sound",
              backend->name(), error.empty() ? "no reason given" : error);
    backend = std::make_unique<SilentAudioBackend>();
    backend->Open(*mixer_, error);
  }
  backend_ = std::move(backend);
}

const char* AudioSystem::backendName() const {
  return backend_->name();
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
  mixer_->SetMasterVolume(masterVolume_);
}

void AudioSystem::OnEarlyUpdate() {
  // Sound follows real time: slowing the game does not slow its sounds.
  backend_->Update(engine_ ? engine_->clocks().unscaledDeltaTime : 0.0);
  // Collected after Update so that a backend pulling there has its results seen in the same frame.
  mixer_->Collect(*report_);
  // A voice stopped since the last block may still be listed; Find returns null for it.
  for (const auto& [id, position] : report_->positions)
    if (LiveVoice* v = Find(id)) v->position = position;
  for (uint32_t id : report_->ended) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.id == id; });
    if (it != voices_.end()) EndVoice(static_cast<size_t>(it - voices_.begin()));
  }
}

void AudioSystem::OnPause(bool paused) {
  mixer_->SetSuspended(paused);
}

void AudioSystem::OnDetach() {
  mixer_->StopAll();
  while (!voices_.empty()) EndVoice(voices_.size() - 1);
  if (backend_) backend_->Close();
  engine_ = nullptr;
}

AudioSystem::LiveVoice* AudioSystem::Find(uint32_t id) {
  for (LiveVoice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioSystem::EndVoice(size_t index) {
  // Copied and erased before the callback, so that voices_ no longer holds it when the owner is
  // told.
  const LiveVoice v = voices_[index];
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  v.owner->OnVoiceEnded(v.id);
}

uint32_t AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                                 const VoiceParams& params, double startSeconds, bool oneShot) {
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    auto pick = [&](auto pred) { return std::find_if(voices_.begin(), voices_.end(), pred); };
    // Voices stay in start order, so each search finds the oldest match: a one-shot first, then a
    // voice that does not loop, then the oldest of all.
    auto victim = pick([](const LiveVoice& v) { return v.oneShot; });
    if (victim == voices_.end()) victim = pick([](const LiveVoice& v) { return !v.loop; });
    if (victim == voices_.end()) victim = voices_.begin();
    mixer_->Stop(victim->id);
    EndVoice(static_cast<size_t>(victim - voices_.begin()));
  }
  const uint32_t id = nextId_++;
  // 0 means no voice to a source and a tail to the mixer, so the counter skips it on wrapping.
  if (nextId_ == 0) nextId_ = 1;
  // For example, 0.5 s gives frame 22050.
  const double frame = (startSeconds > 0.0 ? startSeconds : 0.0) * AudioClip::kSampleRate;
  voices_.push_back({id, &owner, frame, params.loop, oneShot});
  mixer_->Start(id, std::move(clip), params, frame);
  return id;
}

void AudioSystem::StopVoice(uint32_t id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.id == id; });
  if (it == voices_.end()) return;
  voices_.erase(it);
  mixer_->Stop(id);
}

void AudioSystem::PauseVoice(uint32_t id, bool paused) {
  if (Find(id)) mixer_->SetPaused(id, paused);
}

void AudioSystem::SeekVoice(uint32_t id, double seconds) {
  if (LiveVoice* v = Find(id)) {
    // Stored at once so that VoiceTime can answer with the new place before the mixer has handled
    // the seek.
    v->position = (seconds > 0.0 ? seconds : 0.0) * AudioClip::kSampleRate;
    mixer_->Seek(id, v->position);
  }
}

void AudioSystem::UpdateVoice(uint32_t id, const VoiceParams& params) {
  if (LiveVoice* v = Find(id)) {
    // Kept here because StartVoice looks at it when it needs a voice to give up.
    v->loop = params.loop;
    mixer_->SetParams(id, params);
  }
}

double AudioSystem::VoiceTime(uint32_t id) const {
  for (const LiveVoice& v : voices_)
    if (v.id == id) return v.position / AudioClip::kSampleRate;
  return 0.0;
}

}  // namespace engine
