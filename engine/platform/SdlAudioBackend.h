#pragma once
// Plays the mixer through an SDL audio device. SDL calls back on its own
// thread for each buffer; the mixer renders it there, off the main thread.
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // `bufferFrames`: frames per callback; smaller is quicker to respond, larger
  // is safer against underruns on a slow machine.
  explicit SdlAudioBackend(int bufferFrames = 512);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* name() const override { return "sdl"; }
  bool Open(AudioMixer& mixer, std::string& error) override;
  void Close() override;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  AudioMixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  int bufferFrames_;
  bool ownsSubsystem_ = false;
};

}  // namespace engine
