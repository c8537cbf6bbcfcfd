/*
 * Draws views and UI with OpenGL 3.3 and keeps GPU copies of meshes, textures, targets and
 * instance records, refreshed when a version or size changes. BeginFrame sizes and clears an
 * offscreen framebuffer, DrawView and DrawUI draw into it (a view may go to a render texture
 * instead), and EndFrame resolves multisampling, evicts stale copies and publishes the counters.
 * ReadPixels and PresentTo then take the finished image. The bound program, material and winding
 * are cached across draws, so code that changes them directly must reset the cache. The GL context
 * must be current throughout, also on destruction.
 */
#include "engine/platform/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {

// Cached GL objects not used for this many frames are released.
constexpr uint64_t kEvictAfterFrames = 600;
// Evict scans on each 120th frame, so an unused entry goes between 601 and 720 frames after its
// last use.
constexpr uint64_t kEvictEveryFrames = 120;

// CreateVertexArray and DrawInstanced both describe this layout to GL, so a new field needs an
// attribute in each.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// A vertex of a merged batch: the mesh's, and which draw of the batch it belongs to.
struct BatchVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
  // Position of the draw within its batch, from 0 to count - 1. Plain mesh vertex arrays lack this
  // attribute, so the instanced path sets it to a constant 0.
  float draw;
};

// Columns per draw in the batch transform buffer: the model's four, the normal matrix's three.
constexpr size_t kTransformTexels = 7;

// Where one mesh sits in the merged buffers and which version was written there. A mesh that
// failed validation has counts of 0.
struct MergedMember {
  uint64_t uid = 0;
  uint64_t version = 0;
  uint32_t baseVertex = 0, vertexCount = 0;
  uint32_t baseIndex = 0, indexCount = 0;
};

// The meshes of one merged batch in one buffer, kept while the batch holds the same meshes;
// a member whose mesh moved is written again in its place when its size stayed.
struct MergedEntry {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // In draw order: members[k] belongs to draw first + k of the batch.
  std::vector<MergedMember> members;
  GLsizei indexCount = 0;
  uint64_t lastUsed = 0;
};

// One corner of a billboard, already turned to the camera in world space; each particle has four.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct MeshEntry {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  // From the third upload on, the buffers are declared dynamic.
  int uploads = 0;
  // False for a mesh that is invalid or has no indices. Its version is still recorded, so it is
  // not tried again until the mesh changes.
  bool drawable = false;
};

struct TextureEntry {
  GLuint id = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  // What the GPU copy was made as: a partial upload needs the same.
  TextureFormat format = TextureFormat::RGBA8;
  int width = 0, height = 0;
};

struct TexelLayout {
  GLint internal;
  GLenum format, type;
  size_t bytes;  // a pixel's
};

TexelLayout LayoutOf(TextureFormat f) {
  switch (f) {
    case TextureFormat::R8:
      return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    case TextureFormat::RGBA32F:
      return {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16};
    case TextureFormat::RGBA8:
      break;
  }
  // RGBA8 breaks out of the switch to here, as does a value outside the enum.
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

// Whether the texture holds exactly `pixels` pixels in its format.
bool TexelsFit(const Texture& t, size_t pixels) {
  if (t.format == TextureFormat::RGBA8) return t.image.rgba.size() == pixels * 4;
  return t.texels.size() == pixels * LayoutOf(t.format).bytes;
}

// Owns GL objects but has no destructor: whoever holds one must call Release(), as ~Impl and Evict
// do.
struct Framebuffer {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool colorIsTexture = false;

  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) {
      // Textures and renderbuffers have separate name spaces, so deleting through the wrong call
      // could hit an unrelated object.
      if (colorIsTexture)
        glDeleteTextures(1, &color);
      else
        glDeleteRenderbuffers(1, &color);
    }
    *this = Framebuffer{};
  }

  // Colour as a texture (sampled later) or a renderbuffer; depth+stencil when asked.
  bool Create(int w, int h, int msaa, bool asTexture, bool withDepth) {
    // Old attachments go first, so calling this again resizes. On success the new framebuffer
    // stays bound; on failure everything is released and fbo is 0, which is what callers test.
    Release();
    width = w;
    height = h;
    samples = msaa;
    colorIsTexture = asTexture;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (asTexture) {
      glGenTextures(1, &color);
      glBindTexture(GL_TEXTURE_2D, color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // GL's default minifying filter expects mipmaps. There are none here, so without this the
      // texture would be incomplete and could not be sampled.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
      glGenRenderbuffers(1, &color);
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      if (msaa > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA8, w, h);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      // Colour and depth need the same sample count for the framebuffer to be complete, so this
      // branches on msaa just as the colour renderbuffer does.
      if (msaa > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_DEPTH24_STENCIL8, w, h);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      log::Error("render: framebuffer {}x{} (samples {}) incomplete: 0x{:x}", w, h, msaa,
                 static_cast<unsigned>(status));
      Release();
      return false;
    }
    return true;
  }
};

struct TargetEntry {
  Framebuffer fb;
  // Key of this target in textureToTarget, kept so that Evict can remove the mapping together with
  // the target.
  uint64_t textureUid = 0;
  uint64_t lastUsed = 0;
};

// A location is -1 where a program lacks the uniform. GL ignores writes to -1, so one struct
// serves the lit, unlit and water programs.
struct MeshUniforms {
  int model, viewProj, normalMatrix, color, tex, hasTex;
  int lightCount, lightDir, lightColor, ambient, cameraPos, gloss, emission;
};

// The lit stage's surface effects (height reveal, lock tint, ground blend).
struct SurfaceUniforms {
  int cutoffHeight, locked, blendMap, hasBlendMap, blendRect, blendColorValue;
};

struct InstancedUniforms {
  int foliage, time, windStrength, windSpeed;
};

// One instanced renderer's records on the GPU, with a vertex array that reads the mesh's
// buffers per vertex and these per instance.
struct InstanceEntry {
  GLuint vao = 0, vbo = 0;
  GLuint meshVbo = 0, meshIbo = 0;  // what the vertex array was set up with
  uint64_t version = 0;
  uint64_t lastUsed = 0;
};

// The texture unit the ground blend map is bound to (the main texture has unit 0).
// Unit 1 holds the batched draws' transform buffer.
constexpr GLint kBlendMapUnit = 2;
// The unit the camera's depth texture is bound to for the materials that read it (water).
constexpr GLint kDepthTextureUnit = 3;

// The water kind's defaults, for properties a material leaves out.
constexpr glm::vec4 kWaterShallow{0.35f, 0.78f, 0.85f, 0.55f};
constexpr glm::vec4 kWaterDeep{0.04f, 0.18f, 0.42f, 0.92f};
constexpr glm::vec4 kWaterFoam{0.96f, 0.98f, 1.0f, 0.95f};
constexpr float kWaterDepthDistance = 1.5f;
constexpr float kWaterFoamDistance = 0.15f;

// Values from 1 to 8 choose a comparison; 4, 0 and anything out of range end up as less-or-equal.
GLenum DepthFuncOf(int zTest) {
  switch (zTest) {
    case 1:
      return GL_NEVER;
    case 2:
      return GL_LESS;
    case 3:
      return GL_EQUAL;
    case 5:
      return GL_GREATER;
    case 6:
      return GL_NOTEQUAL;
    case 7:
      return GL_GEQUAL;
    case 8:
      return GL_ALWAYS;
    default:
      return GL_LEQUAL;
  }
}

glm::vec3 ColorRgb(const Material& m, const char* name) {
  return m.HasColor(name) ? glm::vec3(m.GetColor(name)) : glm::vec3(0.0f);
}

}  // namespace

// One float attribute of a vertex layout `V`, read from the bound vertex buffer.
template <class V>
void VertexAttrib(GLuint index, GLint size, size_t offset) {
  // GL records the buffer bound to GL_ARRAY_BUFFER at the moment of the pointer call, so the
  // caller has to bind the vertex buffer first.
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(V),
                        reinterpret_cast<const void*>(offset));
}

// A vertex array over fresh vertex and index buffers (left bound), with the attributes every
// mesh layout starts with: position, normal, uv and colour.
template <class V>
void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The index buffer binding is part of the vertex array's state. Binding the array later is
  // therefore enough to upload to its index buffer, while the vertex buffer has to be bound
  // separately.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  VertexAttrib<V>(0, 3, offsetof(V, position));
  VertexAttrib<V>(1, 3, offsetof(V, normal));
  VertexAttrib<V>(2, 2, offsetof(V, uv));
  VertexAttrib<V>(3, 4, offsetof(V, color));
}

// The GL objects and caches behind GlRenderer. Each program sits with its uniform locations, and
// each mesh program also has a view serial that tells whether the current view's uniforms were
// sent to it.
struct GlRenderer::Impl {
  GlProgram lit, unlit, outline, particle, gradient, ui;
  GlProgram litBatched, unlitBatched;
  GlProgram picture;
  struct {
    int uv, flip, tex;
  } pictureU{};
  // The full-screen pass over a view's depth, and where the depth is copied for it.
  GlProgram contactShade;
  struct {
    GLint depth = -1, texel = -1, nearFar = -1, strength = -1, range = -1, radius = -1;
  } contactShadeU{};
  GLuint depthCopyFbo = 0, depthCopyTex = 0;
  int depthCopyW = 0, depthCopyH = 0;
  // Set once the copy framebuffer turns out to be incomplete and not cleared again, so the warning
  // appears once and later views go without depth.
  bool depthCopyFailed = false;
  // This view's depth was copied once its opaque pass was drawn, for the materials that read it.
  bool viewDepthReady = false;
  // Size of the current view's target, from which DrawWater works out the size of a texel.
  int viewTargetW = 1, viewTargetH = 1;
  GlProgram water;
  MeshUniforms waterU{};
  uint64_t waterViewSerial = 0;
  struct {
    GLint depth = -1, hasDepth = -1, texel = -1, depthParams = -1, shallow = -1, deep = -1,
          foam = -1, depthDistance = -1, foamDistance = -1;
  } waterX{};
  MeshUniforms litU{}, unlitU{};
  MeshUniforms litBatchedU{}, unlitBatchedU{};
  struct {
    // first is counted in draws, not in texels: it is the place of the batch's first transform in
    // the transform buffer.
    int transforms, first;
  } litBatchedExtra{}, unlitBatchedExtra{};
  GlProgram instancedLit, instancedUnlit;
  MeshUniforms instancedLitU{}, instancedUnlitU{};
  SurfaceUniforms litSurfaceU{}, litBatchedSurfaceU{}, instancedLitSurfaceU{};
  InstancedUniforms instancedLitI{}, instancedUnlitI{};
  uint64_t instancedLitViewSerial = 0, instancedUnlitViewSerial = 0;
  std::unordered_map<uint64_t, InstanceEntry> instanceSets;  // by instanced renderer
  struct {
    int model, viewProj, normalMatrix, viewportSize, width, color;
  } outlineU{};
  struct {
    int viewProj, color, tex, hasTex;
  } particleU{};
  struct {
    int top, bottom, flip;
  } gradientU{};
  struct {
    int screenSize, tex, texMode;
  } uiU{};

