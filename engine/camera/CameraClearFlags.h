#pragma once

namespace engine {

// What a camera clears before it draws.
enum class CameraClearFlags {
  SolidColor,  // colour (backgroundColor) and depth
  Depth,       // depth only: draws over what earlier cameras drew
  Nothing
};

}  // namespace engine
