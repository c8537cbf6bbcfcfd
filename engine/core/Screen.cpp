/*
 * Holds the screen's size and dpi for the whole process; SetSize raises anything below 1 to 1, so
 * neither side can be zero.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 160.0f;
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
float Screen::dpi() {
  return g_dpi;
}
void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) {
  g_dpi = dpi;
}

}  // namespace engine
