#include "engine/render/PostRenderPass.h"

#include "engine/render/Material.h"

// The components are plain data that the render system reads per camera.
