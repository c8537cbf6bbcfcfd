#include "app/WindowSize.h"

#include <algorithm>

namespace app {

engine::WindowSize PortraitWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {540, 960};
  // 9 × 16 units per step; room for the title bar above and a margin below.
  const int byHeight = usableHeight * 9 / 10 / 16;
  const int byWidth = usableWidth / 9;
  const int steps = std::max(1, std::min(byHeight, byWidth));
  return {9 * steps, 16 * steps};
}

}  // namespace app
