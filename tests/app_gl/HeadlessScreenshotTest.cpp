// The real executable, headless, asked for a screenshot: the frame is drawn for real through
// an offscreen context, or the run says in one line why it cannot be.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(__FILE__).parent_path().parent_path().parent_path();

struct RunResult {
  int exitCode = -1;
  std::string stderrText;
};

// `env` is prepended to the command line (VAR=value ...).
RunResult RunGame(const std::string& env, const std::string& args, const fs::path& dir) {
  const fs::path err = dir / "stderr.txt";
  const std::string command = env + " WORMGAME_ASSETS='" + (kRepo / "assets").string() + "' '" +
                              WORMGAME_EXE + "' --data-dir '" + (dir / "data").string() + "' " +
                              args + " 2>'" + err.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.stderrText = fs::exists(err) ? testsupport::ReadFile(err) : "";
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HeadlessScreenshot, DrawsTheLevelIntoThePng) {
  testsupport::TempDir dir;
  const fs::path png = dir / "shot.png";
  RunResult run = RunGame(
      "", "--headless --offline --frames 120 --screenshot '" + png.string() + "'", dir.path());
  if (run.exitCode != 0 && run.stderrText.find("no offscreen OpenGL context") != std::string::npos)
    GTEST_SKIP() << run.stderrText;
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << "no readable PNG";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<uint32_t> colours;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + 4 * i;
    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  stbi_image_free(pixels);
  // A blank frame is one colour; the level brings its background, text and worms.
  EXPECT_GT(colours.size(), 1u);
}

TEST(HeadlessScreenshot, WithoutAnOffscreenContextSaysSoInOneLineAndFails) {
  testsupport::TempDir dir;
  const fs::path png = dir / "shot.png";
  // The EGL loader finds no driver: as on a machine without Mesa's EGL.
  RunResult run = RunGame("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json",
                          "--headless --frames 5 --screenshot '" + png.string() + "'", dir.path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_FALSE(fs::exists(png));
  std::vector<std::string> lines = Lines(run.stderrText);
  ASSERT_EQ(lines.size(), 1u) << run.stderrText;
  EXPECT_EQ(lines[0].rfind("wormgame: --screenshot needs OpenGL to draw the frame headless", 0), 0u)
      << lines[0];
}

}  // namespace