  // A core profile refuses to draw without a vertex array, so the full-screen passes bind this
  // one, which has no attributes.
  GLuint emptyVao = 0;
  GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
  // Number of quads the particle index buffer covers; it only grows.
  size_t particleQuadCapacity = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint white = 0;

  Framebuffer frame;     // drawn into (multisampled when asked)
  Framebuffer resolved;  // what is read back and presented; unused without multisampling
  // 0 means no multisampling; otherwise from 2 up to maxSamples.
  int requestedSamples = 0;
  int maxSamples = 0;
  // True once EndFrame has run with a usable framebuffer, until the framebuffer is rebuilt.
  // ReadPixels and PresentTo do not touch the image before that.
  bool frameReady = false;

  std::unordered_map<uint64_t, MeshEntry> meshes;
  std::unordered_map<uint64_t, MergedEntry> merged;  // by view, material and run
  GLuint transformBuffer = 0, transformTexture = 0;
  // A view whose opaque draws need more texels than this is drawn mesh by mesh instead.
  GLint maxTransformTexels = 0;
  std::vector<glm::vec4> transformScratch;
  std::vector<BatchVertex> batchScratch;
  std::vector<uint32_t> indexScratch;
  // Merged runs seen so far in this view, per material: keys a run's entry from frame to frame.
  std::vector<std::pair<uint64_t, uint32_t>> mergedRuns;
  // An instanced run split by the level of detail its draws need: `count` transforms from
  // `first` drawn with `mesh`, for batch `batch`.
  struct LodGroup {
    const Mesh* mesh;
    uint32_t batch, first, count;
  };
  std::vector<LodGroup> lodGroups;
  std::vector<uint8_t> lodLevels;
  std::vector<const Mesh*> chosenMeshes;  // per draw of a merged run: the mesh or a stand-in
  std::unordered_map<uint64_t, TextureEntry> textures;
  std::unordered_map<uint64_t, TargetEntry> targets;       // by render texture
  std::unordered_map<uint64_t, uint64_t> textureToTarget;  // texture uid -> render texture uid
  std::unordered_set<uint64_t> reportedTextures;           // warned about (uid ^ version)

  uint64_t frameNo = 0;
  int width = 0, height = 0;
  RenderStats cur;
  int totalMeshUploads = 0;
  int totalTextureUploads = 0;
  std::string device;

  // Per-view state.
  GLuint boundProgram = 0;
  // The material whose uniforms the bound program holds. Uniforms belong to a program, so a
  // program switch clears this; each new view clears it too, which lets edits made between views
  // through.
  const Material* boundMaterial = nullptr;
  // Raised for each view. A program whose own serial differs has not yet received this view's
  // matrix and lights.
  uint64_t viewSerial = 0;
  uint64_t litViewSerial = 0, unlitViewSerial = 0;
  uint64_t litBatchedViewSerial = 0, unlitBatchedViewSerial = 0;
  glm::mat4 viewProj{1.0f};
  // Only the sign of the view matrix's determinant: -1 when the view mirrors, otherwise 1.
  float viewDet = 1.0f;
  bool flipY = false;
  // Copy of GL's front-face setting, used to skip calls that would change nothing.
  GLenum frontFace = GL_CW;
  std::vector<MeshVertex> meshScratch;
  std::vector<ParticleVertex> particleScratch;
  std::vector<uint8_t> pixelScratch;
  Material defaultMaterial{ShaderKind::Lit, "Default"};
  Material defaultParticleMaterial{ShaderKind::Particles, "Default-Particle"};

