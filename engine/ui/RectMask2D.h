#pragma once
// Clips its children to its rectangle.
#include "engine/ui/Clipper.h"

namespace engine::ui {

class RectMask2D : public Clipper {};

}  // namespace engine::ui
