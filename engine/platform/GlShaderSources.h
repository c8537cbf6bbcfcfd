#pragma once
// GLSL 3.30 core sources of the built-in programs.
namespace engine::glsl {

// Meshes: lit and unlit share the vertex stage.
extern const char* const kMeshVertex;
extern const char* const kBatchedMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
// Meshes drawn once per instance record (per-instance attributes 4..7); with uFoliage each
// instance is a blade bent along a Bezier curve. Shares the lit and unlit fragment stages.
extern const char* const kInstancedVertex;
// Inverted hull pushed out along the normals by a width in screen pixels.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
// Billboards expanded on the CPU; a soft round dot without a texture.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// A vertical two-colour gradient over the viewport, from gl_VertexID (no buffers).
extern const char* const kGradientVertex;
extern const char* const kGradientFragment;
extern const char* const kPictureVertex;
extern const char* const kPictureFragment;
// Interface quads in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// A full-screen pass over a view's depth ("_CameraDepthTexture"): darkens where a surface lies
// just behind a nearer one. Shares the gradient's vertex stage.
extern const char* const kContactShadeFragment;
// Water over kMeshVertex: its colour goes from shallow to deep with the distance from its
// surface to the scene behind it (read from "_CameraDepthTexture"), and foams where that is
// small (the shore). Without a depth texture it is deep throughout.
extern const char* const kWaterFragment;

}  // namespace engine::glsl
