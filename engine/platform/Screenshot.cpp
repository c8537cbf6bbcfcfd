/*
 * Checks that an image's size matches its pixel data, makes the target folder if needed and writes
 * a four-channel PNG, turning each failure into one message.
 */
#include "engine/platform/Screenshot.h"

#include <fmt/format.h>
#include <stb/stb_image_write.h>

#include <system_error>

#include "engine/render/RenderTypes.h"

namespace engine {

bool SaveScreenshotPng(const std::filesystem::path& path, const Image& image, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = fmt::format("screenshot '{}': {}", path.string(), why);
    return false;
  };
  // A 2x2 image must hold 16 bytes; the PNG writer trusts the dimensions and would read past a
  // shorter buffer.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return fail(fmt::format("the image is empty or damaged ({}x{}, {} bytes)", image.width,
                            image.height, image.rgba.size()));
  // A bare file name has no parent, and there is no folder to create.
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail(fmt::format("cannot create its folder: {}", ec.message()));
  }
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4))
    return fail("the PNG could not be written");
  return true;
}

}  // namespace engine
