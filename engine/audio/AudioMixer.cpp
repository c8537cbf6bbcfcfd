/*
 * Runs voices from queued commands and reports back after each block. Render and Advance both
 * apply the waiting commands first, then move the voices, then publish ended ids, positions and
 * finished clips for Collect. The voices and the local lists belong to the backend side and need
 * no lock; the mutex covers just the queues shared with the main thread.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
constexpr float kKnee = 0.8f;
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

// NaN fails the comparison and gives 0, so a bad gain is silent.
float SafeGain(float g) {
  return g > 0.0f ? std::min(g, 16.0f) : 0.0f;
}
// Never zero or negative, so a playing voice always moves towards its end; NaN gives the minimum.
float SafePitch(float p) {
  return p > kMinPitch ? std::min(p, kMaxPitch) : kMinPitch;
}
}  // namespace

AudioMixer::AudioMixer() {
  // Reserved up front so the audio thread rarely allocates.
  pending_.reserve(64);
  work_.reserve(64);
  ended_.reserve(64);
  endedLocal_.reserve(64);
  positions_.reserve(voices_.size());
  retired_.reserve(64);
  retiredLocal_.reserve(64);
}

AudioMixer::~AudioMixer() = default;

// Only the part above the knee is bent: for 1.0, over is 1, tanh gives about 0.762 and the result
// is about 0.952. The sign is put back at the end.
float AudioMixer::SoftClip(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float over = (a - kKnee) / (1.0f - kKnee);
  return std::copysign(kKnee + (1.0f - kKnee) * std::tanh(over), x);
}

void AudioMixer::Post(Command command) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(command));
}

void AudioMixer::Start(uint32_t voice, std::shared_ptr<const AudioClip> clip,
                       const VoiceParams& params, double startFrame) {
  // Placing and mixing need at least one frame: with a length of 0, fmod would return NaN.
  if (!voice || !clip || clip->frames() == 0) return;
  Post({Command::Kind::Start, voice, std::move(clip), params, startFrame});
}
void AudioMixer::Stop(uint32_t voice) {
  Post({Command::Kind::Stop, voice});
}
void AudioMixer::SetPaused(uint32_t voice, bool paused) {
  Post({paused ? Command::Kind::Pause : Command::Kind::Resume, voice});
}
void AudioMixer::Seek(uint32_t voice, double frame) {
  Post({Command::Kind::Seek, voice, nullptr, {}, frame});
}
void AudioMixer::SetParams(uint32_t voice, const VoiceParams& params) {
  Post({Command::Kind::Params, voice, nullptr, params});
}
void AudioMixer::StopAll() {
  Post({Command::Kind::StopAll});
}

void AudioMixer::SetMasterVolume(float volume) {
  master_.store(volume > 0.0f ? std::min(volume, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void AudioMixer::Collect(MixerReport& out) {
  std::vector<std::shared_ptr<const AudioClip>> retired;
  out.ended.clear();
  {
    // ended_ and retired_ are swapped out so each entry is delivered once; positions are copied
    // and stay until the next block replaces them.
    std::lock_guard lock(mutex_);
    out.ended.swap(ended_);
    out.positions.assign(positions_.begin(), positions_.end());
    retired.swap(retired_);
  }
  // `retired` may hold the last reference to a clip: free it here, not on the audio thread.
}

AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
  for (Voice& v : voices_)
    if (v.clip && v.id == id) return &v;
  return nullptr;
}

// When no slot is free, the tail with the fewest fade frames left is cut to make room. Returns
// null when every slot holds a live voice.
AudioMixer::Voice* AudioMixer::FreeSlot() {
  Voice* quietestTail = nullptr;
  for (Voice& v : voices_) {
    if (!v.clip) return &v;
    if (v.id == 0 && (!quietestTail || v.fade < quietestTail->fade)) quietestTail = &v;
  }
  if (quietestTail) Retire(*quietestTail, false);
  return quietestTail;
}

// Moves the clip to retiredLocal_ so that its last reference is not dropped here, then resets the
// slot. A tail has id 0 and is not reported, even if it reaches the clip's end.
void AudioMixer::Retire(Voice& v, bool ended) {
  if (ended && v.id) endedLocal_.push_back(v.id);
  retiredLocal_.push_back(std::move(v.clip));
  v = Voice{};
}

void AudioMixer::Place(Voice& v, double frame) {
  const double length = v.clip->frames();
  v.position = frame > 0.0 ? frame : 0.0;  // also catches NaN
  if (v.position < length) return;
  if (v.loop)
    v.position = std::fmod(v.position, length);
  else
    Retire(v, true);
}

void AudioMixer::Apply(Command& c, bool rendering) {
  using K = Command::Kind;
  if (c.kind == K::StopAll) {
    for (Voice& v : voices_) {
      if (!v.clip) continue;
      // Paused voices are cut at once: Render skips them, so their fade would never run. Tails
      // already fading are left alone while rendering.
      if (rendering && !v.paused && v.id) {
        v.id = 0;
        v.fade = kStopFadeFrames;
      } else if (v.id || !rendering) {
        Retire(v, false);
      }
    }
    return;
  }
  if (c.kind == K::Start) {
    Voice* v = FreeSlot();
    if (!v) {
      // Callers keep to kMaxVoices, so this is only a safety net.
      endedLocal_.push_back(c.voice);
      return;
    }
    v->id = c.voice;
    v->clip = std::move(c.clip);
    v->gain = v->targetGain = SafeGain(c.params.gain);
    v->pitch = SafePitch(c.params.pitch);
    v->loop = c.params.loop;
    Place(*v, c.frame);
    return;
  }
  Voice* v = Find(c.voice);
  if (!v) return;
  switch (c.kind) {
    // An id of 0 marks a fading tail, which later commands for the old id no longer find.
    case K::Stop:
      if (rendering && !v->paused) {
        v->id = 0;
        v->fade = kStopFadeFrames;
      } else {
        Retire(*v, false);
      }
      break;
    case K::Pause:
      v->paused = true;
      break;
    case K::Resume:
      v->paused = false;
      break;
    case K::Seek:
      Place(*v, c.frame);
      break;
    case K::Params:
      v->targetGain = SafeGain(c.params.gain);
      // Without output there is nothing to smooth, so the gain jumps.
      if (!rendering) v->gain = v->targetGain;
      v->pitch = SafePitch(c.params.pitch);
      v->loop = c.params.loop;
      break;
    default:
      break;
  }
}

void AudioMixer::ApplyCommands(bool rendering) {
  {
    std::lock_guard lock(mutex_);
    work_.swap(pending_);
  }
  for (Command& c : work_) Apply(c, rendering);
  work_.clear();
}

void AudioMixer::Publish() {
  std::lock_guard lock(mutex_);
  ended_.insert(ended_.end(), endedLocal_.begin(), endedLocal_.end());
  positions_.clear();
  for (const Voice& v : voices_)
    if (v.clip && v.id) positions_.emplace_back(v.id, v.position);
  for (auto& clip : retiredLocal_) retired_.push_back(std::move(clip));
  endedLocal_.clear();
  retiredLocal_.clear();
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int length = clip.frames();
  // The gain reaches its target on the last frame: from 0 to 1 over 4 frames it is 0.25, 0.5, 0.75
  // and 1.
  const float gainStep = (v.targetGain - v.gain) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    float gain = v.gain + gainStep * static_cast<float>(i + 1);
    if (v.id == 0) {
      if (v.fade <= 0) break;
      // A fade can span blocks: 256 frames in blocks of 100 take 100, 100 and 56.
      gain *= static_cast<float>(v.fade--) / kStopFadeFrames;
    }
    const int i0 = static_cast<int>(v.position);
    const float t = static_cast<float>(v.position - i0);
    int i1 = i0 + 1;
    // Past the last frame a loop blends into frame 0, other voices into silence.
    if (i1 >= length) i1 = v.loop ? 0 : -1;
    for (int ch = 0; ch < kChannels; ++ch) {
      const float a = clip.Sample(i0, ch);
      const float b = i1 >= 0 ? clip.Sample(i1, ch) : 0.0f;
      out[i * kChannels + ch] += (a + (b - a) * t) * gain;
    }
    v.position += v.pitch;
    if (v.position >= length) {
      if (!v.loop) {
        Retire(v, true);
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
  }
  v.gain = v.targetGain;
  if (v.id == 0 && v.fade <= 0) Retire(v, false);
}

// Moves a whole block in one step: position 900 at pitch 2 over 100 frames gives 1100, which wraps
// to 100 in a looping clip of 1000 frames. Tails make no sound here, so they are dropped.
void AudioMixer::AdvanceVoice(Voice& v, double frames) {
  if (v.id == 0) {
    Retire(v, false);
    return;
  }
  const double length = v.clip->frames();
  v.position += frames * v.pitch;
  if (v.position >= length) {
    if (!v.loop) {
      Retire(v, true);
      return;
    }
    v.position = std::fmod(v.position, length);
  }
}

void AudioMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  ApplyCommands(true);
  // While suspended, commands still take effect and the report still goes out, but the block stays
  // silent and positions hold.
  if (!suspended_.load(std::memory_order_relaxed)) {
    for (Voice& v : voices_)
      if (v.clip && !v.paused) MixVoice(v, out, frames);
    // Master volume glides across the block so a change never clicks.
    const float m0 = appliedMaster_;
    const float m1 = master_.load(std::memory_order_relaxed);
    const float step = (m1 - m0) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      const float m = m0 + step * static_cast<float>(i + 1);
      for (int ch = 0; ch < kChannels; ++ch) {
        float& s = out[i * kChannels + ch];
        s = SoftClip(s * m);
      }
    }
    appliedMaster_ = m1;
  }
  Publish();
}

void AudioMixer::Advance(int frames) {
  ApplyCommands(false);
  if (frames > 0 && !suspended_.load(std::memory_order_relaxed))
    for (Voice& v : voices_)
      if (v.clip && !v.paused) AdvanceVoice(v, frames);
  appliedMaster_ = master_.load(std::memory_order_relaxed);
  Publish();
}

}  // namespace engine
