/*
 * Records a frame's views, draws and simulated uploads, and paints simple backgrounds when pixels
 * are asked for. BeginFrame resets current_, the draw calls append to it, and EndFrame swaps it
 * into last_, which the read functions use. The Touch functions compare versions remembered across
 * frames to decide what counts as an upload. Records hold raw pointers, so meshes, materials,
 * textures and targets must outlive any use made of them through the last frame.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {

// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Paints the clear colour or gradient, then the background picture over it. A null view gives
// opaque black, and a zero or negative size becomes one pixel.
void Fill(Image& out, int w, int h, const RenderView* view) {
  out.Resize(std::max(w, 1), std::max(h, 1));
  for (int y = 0; y < out.height; ++y) {
    glm::vec4 c{0.0f, 0.0f, 0.0f, 1.0f};
    if (view && view->gradient) {
      // Runs from 0 on the top row to 1 on the bottom one: in a height of 5, row 1 gets 0.25. A
      // single row would divide by zero, so it takes the top colour.
      float t = out.height > 1 ? static_cast<float>(y) / static_cast<float>(out.height - 1) : 0;
      c = glm::mix(view->gradientTop, view->gradientBottom, t);
    } else if (view && view->clear == ViewClear::Color) {
      c = view->clearColor;
    }
    for (int x = 0; x < out.width; ++x) {
      uint8_t* p = out.Pixel(x, y);
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = 255;
    }
  }
  const Texture* picture = view ? view->backgroundPicture : nullptr;
  if (!picture || picture->image.width <= 0 || picture->image.height <= 0) return;
  const Image& src = picture->image;
  // Used below as (x, y) for the start and (z, w) for the end of the part of the picture that is
  // shown.
  const glm::vec4 uv = CoverUvRect(src.width, src.height, out.width, out.height);
  // Nearest samples; row 0 of both images is the top.
  for (int y = 0; y < out.height; ++y) {
    // The half samples at pixel centres. With v spanning 0 to 1, 4 source rows and 2 output rows,
    // the output rows read v = 0.25 and 0.75, which are source rows 1 and 3. The clamp below
    // catches a result that lands on the edge.
    const float v = uv.y + (uv.w - uv.y) * (y + 0.5f) / static_cast<float>(out.height);
    const int sy = std::clamp(static_cast<int>(v * src.height), 0, src.height - 1);
    for (int x = 0; x < out.width; ++x) {
      const float u = uv.x + (uv.z - uv.x) * (x + 0.5f) / static_cast<float>(out.width);
      const int sx = std::clamp(static_cast<int>(u * src.width), 0, src.width - 1);
      const uint8_t* s = src.Pixel(sx, sy);
      uint8_t* p = out.Pixel(x, y);
      // Only the colour is blended by the picture's alpha; the output alpha stays at the 255
      // written above.
      const float a = s[3] / 255.0f;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::lround(s[k] * a + p[k] * (1.0f - a)));
    }
  }
}

}  // namespace

void NullRenderer::BeginFrame(int width, int height) {
  // The records' storage is kept from frame to frame, so a steady frame allocates nothing;
  // every other field starts over from its default.
  auto views = std::move(current_.views);
  auto draws = std::move(current_.draws);
  auto uiTextures = std::move(current_.uiTextures);
  current_ = FrameRecord{};
  // The moved vectors still hold the records of an older frame, as EndFrame swaps the two
  // FrameRecords. Clearing drops those records but keeps the capacity.
  views.clear();
  draws.clear();
  uiTextures.clear();
  current_.views = std::move(views);
  current_.draws = std::move(draws);
  current_.uiTextures = std::move(uiTextures);
  current_.width = width;
  current_.height = height;
  // Forgetting the last material and shader makes the first ones of every frame count as switches,
  // and gets the material's textures checked again each frame.
  lastMaterial_ = nullptr;
  lastShader_ = -1;
}

void NullRenderer::TouchMesh(const Mesh* mesh) {
  if (!mesh) return;
  // try_emplace stores the current version for a new mesh, so the versions match at once and only
  // `fresh` reveals the first upload. The key is the uid because a new mesh can be allocated at a
  // freed one's address.
  auto [it, fresh] = meshVersions_.try_emplace(mesh->uid(), mesh->version());
  if (fresh || it->second != mesh->version()) {
    it->second = mesh->version();
    ++current_.stats.meshUploads;
    ++totalMeshUploads_;
  }
}

void NullRenderer::TouchTexture(const Texture* texture) {
  if (!texture) return;
  auto [it, fresh] = textureVersions_.try_emplace(texture->uid.value(), texture->version);
  if (fresh || it->second != texture->version) {
    PixelRect changed;
    // Only the changed rectangle counts when the texture can report one since the recorded
    // version; otherwise the whole image does. A new 256 by 256 texture adds 65536 pixels, a later
    // 16 by 8 change adds 128. it->second must still hold the old version here, so it is updated
    // afterwards.
    if (fresh || !texture->ChangedSince(it->second, changed))
      changed = {0, 0, texture->image.width, texture->image.height};
    current_.stats.texturePixelsUploaded += static_cast<int64_t>(changed.w) * changed.h;
    it->second = texture->version;
    ++current_.stats.textureUploads;
    ++totalTextureUploads_;
  }
}

void NullRenderer::TouchMaterial(const Material* material) {
  if (!material) return;
  // Shader and material are tracked apart: two materials in turn with the same shader make one
  // shader switch and two material switches.
  if (static_cast<int>(material->shader()) != lastShader_) {
    lastShader_ = static_cast<int>(material->shader());
    ++current_.stats.shaderSwitches;
  }
  if (material != lastMaterial_) {
    lastMaterial_ = material;
    ++current_.stats.materialSwitches;
    // Textures are checked only on a switch, so a run of draws with one material checks them once.
    material->ForEachTexture([&](const std::string&, const Texture& t) { TouchTexture(&t); });
  }
}

// Draws are recorded in pass order: opaque, outlines, transparent. The depth texture index and the
// switch counts both depend on that order.
void NullRenderer::DrawView(const ViewDraw& v) {
  // Taken before the push, so it is the index of this view's own record.
  const int index = static_cast<int>(current_.views.size());
  RecordedView rv;
  rv.view = v.view;
  rv.particles = static_cast<int>(v.particles.size());
  rv.particleBatches = static_cast<int>(v.particleBatches.size());
  current_.views.push_back(rv);
  ++current_.stats.views;
  if (v.view.gradient) ++current_.stats.drawCalls;
  if (v.view.backgroundPicture) {
    TouchTexture(v.view.backgroundPicture);
    ++current_.stats.drawCalls;
  }
  if (v.view.depthTexture) ++current_.depthRenders;
  if (v.view.postPass) {
    TouchMaterial(v.view.postPass);
    ++current_.fullScreenPasses;
    ++current_.stats.drawCalls;
  }

  // Opaque draws in batches take one call per batch, as the GL backend sends them.
  auto record = [&](RecordedDraw::Pass pass, const Mesh* mesh, const Material* material,
                    const glm::mat4& model, bool call = true) {
    // `call` is false for batched opaque draws, which are still recorded singly while their
    // batches are counted below: 10 draws in 3 batches give 10 records and 3 draw calls.
    TouchMesh(mesh);
    TouchMaterial(material);
    RecordedDraw d;
    d.pass = pass;
    d.mesh = mesh;
    d.material = material;
    if (material) {
      d.shader = material->shader();
      d.readsDepthTexture = material->readsDepthTexture();
    }
    d.view = index;
    d.model = model;
    current_.draws.push_back(d);
    if (call) ++current_.stats.drawCalls;
    if (mesh) current_.stats.triangles += static_cast<int>(mesh->indexCount() / 3);
  };
  const bool batched = !v.opaqueBatches.empty();
  for (const MeshDraw& d : v.opaque)
    record(RecordedDraw::Pass::Opaque, d.mesh, d.material, d.model, !batched);
  if (batched) current_.stats.drawCalls += static_cast<int>(v.opaqueBatches.size());
  for (const OutlineDraw& d : v.outlines) {
    record(RecordedDraw::Pass::Outline, d.mesh, nullptr, d.model);
    // record() has just appended this draw, so back() is the one to complete with the outline's
    // own fields.
    current_.draws.back().outlineKind = d.kind;
    current_.draws.back().color = d.color;
    current_.draws.back().width = d.width;
  }
  // Has to stand between the outlines and the transparent draws. With 5 opaque draws and 2
  // outlines in the first view the index is 7; later views start from the draws already in the
  // frame.
  if (v.view.depthTexture)
    current_.views[static_cast<size_t>(index)].depthTextureAt =
        static_cast<int>(current_.draws.size());
  for (const MeshDraw& d : v.transparent)
    record(RecordedDraw::Pass::Transparent, d.mesh, d.material, d.model);
  for (const InstancedDraw& d : v.instanced) DrawInstanced(d, index);
  for (const ParticleBatch& b : v.particleBatches) {
    TouchMaterial(b.material);
    ++current_.stats.drawCalls;
    current_.stats.particles += static_cast<int>(b.count);
  }
}

// Nothing to draw leaves no record, no draw call and no upload, and the version stays unseen until
// instances do arrive.
void NullRenderer::DrawInstanced(const InstancedDraw& d, int view) {
  if (!d.mesh || d.mesh->indexCount() == 0 || d.instances.empty()) return;
  TouchMesh(d.mesh);
  TouchMaterial(d.material);
  RecordedInstancedDraw r;
  r.mesh = d.mesh;
  r.material = d.material;
  if (d.material) r.shader = d.material->shader();
  r.view = view;
  r.instances = static_cast<int>(d.instances.size());
  // Uploads are remembered per source: an unchanged version draws again without copying, and
  // r.uploaded stays false.
  auto [it, fresh] = instanceVersions_.try_emplace(d.source, d.version);
  if (fresh || it->second != d.version) {
    it->second = d.version;
    instanceStaging_.assign(d.instances.begin(), d.instances.end());
    r.uploaded = true;
    current_.stats.instanceBytesUploaded +=
        static_cast<int64_t>(d.instances.size() * sizeof(InstanceRecord));
  }
  current_.instancedDraws.push_back(r);
  ++current_.stats.drawCalls;
  current_.stats.instances += r.instances;
  // Multiplied in 64 bits because 1000 triangles times 3,000,000 instances is already past an int.
  // Each call adds at most 1 << 30.
  const int64_t triangles = static_cast<int64_t>(d.mesh->indexCount() / 3) * r.instances;
  current_.stats.triangles += static_cast<int>(std::min<int64_t>(triangles, 1 << 30));
}

void NullRenderer::DrawUI(const UIDrawList& list) {
  ++current_.uiLists;
  current_.uiCommands += static_cast<int>(list.commands.size());
  current_.uiVertices += static_cast<int>(list.vertices.size());
  for (const UIDrawCommand& c : list.commands) {
    TouchTexture(c.texture);
    // Null textures are pushed as well, so uiTextures lines up with the commands one to one.
    current_.uiTextures.push_back(c.texture);
  }
  current_.stats.uiCommands += static_cast<int>(list.commands.size());
  current_.stats.uiVertices += static_cast<int>(list.vertices.size());
  current_.stats.drawCalls += static_cast<int>(list.commands.size());
}

void NullRenderer::EndFrame() {
  ++frames_;
  // Swapping publishes the finished frame without copying its vectors and hands the older ones
  // back for BeginFrame to reuse. The stats are taken from last_ because the swap has already
  // moved them there.
  std::swap(last_, current_);
  stats_ = last_.stats;
}

// The first view without a target stands for the screen. With no such view the image is black, and
// the result is still true.
bool NullRenderer::ReadPixels(Image& out) {
  const RenderView* screen = nullptr;
  for (const RecordedView& v : last_.views)
    if (!v.view.target) {
      screen = &v.view;
      break;
    }
  Fill(out, last_.width, last_.height, screen);
  return true;
}

bool NullRenderer::ReadPixelsFloat(const RenderTexture& target, ReadBuffer which, FloatImage& out) {
  const RenderView* view = nullptr;
  // There is no break, so when several views drew into the target the last one decides the colour.
  for (const RecordedView& v : last_.views)
    if (v.view.target == &target) view = &v.view;
  if (!view || (which == ReadBuffer::Depth && !target.hasDepth())) return false;
  if (which == ReadBuffer::Depth) {
    out.Resize(target.width, target.height, 1);
    std::fill(out.values.begin(), out.values.end(), 1.0f);
    return true;
  }
  Image bytes;
  Fill(bytes, target.width, target.height, view);
  out.Resize(bytes.width, bytes.height, 4);
  // The values went through bytes, so they are steps of 1/255 between 0 and 1, and colours
  // brighter than 1 are cut off.
  for (size_t i = 0; i < bytes.rgba.size(); ++i) out.values[i] = bytes.rgba[i] / 255.0f;
  return true;
}

// When no view of the last frame drew into the target, `out` is still filled with black but the
// result is false.
bool NullRenderer::ReadPixels(const RenderTexture& target, Image& out) {
  const RenderView* view = nullptr;
  for (const RecordedView& v : last_.views)
    if (v.view.target == &target) view = &v.view;
  Fill(out, target.width, target.height, view);
  return view != nullptr;
}

}  // namespace engine
