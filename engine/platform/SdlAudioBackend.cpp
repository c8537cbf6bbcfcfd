#include "engine/platform/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// ALSA writes its errors straight to stderr: on a machine without a sound card, eight lines
// of it for one failed open. They go to the log at debug level instead; the one line the
// player sees is the audio system's own "continuing without sound".
void AlsaErrorToLog(const char* file, int line, const char* function, int err, const char* format,
                    ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log::Debug("Audio: ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?",
             text, err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
}

void RouteAlsaErrorsToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library SDL's ALSA driver loads; kept loaded, as the handler is the library's state.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA here: nothing to quiet
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&AlsaErrorToLog);
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(int bufferFrames)
    : bufferFrames_(bufferFrames >= 64 && bufferFrames <= 8192 ? bufferFrames : 512) {}

SdlAudioBackend::~SdlAudioBackend() {
  Close();
}

bool SdlAudioBackend::Open(AudioMixer& mixer, std::string& error) {
  Close();
  RouteAlsaErrorsToLog();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    ownsSubsystem_ = true;
  }
  mixer_ = &mixer;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  // SDL wants a power of two here.
  Uint16 samples = 64;
  while (samples < bufferFrames_ && samples < 8192) samples = static_cast<Uint16>(samples * 2);
  want.samples = samples;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the device's format, so the mixer
  // always renders stereo float at its own rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    mixer_ = nullptr;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  log::Info("Audio: SDL device open ({}, {} Hz, {} frames per buffer)",
            driver ? driver : "unknown driver", have.freq, have.samples);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Close() {
  if (device_ != 0) {
    // Returns once the callback has finished; the mixer is not touched after.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mixer_ = nullptr;
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  if (backend->mixer_) {
    backend->mixer_->Render(reinterpret_cast<float*>(stream), frames);
  } else {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
  }
}

}  // namespace engine
