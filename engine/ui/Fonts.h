#pragma once
// The interface's two faces, loaded once on first use: DejaVu Sans Book for
// text and Bold for titles and numbers.
#include <memory>
#include <string>

namespace engine::ui {

class Font;

enum class FontStyle { Normal, Bold };

class Fonts {
 public:
  static const std::shared_ptr<Font>& Get(FontStyle style);
  static const std::shared_ptr<Font>& Regular() { return Get(FontStyle::Normal); }
  static const std::shared_ptr<Font>& Bold() { return Get(FontStyle::Bold); }
  // Where the faces are read from (before first use, or to reload them).
  static void SetPath(FontStyle style, const std::string& path);
  static std::string DefaultPath(FontStyle style);
};

}  // namespace engine::ui
