// Starting SDL sound needs no display. On a machine without a sound device the player gets one
// line of ours saying the game goes on without sound, and none of the sound library's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace {

// Everything written to the stderr file descriptor while `run` runs.
template <class Fn>
std::string CaptureStderr(Fn run) {
  testsupport::TempDir dir;
  const std::string path = (dir / "stderr.txt").string();
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  FILE* file = std::fopen(path.c_str(), "w");
  dup2(fileno(file), STDERR_FILENO);
  run();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(file);
  return testsupport::ReadFile(path);
}

TEST(SdlAudioBackend, StartsOrSaysOnceThatSoundIsOff) {
  engine::LogCapture logs;
  engine::AudioSystem audio;
  const std::string printed =
      CaptureStderr([&] { audio.SetBackend(std::make_unique<engine::SdlAudioBackend>()); });

  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
  if (std::string(audio.backendName()) == "sdl") {
    EXPECT_TRUE(logs.Contains("Audio: SDL device open"));
  } else {
    EXPECT_EQ(logs.Count("continuing without sound"), 1u);
  }
  audio.SetBackend(nullptr);
}

}  // namespace
