#pragma once
// Writes an image (row 0 at the top, as ReadPixels returns it) as a PNG file.
#include <filesystem>
#include <string>

namespace engine {

struct Image;

// False with `error` naming the file and the reason when it cannot be written.
bool SaveScreenshotPng(const std::filesystem::path& path, const Image& image, std::string* error);

}  // namespace engine
