#pragma once
// Where mixed sound goes. A backend pulls from the mixer: from its own audio
// thread (a device) or from Update on the main thread (silent).
#include <string>

namespace engine {

class AudioMixer;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;
  // Starts pulling from `mixer`, which outlives the backend's use of it.
  // Returns false with `error` set when the backend cannot run.
  virtual bool Open(AudioMixer& mixer, std::string& error) = 0;
  // Stops pulling; after this returns the mixer is no longer touched.
  virtual void Close() = 0;
  // Once a frame on the main thread with the real time that passed.
  virtual void Update(double /*realDelta*/) {}
};

}  // namespace engine
