#pragma once
// A rendering backend. One frame is BeginFrame, any number of DrawView (one per camera, in
// order), any number of DrawUI (drawn over everything, in order), EndFrame.
//
// Colours are straight (not premultiplied) alpha everywhere: vertex colours, material colours
// and texture pixels; blending is source-alpha over.
#include "engine/render/RenderData.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct Image;
struct UIDrawList;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;

  // `width` × `height` is the screen's size in pixels.
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawView(const ViewDraw& view) = 0;
  virtual void DrawUI(const UIDrawList& list) = 0;
  virtual void EndFrame() = 0;

  // The last finished frame, row 0 at the top. False when the backend cannot tell.
  virtual bool ReadPixels(Image& out) = 0;
  // What the last frame rendered into `target`.
  virtual bool ReadPixels(const RenderTexture& target, Image& out) = 0;
  // The same as floats, row 0 at the top: its colour (RGBA) or its depth (one value a pixel,
  // 0 near .. 1 far; false for a target without depth). False when the backend cannot tell.
  virtual bool ReadPixelsFloat(const RenderTexture& target, ReadBuffer which, FloatImage& out) {
    (void)target;
    (void)which;
    (void)out;
    return false;
  }

  // Whether it may draw meshes' coarser stand-ins (Mesh::lods); makers of meshes can leave
  // them out for a backend that never does.
  virtual bool drawsStandIns() const { return false; }

  // Counts of the last finished frame.
  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
