#pragma once
// No device: play positions advance with real time, so sources still finish
// when their clips would have. Used headless, in tests, and as the fallback.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool Open(AudioMixer& mixer, std::string& error) override;
  void Close() override;
  void Update(double realDelta) override;

 private:
  AudioMixer* mixer_ = nullptr;
  double carry_ = 0.0;  // fraction of a frame owed from earlier updates
};

}  // namespace engine
