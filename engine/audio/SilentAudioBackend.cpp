#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

bool SilentAudioBackend::Open(AudioMixer& mixer, std::string& /*error*/) {
  mixer_ = &mixer;
  carry_ = 0.0;
  return true;
}

void SilentAudioBackend::Close() {
  mixer_ = nullptr;
}

void SilentAudioBackend::Update(double realDelta) {
  if (!mixer_) return;
  // A long stall (a debugger, a sleeping laptop) need not be replayed in full.
  if (realDelta > 0.0) carry_ += std::min(realDelta, 10.0) * AudioClip::kSampleRate;
  // The epsilon keeps 1/60 s from rounding down to one frame short.
  const double whole = std::floor(carry_ + 1e-6);
  carry_ -= whole;
  mixer_->Advance(static_cast<int>(whole));
}

}  // namespace engine