  // GL skips the name 0 in these delete calls, so entries that were never filled need no test.
  ~Impl() {
    for (auto& [id, m] : meshes) ReleaseMesh(m);
    for (auto& [id, m] : merged) ReleaseMerged(m);
    glDeleteBuffers(1, &transformBuffer);
    glDeleteTextures(1, &transformTexture);
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets) t.fb.Release();
    for (auto& [id, e] : instanceSets) ReleaseInstances(e);
    frame.Release();
    resolved.Release();
    if (depthCopyFbo) glDeleteFramebuffers(1, &depthCopyFbo);
    if (depthCopyTex) glDeleteTextures(1, &depthCopyTex);
    depthCopyFbo = depthCopyTex = 0;
    GLuint vaos[] = {emptyVao, particleVao, uiVao};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {particleVbo, particleIbo, uiVbo, uiIbo};
    glDeleteBuffers(4, bufs);
    glDeleteTextures(1, &white);
  }

  static void ReleaseMerged(MergedEntry& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint bufs[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, bufs);
    m = MergedEntry{};
  }

  static void ReleaseInstances(InstanceEntry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    e = InstanceEntry{};
  }

  static void ReleaseMesh(MeshEntry& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint bufs[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, bufs);
    m = MeshEntry{};
  }

  bool Init(const GlRendererOptions& options, std::string& error) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    device = fmt::format("{} / {}", renderer ? renderer : "?", version ? version : "?");
    // The version arrives as major * 10 + minor, so 3.3 is 33; the message takes it apart again by
    // division and remainder.
    if (epoxy_gl_version() < 33) {
      error = fmt::format("OpenGL 3.3 is required, the context offers {}.{} ({})",
                          epoxy_gl_version() / 10, epoxy_gl_version() % 10, device);
      return false;
    }
    // Stops at the first program that fails, with its message in error. The batched and instanced
    // programs reuse the plain lit and unlit fragment shaders and differ only in the vertex stage,
    // so a change to a fragment shader reaches all three paths.
    if (!lit.Build("lit", glsl::kMeshVertex, glsl::kLitFragment, error) ||
        !unlit.Build("unlit", glsl::kMeshVertex, glsl::kUnlitFragment, error) ||
        !outline.Build("outline", glsl::kOutlineVertex, glsl::kOutlineFragment, error) ||
        !particle.Build("particles", glsl::kParticleVertex, glsl::kParticleFragment, error) ||
        !gradient.Build("gradient", glsl::kGradientVertex, glsl::kGradientFragment, error) ||
        !ui.Build("ui", glsl::kUiVertex, glsl::kUiFragment, error) ||
        !litBatched.Build("lit batched", glsl::kBatchedMeshVertex, glsl::kLitFragment, error) ||
        !unlitBatched.Build("unlit batched", glsl::kBatchedMeshVertex, glsl::kUnlitFragment,
                            error) ||
        !picture.Build("picture", glsl::kPictureVertex, glsl::kPictureFragment, error) ||
        !contactShade.Build("contact shade", glsl::kGradientVertex, glsl::kContactShadeFragment,
                            error) ||
        !instancedLit.Build("instanced lit", glsl::kInstancedVertex, glsl::kLitFragment, error) ||
        !instancedUnlit.Build("instanced unlit", glsl::kInstancedVertex, glsl::kUnlitFragment,
                              error) ||
        !water.Build("water", glsl::kMeshVertex, glsl::kWaterFragment, error))
      return false;
    waterU = MeshLocations(water);
    // The values must follow the order of the struct's fields. They are all plain integers, so a
    // swapped pair would still compile and set the wrong uniform.
    waterX = {water.Uniform("_CameraDepthTexture"),
              water.Uniform("uHasDepth"),
              water.Uniform("uTexel"),
              water.Uniform("uDepthParams"),
              water.Uniform("uShallow"),
              water.Uniform("uDeep"),
              water.Uniform("uFoam"),
              water.Uniform("uDepthDistance"),
              water.Uniform("uFoamDistance")};
    pictureU = {picture.Uniform("uUv"), picture.Uniform("uFlip"), picture.Uniform("uTex")};
    contactShadeU = {contactShade.Uniform("_CameraDepthTexture"),
                     contactShade.Uniform("uTexel"),
                     contactShade.Uniform("uNearFar"),
                     contactShade.Uniform("uStrength"),
                     contactShade.Uniform("uRange"),
                     contactShade.Uniform("uRadius")};
    litU = MeshLocations(lit);
    unlitU = MeshLocations(unlit);
    litBatchedU = MeshLocations(litBatched);
    unlitBatchedU = MeshLocations(unlitBatched);
    litBatchedExtra = {litBatched.Uniform("uTransforms"), litBatched.Uniform("uFirst")};
    unlitBatchedExtra = {unlitBatched.Uniform("uTransforms"), unlitBatched.Uniform("uFirst")};
    glGenBuffers(1, &transformBuffer);
    glGenTextures(1, &transformTexture);
    glBindBuffer(GL_TEXTURE_BUFFER, transformBuffer);
    glBufferData(GL_TEXTURE_BUFFER, sizeof(glm::vec4) * kTransformTexels, nullptr, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, transformTexture);
    // The texture refers to the buffer object rather than to its present storage, so the
    // glBufferData calls made for each view need no new glTexBuffer.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, transformBuffer);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTransformTexels);
    instancedLitU = MeshLocations(instancedLit);
    instancedUnlitU = MeshLocations(instancedUnlit);
    litSurfaceU = SurfaceLocations(lit);
    litBatchedSurfaceU = SurfaceLocations(litBatched);
    instancedLitSurfaceU = SurfaceLocations(instancedLit);
    instancedLitI = InstancedLocations(instancedLit);
    instancedUnlitI = InstancedLocations(instancedUnlit);
    outlineU = {outline.Uniform("uModel"),        outline.Uniform("uViewProj"),
                outline.Uniform("uNormalMatrix"), outline.Uniform("uViewportSize"),
                outline.Uniform("uWidth"),        outline.Uniform("uColor")};
    particleU = {particle.Uniform("uViewProj"), particle.Uniform("uColor"),
                 particle.Uniform("uTex"), particle.Uniform("uHasTex")};
    gradientU = {gradient.Uniform("uTop"), gradient.Uniform("uBottom"), gradient.Uniform("uFlip")};
    uiU = {ui.Uniform("uScreenSize"), ui.Uniform("uTex"), ui.Uniform("uTexMode")};

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    // The vertex array captures the attribute layout and the index buffer once here; drawing later
    // only refills the buffers.
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    auto attrib = [](GLuint index, GLint size, GLsizei stride, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, position));
    attrib(1, 2, sizeof(ParticleVertex), offsetof(ParticleVertex, uv));
    attrib(2, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    attrib(0, 2, sizeof(UIVertex), offsetof(UIVertex, position));
    attrib(1, 2, sizeof(UIVertex), offsetof(UIVertex, uv));
    attrib(2, 4, sizeof(UIVertex), offsetof(UIVertex, color));
    // With no vertex array bound, a later index buffer binding cannot alter the UI's.
    glBindVertexArray(0);

    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Held to the driver's limit: a request for 8 where 4 is the most gives 4. Anything under 2 is
    // no multisampling and becomes 0, which also means no resolve framebuffer is made.
    requestedSamples = options.msaaSamples > 1 ? std::min(options.msaaSamples, maxSamples) : 0;
    if (requestedSamples < 2) requestedSamples = 0;
    defaultParticleMaterial.SetColor(glm::vec4(1.0f));
    return true;
  }

  static MeshUniforms MeshLocations(GlProgram& p) {
    return {p.Uniform("uModel"),      p.Uniform("uViewProj"),  p.Uniform("uNormalMatrix"),
            p.Uniform("uColor"),      p.Uniform("uTex"),       p.Uniform("uHasTex"),
            p.Uniform("uLightCount"), p.Uniform("uLightDir"),  p.Uniform("uLightColor"),
            p.Uniform("uAmbient"),    p.Uniform("uCameraPos"), p.Uniform("uGloss"),
            p.Uniform("uEmission")};
  }

  static SurfaceUniforms SurfaceLocations(GlProgram& p) {
    return {p.Uniform("uCutoffHeight"), p.Uniform("uLocked"),    p.Uniform("uBlendMap"),
            p.Uniform("uHasBlendMap"),  p.Uniform("uBlendRect"), p.Uniform("uBlendColorValue")};
  }

  static InstancedUniforms InstancedLocations(GlProgram& p) {
    return {p.Uniform("uFoliage"), p.Uniform("uTime"), p.Uniform("uWindStrength"),
            p.Uniform("uWindSpeed")};
  }

  // glReadPixels cannot read a multisampled framebuffer, so with multisampling on the resolved
  // copy is the one to read and present.
  const Framebuffer& Output() const { return requestedSamples ? resolved : frame; }

  void EnsureFrame(int w, int h) {
    // Rebuilt only for a new size. A framebuffer that could not be made has fbo 0, so it is tried
    // again on the next frame.
    if (frame.fbo && frame.width == w && frame.height == h) return;
    frame.Create(w, h, requestedSamples, false, true);
    if (requestedSamples) resolved.Create(w, h, 0, false, false);
    // The new storage holds no finished image until the next EndFrame.
    frameReady = false;
  }

  // --- resources -------------------------------------------------------------------------

  MeshEntry* MeshFor(const Mesh& mesh) {
    // Finds or creates the GPU copy, giving null for a mesh that cannot be drawn. The pointer
    // leads into the map, where it stays valid while other meshes are added, but not across Evict.
    MeshEntry& e = meshes[mesh.uid()];
    e.lastUsed = frameNo;
    if (e.vao && e.version == mesh.version()) return e.drawable ? &e : nullptr;
    if (!e.vao) {
      CreateVertexArray<MeshVertex>(e.vao, e.vbo, e.ibo);
    } else {
      // The vertex array brings its index buffer along, but the GL_ARRAY_BUFFER binding is not
      // part of its state.
      glBindVertexArray(e.vao);
      glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    // Stored before validation, so a broken mesh is reported once per version instead of on every
    // draw.
    e.version = mesh.version();
    e.drawable = false;
    if (std::string problem = mesh.Validate(); !problem.empty()) {
      log::Error("render: mesh '{}' is not drawn: {}", mesh.name, problem);
      return nullptr;
    }
    const MeshData& d = mesh.data;
    if (d.indices.empty()) return nullptr;
    meshScratch.resize(d.positions.size());
    for (size_t i = 0; i < d.positions.size(); ++i) {
      MeshVertex& v = meshScratch[i];
      v.position = d.positions[i];
      // Missing normals point up, missing uvs are 0 and missing colours white. Arrays that are
      // present are read at the position's index, so they must be at least as long as positions.
      v.normal = d.normals.empty() ? glm::vec3(0, 1, 0) : d.normals[i];
      v.uv = d.uvs.empty() ? glm::vec2(0.0f) : d.uvs[i];
      v.color = d.colors.empty() ? glm::vec4(1.0f) : d.colors[i];
    }
    // Meshes rewritten again and again (a crawling worm) get a dynamic buffer.
    GLenum usage = ++e.uploads > 2 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(MeshVertex)),
                 meshScratch.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                 usage);
    e.indexCount = static_cast<GLsizei>(d.indices.size());
    e.drawable = true;
    ++cur.meshUploads;
    ++totalMeshUploads;
    return &e;
  }

  // Returns the name to bind, white for null. An upload leaves its texture bound on the active
  // unit, so callers choose the unit first and then bind the result themselves.
  GLuint TextureFor(const Texture* t) {
    if (!t) return white;
    // The texture of a render texture leads to its target's colour attachment, which is sampled
    // directly and needs no upload.
    if (auto it = textureToTarget.find(t->uid.value()); it != textureToTarget.end()) {
      auto target = targets.find(it->second);
      if (target != targets.end() && target->second.fb.color) return target->second.fb.color;
    }
    TextureEntry& e = textures[t->uid.value()];
    e.lastUsed = frameNo;
    if (e.id && e.version == t->version) return e.id;
    const Image& img = t->image;
    // Negative sizes count as 0 and so reach the branch for unusable pixels below.
    const size_t pixels =
        static_cast<size_t>(std::max(img.width, 0)) * static_cast<size_t>(std::max(img.height, 0));
    // A painted texture whose recent edits are known sends only the rectangle they cover.
    PixelRect part;
    // glTexSubImage2D can change neither size nor format, so the GPU copy has to match in both.
    // Alpha-only textures stay out because their bytes are converted to one channel on the way.
    const bool partial = e.id && !t->alphaOnly && e.format == t->format && e.width == img.width &&
                         e.height == img.height && TexelsFit(*t, pixels) &&
                         t->ChangedSince(e.version, part);
    if (!e.id) glGenTextures(1, &e.id);
    // Moved on only now, because ChangedSince above needed the version the GPU copy had.
    e.version = t->version;
    glBindTexture(GL_TEXTURE_2D, e.id);
    // GL assumes rows padded to four bytes by default; rows of one-byte texels need not be.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (partial) {
      // A known change may cover no pixels at all; then nothing is sent.
      if (!part.empty()) {
        const TexelLayout l = LayoutOf(t->format);
        const uint8_t* base =
            t->format == TextureFormat::RGBA8 ? img.rgba.data() : t->texels.data();
        // The row length makes GL step over the rest of each image row. In an RGBA8 image 256
        // wide, a part at (10, 2) starts at (2 * 256 + 10) * 4 = 2088 bytes.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.w, part.h, l.format, l.type,
                        base + (static_cast<size_t>(part.y) * img.width + part.x) * l.bytes);
        // Back to 0, or the next full upload would be read with this image's row length.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      }
      cur.texturePixelsUploaded += static_cast<int64_t>(part.w) * part.h;
      ++cur.textureUploads;
      ++totalTextureUploads;
      return e.id;
    }
    e.format = t->format;
    e.width = img.width;
    e.height = img.height;
    if (pixels == 0 || !TexelsFit(*t, pixels)) {
      if (reportedTextures.insert(t->uid.value() ^ (t->version << 32)).second)
        log::Warn("render: texture '{}' has no usable pixels ({}x{}, {} bytes); drawn white",
                  t->name, img.width, img.height,
                  t->format == TextureFormat::RGBA8 ? img.rgba.size() : t->texels.size());
      const uint8_t px[4] = {255, 255, 255, 255};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
      // Records the single white texel that was really uploaded, so the check for a partial upload
      // compares with what the GPU holds.
      e.format = TextureFormat::RGBA8;
      e.width = e.height = 1;
    } else if (t->alphaOnly && t->format == TextureFormat::RGBA8) {
      // Coverage lives in the alpha bytes; a one-channel texture keeps it in red.
      pixelScratch.resize(pixels);
      for (size_t i = 0; i < pixels; ++i) pixelScratch[i] = img.rgba[i * 4 + 3];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   pixelScratch.data());
    } else {
      const TexelLayout l = LayoutOf(t->format);
      glTexImage2D(GL_TEXTURE_2D, 0, l.internal, img.width, img.height, 0, l.format, l.type,
                   t->format == TextureFormat::RGBA8 ? img.rgba.data() : t->texels.data());
    }
    GLint filter = t->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    cur.texturePixelsUploaded += static_cast<int64_t>(e.width) * e.height;
    ++cur.textureUploads;
    ++totalTextureUploads;
    return e.id;
  }

  TargetEntry* TargetFor(const RenderTexture& rt) {
    TargetEntry& e = targets[rt.uid()];
    e.lastUsed = frameNo;
    const int w = std::max(rt.width, 1), h = std::max(rt.height, 1);
    // Rebuilt when missing or resized. After a failure fbo is 0, so the next use tries again.
    if (!e.fb.fbo || e.fb.width != w || e.fb.height != h) {
      e.fb.Create(w, h, 0, true, rt.hasDepth());
      e.textureUid = rt.texture()->uid.value();
      // Through this entry TextureFor finds the target when a material samples the render texture.
      textureToTarget[e.textureUid] = rt.uid();
    }
    return e.fb.fbo ? &e : nullptr;
  }

  void Evict() {
    // Runs from EndFrame, when no draw still holds an entry pointer from MeshFor, MergedFor or
    // TargetFor; erasing in the middle of a view could invalidate one.
    if (frameNo % kEvictEveryFrames != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
        ReleaseMesh(it->second);
        // erase returns the following entry, so the iterator is advanced only in the other branch.
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = merged.begin(); it != merged.end();) {
      if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
        ReleaseMerged(it->second);
        it = merged.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = instanceSets.begin(); it != instanceSets.end();) {
      if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
        ReleaseInstances(it->second);
        it = instanceSets.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = targets.begin(); it != targets.end();) {
      if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
        textureToTarget.erase(it->second.textureUid);
        it->second.fb.Release();
        it = targets.erase(it);
      } else {
        ++it;
      }
    }
  }

  // --- drawing ----------------------------------------------------------------------------

  void UseProgram(GlProgram& p) {
    // BeginFrame sets boundProgram to 0, so the first draw of a frame binds its program whatever
    // ran in between.
    if (boundProgram == p.id()) return;
    glUseProgram(p.id());
    boundProgram = p.id();
    boundMaterial = nullptr;
    ++cur.shaderSwitches;
  }

  void SetViewUniforms(GlProgram& p, const MeshUniforms& u, uint64_t& serial,
                       const RenderView& view) {
    // Uniform values stay with their program, so coming back to it within the same view needs no
    // resend. The program must be in use before this is called, because glUniform writes to the
    // current one.
    if (serial == viewSerial) return;
    serial = viewSerial;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(u.tex, 0);
    // Samplers of different types may not share a unit in one draw, so the buffer sampler is kept
    // off unit 0, where the main texture is.
    if (&p == &litBatched) glUniform1i(litBatchedExtra.transforms, 1);
    if (&p == &unlitBatched) glUniform1i(unlitBatchedExtra.transforms, 1);
    // Only the three lit programs receive lights, ambient colour and the camera position.
    if (&p != &lit && &p != &litBatched && &p != &instancedLit) return;
    const LightSetup& l = view.lights;
    glm::vec3 dirs[LightSetup::kMaxLights];
    glm::vec3 cols[LightSetup::kMaxLights];
    // Kept within the arrays above, so an odd count can neither overrun them nor go negative.
    int n = std::clamp(l.count, 0, LightSetup::kMaxLights);
    for (int i = 0; i < n; ++i) {
      dirs[i] = l.lights[i].direction;
      cols[i] = l.lights[i].color;
    }
    glUniform1i(u.lightCount, n);
    if (n > 0) {
      glUniform3fv(u.lightDir, n, glm::value_ptr(dirs[0]));
      glUniform3fv(u.lightColor, n, glm::value_ptr(cols[0]));
    }
    glUniform3fv(u.ambient, 1, glm::value_ptr(l.ambient));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(view.cameraPosition));
  }

  // Front faces wind clockwise on screen for the usual mirrored view; a mirrored model or a
  // flipped render target turns that around.
  void SetFrontFace(const glm::mat4& model) {
    // Each mirroring turns the sign once. A plain model (1) in a mirrored view (-1) gives -1 on
    // screen, hence clockwise; the same draw into a render texture gives 1, counter-clockwise.
    float det = glm::determinant(glm::mat3(model)) * viewDet * (flipY ? -1.0f : 1.0f);
    GLenum want = det < 0.0f ? GL_CW : GL_CCW;
    if (want != frontFace) {
      glFrontFace(want);
      frontFace = want;
    }
  }

  void BindMaterial(const Material& mat, const MeshUniforms& u, bool isLit,
                    const SurfaceUniforms* surface) {
    // Compared by address, so a material edited between two draws in a row of one view keeps its
    // earlier uniforms.
    if (boundMaterial == &mat) return;
    boundMaterial = &mat;
    ++cur.materialSwitches;
    glUniform4fv(u.color, 1, glm::value_ptr(mat.color()));
    const Texture* tex = mat.mainTexture().get();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
    glUniform1i(u.hasTex, tex ? 1 : 0);
    if (isLit) {
      glUniform1f(u.gloss, std::clamp(mat.GetFloat("_Glossiness"), 0.0f, 1.0f));
      glm::vec3 emission = ColorRgb(mat, "_Emission");
      glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    }
    // Passing null leaves out only the surface uniforms; the depth test is set for each material.
    SetMaterialExtras(mat, isLit ? surface : nullptr);
  }

  // Appends a mesh to the scratch arrays and shifts its indices past the vertices already there:
  // after 100 vertices, index 0 becomes 100. Missing attributes get the same defaults as in
  // MeshFor, so a mesh has the same data on either path.
  void AppendMember(const Mesh& mesh, float draw) {
    const MeshData& d = mesh.data;
    const auto base = static_cast<uint32_t>(batchScratch.size());
    for (size_t i = 0; i < d.positions.size(); ++i) {
      batchScratch.push_back(BatchVertex{d.positions[i],
                                         d.normals.empty() ? glm::vec3(0, 1, 0) : d.normals[i],
                                         d.uvs.empty() ? glm::vec2(0.0f) : d.uvs[i],
                                         d.colors.empty() ? glm::vec4(1.0f) : d.colors[i], draw});
    }
    for (uint32_t i : d.indices) indexScratch.push_back(i + base);
  }

  // The buffer of a merged run (draws `first`.. of the view, each its own mesh as chosen).
  MergedEntry* MergedFor(uint64_t key, const DrawBatch& b) {
    // Three outcomes: unchanged meshes reuse the buffers, changed ones of equal size are patched
    // in place, and anything else rebuilds the whole batch. Null means there is nothing to draw.
    MergedEntry& e = merged[key];
    e.lastUsed = frameNo;
    bool same = e.vao && e.members.size() == b.count;
    // The chosen meshes are compared, so a draw that moves to another level of detail makes it a
    // different batch and causes a rebuild.
    for (uint32_t k = 0; same && k < b.count; ++k)
      same = e.members[k].uid == chosenMeshes[b.first + k]->uid();
    if (same) {
      for (uint32_t k = 0; same && k < b.count; ++k) {
        const Mesh& mesh = *chosenMeshes[b.first + k];
        MergedMember& mm = e.members[k];
        if (mm.version == mesh.version()) continue;
        // A mesh of another size does not fit the stretch reserved for it, and a member with no
        // indices may have been skipped as invalid and have no stretch at all.
        if (mesh.vertexCount() != mm.vertexCount || mesh.indexCount() != mm.indexCount ||
            mm.indexCount == 0 || !mesh.Validate().empty()) {
          same = false;
          break;
        }
        // Only this member's stretch of the buffers is sent again.
        batchScratch.clear();
        indexScratch.clear();
        AppendMember(mesh, static_cast<float>(k));
        // The scratch arrays start empty here, so the indices count from 0 and are moved to the
        // member's place: with baseVertex 300, index 2 becomes 302.
        for (uint32_t& i : indexScratch) i += mm.baseVertex;
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBufferSubData(GL_ARRAY_BUFFER,
                        static_cast<GLintptr>(size_t{mm.baseVertex} * sizeof(BatchVertex)),
                        static_cast<GLsizeiptr>(batchScratch.size() * sizeof(BatchVertex)),
                        batchScratch.data());
        glBufferSubData(
            GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(size_t{mm.baseIndex} * sizeof(uint32_t)),
            static_cast<GLsizeiptr>(indexScratch.size() * sizeof(uint32_t)), indexScratch.data());
        mm.version = mesh.version();
        ++cur.meshUploads;
        ++totalMeshUploads;
      }
      if (same) return e.indexCount > 0 ? &e : nullptr;
    }
    if (!e.vao) {
      CreateVertexArray<BatchVertex>(e.vao, e.vbo, e.ibo);
      // The draw number is the one attribute that the layout shared by all meshes lacks.
      VertexAttrib<BatchVertex>(4, 1, offsetof(BatchVertex, draw));
    }
    e.members.clear();
    batchScratch.clear();
    indexScratch.clear();
    for (uint32_t k = 0; k < b.count; ++k) {
      const Mesh& mesh = *chosenMeshes[b.first + k];
      MergedMember mm;
      mm.uid = mesh.uid();
      mm.version = mesh.version();
      mm.baseVertex = static_cast<uint32_t>(batchScratch.size());
      mm.baseIndex = static_cast<uint32_t>(indexScratch.size());
      if (std::string problem = mesh.Validate(); !problem.empty()) {
        log::Error("render: mesh '{}' is not drawn: {}", mesh.name, problem);
      } else {
        AppendMember(mesh, static_cast<float>(k));
        mm.vertexCount = static_cast<uint32_t>(batchScratch.size()) - mm.baseVertex;
        mm.indexCount = static_cast<uint32_t>(indexScratch.size()) - mm.baseIndex;
      }
      // Added even for an invalid mesh, so members stay in step with the draw numbers k.
      e.members.push_back(mm);
      ++cur.meshUploads;
      ++totalMeshUploads;
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batchScratch.size() * sizeof(BatchVertex)),
                 batchScratch.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch.size() * sizeof(uint32_t)),
                 indexScratch.data(), GL_DYNAMIC_DRAW);
    e.indexCount = static_cast<GLsizei>(indexScratch.size());
    return e.indexCount > 0 ? &e : nullptr;
  }

  // The opaque pass in one call per batch; false (nothing drawn) when the batches cannot be
  // used, so the caller draws one by one.
  // The coarsest of `mesh` and its stand-ins that still looks the same at `pixels`, as a level.
  static size_t LodLevel(const Mesh& mesh, float pixels) {
    // Level 0 is the mesh itself and level l + 1 its lods[l]. The last match wins: with thresholds
    // 100 and 40, a radius of 60 gives level 1 and one of 30 gives level 2. Entries without a mesh
    // are passed over.
    size_t level = 0;
    for (size_t l = 0; l < mesh.lods.size(); ++l)
      if (pixels <= mesh.lods[l].belowPixels && mesh.lods[l].mesh) level = l + 1;
    return level;
  }

  // The radius in pixels of the sphere around the mesh's box, drawn with `model`; large when it
  // cannot tell (behind the eye).
  float PixelRadius(const Mesh& mesh, const glm::mat4& model, float pixelsPerUnit) const {
    const Bounds& b = mesh.bounds();
    const glm::vec4 centre = model * glm::vec4(b.center(), 1.0f);
    // The longest axis of the model decides, so an unevenly scaled mesh is judged by its greatest
    // stretch and not simplified too early.
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const float w = (viewProj * centre).w;
    // Negated so that a NaN ends here too. The huge result lies above ordinary thresholds and so
    // keeps the full mesh.
    if (!(w > 1e-4f)) return std::numeric_limits<float>::max();
    // A positive lodDetail takes the place of the box's radius.
    const float size = mesh.lodDetail > 0.0f ? mesh.lodDetail : glm::length(b.extents());
    // Size 1 at scale 2, with 500 pixels per unit and w 10, comes to 1 * 2 * 500 / 10 = 100
    // pixels.
    return size * scale * pixelsPerUnit / w;
  }

  // Writes the transforms of `b`'s draws from `at` on, in the order given.
  void PutTransform(const MeshDraw& d, size_t at) {
    const glm::mat4& m = d.model;
    // The inverse transpose keeps normals at right angles to their surface when the model is
    // scaled unevenly.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(m));
    // Each draw owns seven texels in a row, so draw 3 starts at texel 21. The vector must already
    // have been sized for all draws.
    glm::vec4* t = &transformScratch[at * kTransformTexels];
    for (int c = 0; c < 4; ++c) t[c] = m[c];
    for (int c = 0; c < 3; ++c) t[4 + c] = glm::vec4(normal[c], 0.0f);
  }

  // Works in two passes over the batches. The first writes the draws' transforms to one array and
  // picks the meshes by size on screen; the second issues the draw calls, each told where its
  // transforms begin. The checks that can refuse all come before the first GL call.
  bool DrawOpaqueBatched(const ViewDraw& v, const RenderView& view, int viewOrdinal,
                         int viewportHeight) {
    const size_t n = v.opaque.size();
    // At 7 texels a draw, a limit of 65536 texels has room for 9362 draws.
    if (n * kTransformTexels > static_cast<size_t>(std::max(maxTransformTexels, 0))) return false;
    // The batches must cover the draws in order, without gap or overlap. For 5 draws, batches (0,
    // 3) and (3, 2) as first and count pass, while (0, 3) and (4, 1) do not.
    uint32_t covered = 0;
    for (const DrawBatch& b : v.opaqueBatches) {
      if (b.first != covered || b.count == 0) return false;
      covered += b.count;
    }
    if (covered != n) return false;
    // A single draw without a mesh sends the whole view to the fallback, where DrawMesh skips just
    // that one.
    for (const MeshDraw& d : v.opaque)
      if (!d.mesh) return false;
    transformScratch.resize(n * kTransformTexels);
    // Pixels per unit at unit distance; w divides it down with the distance (1 when orthographic).
    const float pixelsPerUnit =
        std::abs(view.projection[1][1]) * 0.5f * static_cast<float>(viewportHeight);
    lodGroups.clear();
    chosenMeshes.assign(n, nullptr);
    for (uint32_t bi = 0; bi < v.opaqueBatches.size(); ++bi) {
      const DrawBatch& b = v.opaqueBatches[bi];
      // In an instanced batch the first draw's mesh is used for the whole run.
      const Mesh* mesh = v.opaque[b.first].mesh;
      // In a merged batch the transforms keep the order of the draws, because each vertex carries
      // its draw's number. The mesh chosen for each draw is only noted here, for MergedFor.
      if (!b.instanced) {
        for (uint32_t k = 0; k < b.count; ++k) {
          const MeshDraw& d = v.opaque[b.first + k];
          PutTransform(d, b.first + k);
          const Mesh* chosen = d.mesh;
          if (chosen && !chosen->lods.empty()) {
            const size_t level = LodLevel(*chosen, PixelRadius(*chosen, d.model, pixelsPerUnit));
            if (level > 0) chosen = chosen->lods[level - 1].mesh.get();
          }
          chosenMeshes[b.first + k] = chosen;
        }
        continue;
      }
      if (!mesh || mesh->lods.empty()) {
        for (uint32_t k = 0; k < b.count; ++k) PutTransform(v.opaque[b.first + k], b.first + k);
        lodGroups.push_back(LodGroup{mesh, bi, b.first, b.count});
        continue;
      }
      // Each draw takes the coarsest stand-in that still looks the same at its size; the run
      // is drawn once per level, its transforms grouped by level.
      const size_t levels = mesh->lods.size() + 1;
      lodLevels.resize(b.count);
      uint32_t perLevel[16] = {};
      for (uint32_t k = 0; k < b.count; ++k) {
        const float r = PixelRadius(*mesh, v.opaque[b.first + k].model, pixelsPerUnit);
        // Held to the 16 counters above, so any level past 15 is drawn as level 15.
        const auto level = static_cast<uint8_t>(std::min<size_t>(LodLevel(*mesh, r), 15));
        lodLevels[k] = level;
        ++perLevel[level];
      }
      // Packs the transforms level by level. Three draws at levels 1, 0, 1 starting at slot 10 put
      // the level 0 draw in slot 10 and the others in 11 and 12, which gives one group of 1 at 10
      // and one of 2 at 11.
      uint32_t at = b.first;
      for (size_t l = 0; l < levels && l < 16; ++l) {
        if (perLevel[l] == 0) continue;
        lodGroups.push_back(
            LodGroup{l == 0 ? mesh : mesh->lods[l - 1].mesh.get(), bi, at, perLevel[l]});
        for (uint32_t k = 0; k < b.count; ++k)
          if (lodLevels[k] == l) PutTransform(v.opaque[b.first + k], at++);
      }
    }
    glBindBuffer(GL_TEXTURE_BUFFER, transformBuffer);
    // Fresh storage for each view, so the driver need not wait for earlier draws that still read
    // the old contents.
    glBufferData(GL_TEXTURE_BUFFER,
                 static_cast<GLsizeiptr>(transformScratch.size() * sizeof(glm::vec4)),
                 transformScratch.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, transformTexture);
    // CopyDepth and Framebuffer::Create bind textures on whichever unit is active, so unit 0 is
    // selected again.
    glActiveTexture(GL_TEXTURE0);
    mergedRuns.clear();
    // The groups were added in batch order, so a single cursor walks through them once across all
    // batches.
    size_t group = 0;
    for (uint32_t bi = 0; bi < v.opaqueBatches.size(); ++bi) {
      const DrawBatch& b = v.opaqueBatches[bi];
      const MeshDraw& d0 = v.opaque[b.first];
      if (!d0.mesh) continue;
      const Material& mat = d0.material ? *d0.material : defaultMaterial;
      const bool isLit = mat.shader() == ShaderKind::Lit;
      GlProgram& p = isLit ? litBatched : unlitBatched;
      const MeshUniforms& u = isLit ? litBatchedU : unlitBatchedU;
      const int first = isLit ? litBatchedExtra.first : unlitBatchedExtra.first;
      UseProgram(p);
      SetViewUniforms(p, u, isLit ? litBatchedViewSerial : unlitBatchedViewSerial, view);
      BindMaterial(mat, u, isLit, &litBatchedSurfaceU);
      // The winding comes from the first draw alone, so a batch must not mix mirrored and
      // unmirrored models.
      SetFrontFace(d0.model);
      if (b.instanced) {
        while (group < lodGroups.size() && lodGroups[group].batch < bi) ++group;
        for (; group < lodGroups.size() && lodGroups[group].batch == bi; ++group) {
          const LodGroup& g = lodGroups[group];
          MeshEntry* m = g.mesh ? MeshFor(*g.mesh) : nullptr;
          if (!m) continue;
          glUniform1i(first, static_cast<GLint>(g.first));
          glBindVertexArray(m->vao);
          // Attribute 4 is not enabled in a plain mesh's vertex array, so GL uses this constant as
          // the draw number for all its vertices.
          glVertexAttrib1f(4, 0.0f);
          glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(g.count));
          ++cur.drawCalls;
          cur.triangles += m->indexCount / 3 * static_cast<int>(g.count);
        }
        continue;
      }
      glUniform1i(first, static_cast<GLint>(b.first));
      // Counts the merged batches of one material within the view: the first gets 0, the second 1,
      // so each has buffers of its own.
      uint32_t run = 0;
      for (auto& [uid, seen] : mergedRuns)
        if (uid == mat.uid()) run = ++seen;
      if (run == 0) mergedRuns.emplace_back(mat.uid(), 0);
      // The view's number goes in from bit 48, the run from bit 32 and lit or unlit in bit 0, over
      // a spread-out material uid. While views and batches keep their order, a batch finds its
      // buffers again in the next frame.
      const uint64_t key = (mat.uid() * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<uint64_t>(viewOrdinal) << 48) ^
                           (static_cast<uint64_t>(run) << 32) ^ (p.id() == litBatched.id());
      MergedEntry* e = MergedFor(key, b);
      if (!e) continue;
      glBindVertexArray(e->vao);
      glDrawElements(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr);
      ++cur.drawCalls;
      cur.triangles += e->indexCount / 3;
    }
    return true;
  }

  // Draws a single mesh: the transparent ones, and the opaque ones when there are no batches or
  // they were refused.
  void DrawMesh(const MeshDraw& d, const RenderView& view) {
    if (!d.mesh) return;
    MeshEntry* m = MeshFor(*d.mesh);
    if (!m) return;
    const Material& mat = d.material ? *d.material : defaultMaterial;
    if (mat.shader() == ShaderKind::Water) {
      DrawWater(d, *m, mat, view);
      return;
    }
    const bool isLit = mat.shader() == ShaderKind::Lit;
    GlProgram& p = isLit ? lit : unlit;
    const MeshUniforms& u = isLit ? litU : unlitU;
    UseProgram(p);
    SetViewUniforms(p, u, isLit ? litViewSerial : unlitViewSerial, view);
    BindMaterial(mat, u, isLit, &litSurfaceU);
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    SetFrontFace(d.model);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    ++cur.drawCalls;
    cur.triangles += m->indexCount / 3;
  }

  // Water reads the view's depth texture (deep throughout when the view has none).
  void DrawWater(const MeshDraw& d, const MeshEntry& m, const Material& mat,
                 const RenderView& view) {
    UseProgram(water);
    SetViewUniforms(water, waterU, waterViewSerial, view);
    // Bound as not lit, so gloss, emission and surface uniforms are left out while colour, texture
    // and depth test are still set.
    BindMaterial(mat, waterU, false, nullptr);
    auto color = [&](const char* name, const glm::vec4& def) {
      return mat.HasColor(name) ? mat.GetColor(name) : def;
    };
    auto value = [&](const char* name, float def) {
      return mat.HasFloat(name) ? mat.GetFloat(name) : def;
    };
    glUniform4fv(waterX.shallow, 1, glm::value_ptr(color("_ShallowColor", kWaterShallow)));
    glUniform4fv(waterX.deep, 1, glm::value_ptr(color("_DeepColor", kWaterDeep)));
    glUniform4fv(waterX.foam, 1, glm::value_ptr(color("_FoamColor", kWaterFoam)));
    glUniform1f(waterX.depthDistance, value("_DepthDistance", kWaterDepthDistance));
    glUniform1f(waterX.foamDistance, value("_FoamDistance", kWaterFoamDistance));
    glUniform1i(waterX.hasDepth, viewDepthReady ? 1 : 0);
    glUniform1i(waterX.depth, kDepthTextureUnit);
    // One texel in texture coordinates, 1/1920 for a target 1920 wide.
    glUniform2f(waterX.texel, 1.0f / static_cast<float>(std::max(viewTargetW, 1)),
                1.0f / static_cast<float>(std::max(viewTargetH, 1)));
    const glm::mat4& p = view.projection;
    // p[2][2] and p[3][2] are the terms that produce depth, enough to turn a stored depth back
    // into a distance. p[2][3] is 0 in an orthographic matrix but not in a perspective one, so the
    // third value tells the two apart.
    glUniform3f(waterX.depthParams, p[2][2], p[3][2], p[2][3] == 0.0f ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0 + kDepthTextureUnit);
    // The sampler should have a complete texture behind it even when the shader is told that there
    // is no depth.
    glBindTexture(GL_TEXTURE_2D, viewDepthReady ? depthCopyTex : white);
    glActiveTexture(GL_TEXTURE0);
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
    glUniformMatrix4fv(waterU.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(waterU.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    SetFrontFace(d.model);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    ++cur.drawCalls;
    cur.triangles += m.indexCount / 3;
  }

  // What a material sets beyond colour, texture and gloss: its depth test and, on the lit
  // stages, the surface effects.
  void SetMaterialExtras(const Material& mat, const SurfaceUniforms* u) {
    glDepthFunc(DepthFuncOf(mat.zTest()));
    if (!u) return;
    // Without the property the cutoff lies at a height no ordinary scene reaches.
    glUniform1f(u->cutoffHeight,
                mat.HasFloat("_CutoffHeight") ? mat.GetFloat("_CutoffHeight") : 1e30f);
    glUniform1f(u->locked, mat.GetFloat("_IsLocked"));
    const Texture* map = mat.GetTexture("_BlendMap").get();
    glUniform1i(u->hasBlendMap, map ? 1 : 0);
    glUniform1i(u->blendMap, kBlendMapUnit);
    const glm::vec4 rect =
        mat.HasColor("_BlendRect") ? mat.GetColor("_BlendRect") : glm::vec4(-0.5f, -0.5f, 1, 1);
    glUniform4fv(u->blendRect, 1, glm::value_ptr(rect));
    glUniform1f(u->blendColorValue, mat.GetFloat("_BlendColorValue"));
    if (map) {
      glActiveTexture(GL_TEXTURE0 + kBlendMapUnit);
      glBindTexture(GL_TEXTURE_2D, TextureFor(map));
      glActiveTexture(GL_TEXTURE0);
    }
  }

  // One mesh drawn once per record, in one call. Its records are sent again only when the
  // renderer's version moved.
  void DrawInstanced(const InstancedDraw& d, const RenderView& view) {
    // An empty list ends here, before an entry is made or marked as used.
    if (!d.mesh || d.instances.empty()) return;
    MeshEntry* m = MeshFor(*d.mesh);
    if (!m) return;
    InstanceEntry& e = instanceSets[d.source];
    e.lastUsed = frameNo;
    const bool fresh = !e.vao;
    if (fresh) {
      glGenVertexArrays(1, &e.vao);
      glGenBuffers(1, &e.vbo);
    }
    glBindVertexArray(e.vao);
    // A vertex array remembers buffer names. When the mesh's copy was evicted and made anew, or
    // the renderer changed its mesh, the pointers have to be set again.
    if (fresh || e.meshVbo != m->vbo || e.meshIbo != m->ibo) {
      glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
      auto vertexAttrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
      };
      vertexAttrib(0, 3, offsetof(MeshVertex, position));
      vertexAttrib(1, 3, offsetof(MeshVertex, normal));
      vertexAttrib(2, 2, offsetof(MeshVertex, uv));
      vertexAttrib(3, 4, offsetof(MeshVertex, color));
      // Binding another buffer now does not move the attributes above: each pointer call has
      // already captured the mesh's buffer.
      glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
      auto instanceAttrib = [](GLuint index, GLint size, GLenum type, GLboolean norm,
                               size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, norm, sizeof(InstanceRecord),
                              reinterpret_cast<const void*>(offset));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(index, 1);
      };
      // Attributes 4 and 5 each read four floats from their offset on, so the order of the fields
      // in InstanceRecord matters.
      instanceAttrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(InstanceRecord, position));
      instanceAttrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(InstanceRecord, height));
      // Normalised bytes: 255 reaches the shader as 1.0.
      instanceAttrib(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(InstanceRecord, color));
      instanceAttrib(7, 1, GL_FLOAT, GL_FALSE, offsetof(InstanceRecord, windPhase));
      e.meshVbo = m->vbo;
      e.meshIbo = m->ibo;
      e.version = 0;
    }
    const size_t bytes = d.instances.size() * sizeof(InstanceRecord);
    if (e.version != d.version) {
      glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), d.instances.data(),
                   GL_STREAM_DRAW);
      e.version = d.version;
      cur.instanceBytesUploaded += static_cast<int64_t>(bytes);
    }
    const Material& mat = d.material ? *d.material : defaultMaterial;
    const bool foliage = mat.shader() == ShaderKind::Foliage;
    // Foliage shares the lit program and is told apart by a uniform.
    const bool isLit = foliage || mat.shader() == ShaderKind::Lit;
    GlProgram& p = isLit ? instancedLit : instancedUnlit;
    const MeshUniforms& u = isLit ? instancedLitU : instancedUnlitU;
    const InstancedUniforms& iu = isLit ? instancedLitI : instancedUnlitI;
    UseProgram(p);
    SetViewUniforms(p, u, isLit ? instancedLitViewSerial : instancedUnlitViewSerial, view);
    BindMaterial(mat, u, isLit, &instancedLitSurfaceU);
    glUniform1i(iu.foliage, foliage ? 1 : 0);
    glUniform1f(iu.time, view.time);
    glUniform1f(iu.windStrength, foliage ? mat.GetFloat("_WindStrength") : 0.0f);
    glUniform1f(iu.windSpeed, mat.GetFloat("_WindSpeed"));
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    // Blades are seen from both sides.
    if (foliage) glDisable(GL_CULL_FACE);
    SetFrontFace(d.model);
    const auto count = static_cast<GLsizei>(d.instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, count);
    if (foliage) glEnable(GL_CULL_FACE);
    // The next mesh sets its material again.
    boundMaterial = nullptr;
    ++cur.drawCalls;
    cur.instances += count;
    // Multiplied in 64 bits and capped at 2^30, because 30000 triangles times 100000 instances is
    // already 3 billion, more than an int holds.
    cur.triangles += static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(m->indexCount / 3) * count, 1 << 30));
  }

  void DrawOutline(const OutlineDraw& d, const glm::ivec4& vp) {
    if (!d.mesh) return;
    // A fill shows nothing once its alpha is 0, while the other kinds show nothing without a
    // width.
    if (d.kind == OutlineDraw::Kind::Fill ? d.color.a <= 0.0f : d.width <= 0.0f) return;
    MeshEntry* m = MeshFor(*d.mesh);
    if (!m) return;
    // This program takes no part in the view serial or material caches, so each call sends all its
    // uniforms.
    UseProgram(outline);
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
    glUniformMatrix4fv(outlineU.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(outlineU.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(outlineU.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform2f(outlineU.viewportSize, static_cast<float>(std::max(vp.z, 1)),
                static_cast<float>(std::max(vp.w, 1)));
    // A fill passes width 0, so the mesh is not widened.
    glUniform1f(outlineU.width, d.kind == OutlineDraw::Kind::Fill ? 0.0f : d.width);
    glUniform4fv(outlineU.color, 1, glm::value_ptr(d.color));
    SetFrontFace(d.model);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    ++cur.drawCalls;
    cur.triangles += m->indexCount / 3;
  }

  void DrawParticles(const ViewDraw& v) {
    if (v.particleBatches.empty() || v.particles.empty()) return;
    const glm::mat4& view = v.view.view;
    // The camera's right and up in world space are the first two rows of the view rotation.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    particleScratch.clear();
    particleScratch.reserve(v.particles.size() * 4);
    for (const BillboardParticle& p : v.particles) {
      // The quad is turned about the viewing direction. With size 2 and rotation 0, h is 1, r
      // equals right and u equals up, so the corners lie one unit out along each.
      float h = p.size * 0.5f;
      float c = std::cos(p.rotation) * h, s = std::sin(p.rotation) * h;
      glm::vec3 r = right * c + up * s;
      glm::vec3 u = up * c - right * s;
      // Bottom left, bottom right, top right, top left: the order the index pattern 0 1 2, 0 2 3
      // expects. v is 1 at the bottom, as image rows start at the top.
      particleScratch.push_back({p.position - r - u, {0, 1}, p.color});
      particleScratch.push_back({p.position + r - u, {1, 1}, p.color});
      particleScratch.push_back({p.position + r + u, {1, 0}, p.color});
      particleScratch.push_back({p.position - r + u, {0, 0}, p.color});
    }
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleScratch.size() * sizeof(ParticleVertex)),
                 particleScratch.data(), GL_STREAM_DRAW);
    // Each quad has the same index pattern, so the buffer is rewritten only to grow, at least to
    // double. A capacity of 100 and 120 particles give 200 quads.
    if (v.particles.size() > particleQuadCapacity) {
      size_t quads = std::max<size_t>(v.particles.size(), particleQuadCapacity * 2);
      std::vector<uint32_t> idx;
      idx.reserve(quads * 6);
      for (uint32_t q = 0; q < quads; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
      // Goes to the index buffer of particleVao, which therefore has to be bound already.
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                   idx.data(), GL_STATIC_DRAW);
      particleQuadCapacity = quads;
    }
    UseProgram(particle);
    glUniformMatrix4fv(particleU.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(particleU.tex, 0);
    // SetFrontFace is not called for particles, so with culling on, a flipped target could hide
    // the quads.
    glDisable(GL_CULL_FACE);
    for (const ParticleBatch& b : v.particleBatches) {
      // A batch that reaches past the particle list is skipped, since no vertices were written for
      // it. Adding in size_t keeps the sum from wrapping at 32 bits.
      if (b.count == 0 || static_cast<size_t>(b.first) + b.count > v.particles.size()) continue;
      const Material& mat = b.material ? *b.material : defaultParticleMaterial;
      glUniform4fv(particleU.color, 1, glm::value_ptr(mat.color()));
      const Texture* tex = mat.mainTexture().get();
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
      glUniform1i(particleU.hasTex, tex ? 1 : 0);
      // The last argument is a byte offset: a batch starting at particle 10 begins at 10 * 6 * 4 =
      // 240.
      glDrawElements(
          GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
          reinterpret_cast<const void*>(static_cast<size_t>(b.first) * 6 * sizeof(uint32_t)));
      ++cur.drawCalls;
      cur.particles += static_cast<int>(b.count);
    }
    glEnable(GL_CULL_FACE);
  }

  // Draws in a fixed order: clear, background, opaque and instanced meshes, outlines, depth copy,
  // transparent meshes, particles, post pass. The later steps rely on the depth the earlier ones
  // left, so they cannot simply be moved.
  void DrawView(const ViewDraw& v) {
    const RenderView& view = v.view;
    ++cur.views;
    ++viewSerial;
    boundMaterial = nullptr;
    int targetW = width, targetH = height;
    if (view.target) {
      TargetEntry* t = TargetFor(*view.target);
      if (!t) return;
      glBindFramebuffer(GL_FRAMEBUFFER, t->fb.fbo);
      targetW = t->fb.width;
      targetH = t->fb.height;
      flipY = true;
    } else {
      if (!frame.fbo) return;
      glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
      flipY = false;
    }
    glm::ivec4 vp = view.viewport;
    // A viewport without a size means the whole target.
    if (vp.z <= 0 || vp.w <= 0) vp = {0, 0, targetW, targetH};
    // Render textures keep row 0 at the top like every other texture, so they are drawn
    // upside down and their viewport measured from the other edge.
    glm::ivec4 glVp = flipY ? glm::ivec4(vp.x, targetH - (vp.y + vp.w), vp.z, vp.w) : vp;
    // In a render texture 100 high, a viewport at y 10 and 30 high starts at 100 - (10 + 30) = 60.
    glViewport(glVp.x, glVp.y, glVp.z, glVp.w);
    // glClear ignores the viewport but obeys the scissor, which keeps the clear inside this view's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(glVp.x, glVp.y, glVp.z, glVp.w);
    // glClear also obeys the write masks, so they have to be open before it.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (view.clear == ViewClear::Color) {
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (view.clear == ViewClear::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_BLEND);
    if (view.gradient) {
      // With the depth test off GL writes no depth either, so the background leaves the cleared
      // depth as it is.
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      UseProgram(gradient);
      glUniform4fv(gradientU.top, 1, glm::value_ptr(view.gradientTop));
      glUniform4fv(gradientU.bottom, 1, glm::value_ptr(view.gradientBottom));
      glUniform1f(gradientU.flip, flipY ? 1.0f : 0.0f);
      glBindVertexArray(emptyVao);
      // No vertex buffer is bound, so the vertex shader has to make the three corners by itself.
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++cur.drawCalls;
    }
    if (const Texture* pic = view.backgroundPicture) {
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      UseProgram(picture);
      const glm::vec4 uv = CoverUvRect(pic->image.width, pic->image.height, vp.z, vp.w);
      glUniform4fv(pictureU.uv, 1, glm::value_ptr(uv));
      glUniform1f(pictureU.flip, flipY ? 1.0f : 0.0f);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(pic));
      glUniform1i(pictureU.tex, 0);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++cur.drawCalls;
    }

    glm::mat4 proj = view.projection;
    // Negating y in clip space turns the image over for render textures. It also reverses the
    // winding on screen, which SetFrontFace makes up for through flipY.
    if (flipY) proj = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * proj;
    viewProj = proj * view.view;
    viewDet = glm::determinant(glm::mat3(view.view)) < 0.0f ? -1.0f : 1.0f;

    // The background may have switched depth test and culling off, so both are set again for the
    // meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // cur.views was raised above, so the first view of a frame is number 1, and each view gets its
    // own merged buffers.
    if (v.opaqueBatches.empty() || !DrawOpaqueBatched(v, view, cur.views, vp.w))
      for (const MeshDraw& d : v.opaque) DrawMesh(d, view);
    for (const InstancedDraw& d : v.instanced) DrawInstanced(d, view);
    glDepthFunc(GL_LEQUAL);  // a material's own depth test ends with its pass

    if (!v.outlines.empty()) {
      // Only the hull's back faces: around the silhouette they stick out past the mesh.
      glCullFace(GL_FRONT);
      glEnable(GL_BLEND);
      // Colour is mixed by source alpha while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 +
      // 0.5 * 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      for (const OutlineDraw& d : v.outlines) {
        if (d.kind != OutlineDraw::Kind::Outline) continue;
        DrawOutline(d, vp);
      }
      // Where a nearer surface covers the silhouette; it leaves the depth as it was.
      glDepthFunc(GL_GREATER);
      glDepthMask(GL_FALSE);
      for (const OutlineDraw& d : v.outlines)
        if (d.kind == OutlineDraw::Kind::Hidden) DrawOutline(d, vp);
      glDepthFunc(GL_LEQUAL);
      // The fill: the mesh's own front faces in one colour, pulled a little towards the camera so
      // it wins against the mesh it covers.
      glCullFace(GL_BACK);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -1.0f);
      for (const OutlineDraw& d : v.outlines)
        if (d.kind == OutlineDraw::Kind::Fill) DrawOutline(d, vp);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glDepthMask(GL_TRUE);
      glCullFace(GL_BACK);
    }

    // The depth the opaque pass left is what the later passes' readers sample.
    viewTargetW = targetW;
    viewTargetH = targetH;
    // The depth attachment is a renderbuffer, which a shader cannot sample, hence the copy.
    viewDepthReady = view.depthTexture && CopyDepth(glVp, targetW, targetH);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against depth but do not write it, so they do not cut each
    // other off and the copy made above stays correct. They blend in the order of the list.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : v.transparent) DrawMesh(d, view);
    glDepthFunc(GL_LEQUAL);
    DrawParticles(v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (view.postPass) DrawPostPass(view, glVp, targetW, targetH);
    glDisable(GL_SCISSOR_TEST);
    flipY = false;
    // Cleared so that a water mesh drawn before the next view's own copy does not read this view's
    // depth.
    viewDepthReady = false;
  }

  // The view's depth into a texture the size of its target (a depth blit, which also resolves
  // a multisampled target).
  bool CopyDepth(const glm::ivec4& vp, int w, int h) {
    if (depthCopyFailed) return false;
    GLint drawn = 0;
    // Setting up and copying both rebind framebuffers, so the view's own is remembered; each
    // return after this point leaves it bound again.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    // All views share one copy, so views of different sizes make it change its storage each time.
    if (!depthCopyFbo || depthCopyW != w || depthCopyH != h) {
      if (!depthCopyFbo) glGenFramebuffers(1, &depthCopyFbo);
      if (!depthCopyTex) glGenTextures(1, &depthCopyTex);
      glBindTexture(GL_TEXTURE_2D, depthCopyTex);
      // Same format as in Framebuffer::Create, since a depth blit needs equal depth formats on
      // both sides.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL,
                   GL_UNSIGNED_INT_24_8, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindFramebuffer(GL_FRAMEBUFFER, depthCopyFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                             depthCopyTex, 0);
      // In GL 3.3 a framebuffer is incomplete while its draw or read buffer names a colour
      // attachment that is not there.
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
      const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
      if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Warn("render: no depth texture for the full-screen pass (0x{:x}); the pass is off",
                  static_cast<unsigned>(status));
        depthCopyFailed = true;
        return false;
      }
      depthCopyW = w;
      depthCopyH = h;
    }
    // Blits obey the scissor test as well; the view's rectangle is given to the blit itself
    // instead.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopyFbo);
    // Depth can only be blitted with GL_NEAREST, and a multisampled source needs equal rectangles
    // on both sides.
    glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glEnable(GL_SCISSOR_TEST);
    return true;
  }

  void DrawPostPass(const RenderView& view, const glm::ivec4& vp, int w, int h) {
    // Nothing after the opaque pass writes depth, so a copy made then still holds.
    if (!view.postPass || !(viewDepthReady || CopyDepth(vp, w, h))) return;
    const Material& m = *view.postPass;
    auto value = [&](const char* name, float def) {
      return m.HasFloat(name) ? m.GetFloat(name) : def;
    };
    // Near and far planes of a perspective projection.
    const glm::mat4& p = view.projection;
    // Solves the projection's two depth terms for the planes. With near 1 and far 3 they are -2
    // and -3, which gives -3 / (-2 - 1) = 1 and -3 / (-2 + 1) = 3.
    const float nearPlane = p[3][2] / (p[2][2] - 1.0f);
    const float farPlane = p[3][2] / (p[2][2] + 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The alpha factors zero and one keep the target's alpha, so the pass changes only colour.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    UseProgram(contactShade);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthCopyTex);
    glUniform1i(contactShadeU.depth, 0);
    glUniform2f(contactShadeU.texel, 1.0f / static_cast<float>(std::max(w, 1)),
                1.0f / static_cast<float>(std::max(h, 1)));
    glUniform2f(contactShadeU.nearFar, std::fabs(nearPlane), std::fabs(farPlane));
    glUniform1f(contactShadeU.strength, value("_Strength", 0.35f));
    glUniform1f(contactShadeU.range, value("_Range", 1.5f));
    glUniform1f(contactShadeU.radius, value("_Radius", 3.0f));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++cur.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }

  void DrawUI(const UIDrawList& list) {
    if (list.commands.empty() || list.indices.empty() || !frame.fbo) return;
    const uint32_t vertexCount = static_cast<uint32_t>(list.vertices.size());
    // All indices are checked before anything is drawn, since one past the vertices would make the
    // GPU read outside the buffer. A single bad index drops the whole list.
    for (uint32_t i : list.indices) {
      if (i >= vertexCount) {
        log::Error("render: UI index {} is past the {} vertices; the UI list is not drawn", i,
                   vertexCount);
        return;
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseProgram(ui);
    glUniform2f(uiU.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiU.tex, 0);
    // Bound before the uploads, because the index data below goes to the index buffer this vertex
    // array holds.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool clipping = false;
    // These copies of GL state last for this list only. The starting values -1 and 0 match no mode
    // or texture in use, so the first command drawn sets both.
    int mode = -1;
    GLuint boundTex = 0;
    // Drawn in list order without a depth test, so later commands cover earlier ones.
    for (const UIDrawCommand& c : list.commands) {
      if (c.indexCount == 0) continue;
      if (static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) {
        log::Error("render: UI command indices {}..{} are past the {} indices; skipped",
                   c.firstIndex, c.firstIndex + c.indexCount, list.indices.size());
        continue;
      }
      if (c.clip) {
        if (!clipping) glEnable(GL_SCISSOR_TEST);
        clipping = true;
        // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 ends
        // at 15.6, which gives 10 to 16, a width of 6.
        int x = static_cast<int>(std::floor(c.clipRect.x));
        int y = static_cast<int>(std::floor(c.clipRect.y));
        int w = static_cast<int>(std::ceil(c.clipRect.x + c.clipRect.z)) - x;
        int h = static_cast<int>(std::ceil(c.clipRect.y + c.clipRect.w)) - y;
        // GL rejects negative sizes. y is passed on as it is, so clipRect must count from the
        // bottom edge, as glScissor does.
        glScissor(x, y, std::max(w, 0), std::max(h, 0));
      } else if (clipping) {
        glDisable(GL_SCISSOR_TEST);
        clipping = false;
      }
      // Mode 2 goes with the one-channel upload TextureFor makes of alpha-only RGBA8 images, where
      // coverage sits in red.
      int want = !c.texture ? 0 : (c.texture->alphaOnly ? 2 : 1);
      if (want != mode) {
        glUniform1i(uiU.texMode, want);
        mode = want;
      }
      GLuint tex = TextureFor(c.texture);
      if (tex != boundTex) {
        glBindTexture(GL_TEXTURE_2D, tex);
        boundTex = tex;
      }
      glDrawElements(
          GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
          reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
      ++cur.drawCalls;
      ++cur.uiCommands;
    }
    cur.uiVertices += static_cast<int>(list.vertices.size());
    // Left on, the scissor would also cut off the resolve blit in EndFrame.
    if (clipping) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }

  void CheckErrors(const char* where) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    // Empties GL's error flags so that old errors do not show up in the next check. The limit of
    // 16 ends the loop in a context that keeps reporting errors.
    int more = 0;
    while (glGetError() != GL_NO_ERROR && more < 16) ++more;
    log::Error("render: GL error 0x{:x} in {} ({} more)", static_cast<unsigned>(e), where, more);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options,
                                               std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  // On failure error holds the reason, and r destroys the partly built renderer on the way out.
  if (!r->impl_->Init(options, error)) return nullptr;
  log::Info("render: OpenGL backend on {} (msaa {})", r->impl_->device, r->impl_->requestedSamples);
  return r;
}

void GlRenderer::BeginFrame(int width, int height) {
  Impl& m = *impl_;
  // Catches errors raised since the last EndFrame, such as those from ReadPixels or PresentTo, so
  // they are not blamed on the new frame.
  m.CheckErrors("the previous frame");
  ++m.frameNo;
  m.cur = RenderStats{};
  // A framebuffer with a side of 0 would be incomplete.
  m.width = std::max(width, 1);
  m.height = std::max(height, 1);
  m.EnsureFrame(m.width, m.height);
  // Other code may have used GL between frames, so the cached bindings are dropped and the winding
  // is sent again.
  m.boundProgram = 0;
  m.boundMaterial = nullptr;
  glFrontFace(m.frontFace);
  if (m.frame.fbo) {
    // Whatever the views do not cover starts black.
    glBindFramebuffer(GL_FRAMEBUFFER, m.frame.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m.width, m.height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

void GlRenderer::DrawView(const ViewDraw& view) {
  impl_->DrawView(view);
}
void GlRenderer::DrawUI(const UIDrawList& list) {
  impl_->DrawUI(list);
}

void GlRenderer::EndFrame() {
  Impl& m = *impl_;
  // Blitting to a single-sampled framebuffer is what merges the samples. Such a blit cannot scale,
  // which is why EnsureFrame makes both the same size.
  if (m.requestedSamples && m.frame.fbo && m.resolved.fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolved.fbo);
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  m.frameReady = m.frame.fbo != 0;
  m.Evict();
  m.CheckErrors("the frame");
  // Copied once the frame is complete, so the published counts cover all of it.
  stats_ = m.cur;
}

bool GlRenderer::ReadPixels(Image& out) {
  Impl& m = *impl_;
  const Framebuffer& fb = m.Output();
  if (!m.frameReady || !fb.fbo) return false;
  out.Resize(fb.width, fb.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fb.width, fb.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; images top-down. A screen frame is opaque.
  const size_t row = static_cast<size_t>(fb.width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps each row with its mirror. With 5 rows the pairs are 0 and 4, then 1 and 3, and the
  // middle row stays.
  for (int y = 0; y < fb.height / 2; ++y) {
    uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = out.rgba.data() + static_cast<size_t>(fb.height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool GlRenderer::ReadPixelsFloat(const RenderTexture& target, ReadBuffer which, FloatImage& out) {
  Impl& m = *impl_;
  auto it = m.targets.find(target.uid());
  // Fails for a render texture no view has drawn into yet, and for one whose target was evicted.
  if (it == m.targets.end() || !it->second.fb.fbo) return false;
  const Framebuffer& fb = it->second.fb;
  const bool depth = which == ReadBuffer::Depth;
  if (depth && !fb.depth) return false;
  // One value per pixel for depth, four for colour.
  out.Resize(fb.width, fb.height, depth ? 1 : 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Drawn upside down already: row 0 is the top.
  glReadPixels(0, 0, fb.width, fb.height, depth ? GL_DEPTH_COMPONENT : GL_RGBA, GL_FLOAT,
               out.values.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

bool GlRenderer::ReadPixels(const RenderTexture& target, Image& out) {
  Impl& m = *impl_;
  // find instead of operator[], which would add an empty target for a render texture that was not
  // drawn.
  auto it = m.targets.find(target.uid());
  if (it == m.targets.end() || !it->second.fb.fbo) return false;
  const Framebuffer& fb = it->second.fb;
  out.Resize(fb.width, fb.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Drawn upside down already: row 0 is the top.
  glReadPixels(0, 0, fb.width, fb.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

void GlRenderer::PresentTo(int width, int height) {
  Impl& m = *impl_;
  const Framebuffer& fb = m.Output();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both the clear and the blit to the window obey the scissor.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Without a finished frame the window turns black instead of showing undefined contents.
  if (!m.frameReady || !fb.fbo) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  bool same = fb.width == width && fb.height == height;
  // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window with linear
  // filtering, without keeping its proportions.
  glBlitFramebuffer(0, 0, fb.width, fb.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Finish() {
  // Blocks until GL has carried out all the commands issued so far.
  glFinish();
}

int GlRenderer::totalMeshUploads() const {
  // Counts over the renderer's whole life, unlike the frame statistics, which BeginFrame sets
  // back.
  return impl_->totalMeshUploads;
}
int GlRenderer::totalTextureUploads() const {
  return impl_->totalTextureUploads;
}
const std::string& GlRenderer::deviceName() const {
  return impl_->device;
}
int GlRenderer::msaaSamples() const {
  return impl_->requestedSamples;
}

}  // namespace engine
