/*
 * Holds the GLSL 3.30 programs of the renderer as string constants, to be compiled by the code
 * that includes the header. A vertex text hands its results to a fragment text through `out` and
 * `in` variables matched by name and type, so a change on one side must be made on the other too.
 * The mesh texts share vWorldPos, vNormal, vUv and vColor, which lets one surface shader follow
 * plain, batched or instanced vertices. Full-screen passes build their triangle from gl_VertexID
 * or work from gl_FragCoord alone. Attribute locations are fixed in the text, so vertex array
 * setup has to use the same numbers.
 */
#include "engine/platform/GlShaderSources.h"

namespace engine::glsl {

// The normal goes out unnormalised: interpolation would shorten it anyway, so kLitFragment
// normalises it per pixel. uNormalMatrix is separate from uModel because a non-uniform scale would
// tilt normals off the surface.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// kMeshVertex for a batch of draws in one call: each draw's model and normal matrix are read
// from a buffer of seven columns per draw, found by the draw within a merged buffer (aDraw) or
// the instance.
const char* const kBatchedMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aDraw;
uniform samplerBuffer uTransforms;
uniform int uFirst;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  int base = (uFirst + int(aDraw + 0.5) + gl_InstanceID) * 7;
  mat4 model = mat4(texelFetch(uTransforms, base), texelFetch(uTransforms, base + 1),
                    texelFetch(uTransforms, base + 2), texelFetch(uTransforms, base + 3));
  mat3 normalMatrix = mat3(texelFetch(uTransforms, base + 4).xyz,
                           texelFetch(uTransforms, base + 5).xyz,
                           texelFetch(uTransforms, base + 6).xyz);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = normalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The light arrays hold four entries, so uLightCount must stay within 0 to 4. uLightDir points the
// way the light travels and is negated here; it must have unit length, as nothing normalises it.
// SurfaceEffects runs last, so shine and emission turn grey along with the base colour. In the
// blend map red 1 keeps full colour and 0 gives grey; a rectangle without size counts as full
// colour. The height test comes after the map and overrides it: with uCutoffHeight left at 0,
// everything above y 0 would be grey.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uGloss;
uniform vec3 uEmission;
// Surface effects of the meta games (see Material.h): a height reveal, a lock tint and a
// ground blend painted in a map over a world x-z rectangle.
uniform float uCutoffHeight;
uniform float uLocked;
uniform sampler2D uBlendMap;
uniform int uHasBlendMap;
uniform vec4 uBlendRect;
uniform float uBlendColorValue;
out vec4 fragColor;
vec3 SurfaceEffects(vec3 rgb) {
  float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
  float colour = 1.0;
  if (uHasBlendMap != 0)
    colour = uBlendRect.z > 0.0 && uBlendRect.w > 0.0
                 ? texture(uBlendMap, (vWorldPos.xz - uBlendRect.xy) / uBlendRect.zw).r
                 : 1.0;
  colour = mix(colour, 1.0, clamp(uBlendColorValue, 0.0, 1.0));
  if (vWorldPos.y > uCutoffHeight) colour = 0.0;
  rgb = mix(vec3(grey), rgb, colour);
  if (uLocked > 0.5) rgb = mix(rgb, vec3(grey), 0.8) * 0.45;
  return rgb;
}
void main() {
  vec4 base = uColor * vColor;
  if (uHasTex != 0) base *= texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorldPos);
  // Ambient a little brighter from above, so undersides do not go flat.
  vec3 light = uAmbient * (0.8 + 0.2 * n.y);
  vec3 shine = vec3(0.0);
  float shininess = mix(12.0, 96.0, uGloss);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l = -uLightDir[i];
    float ndl = max(dot(n, l), 0.0);
    light += uLightColor[i] * ndl;
    if (ndl > 0.0) {
      vec3 h = normalize(l + v);
      shine += uLightColor[i] * pow(max(dot(n, h), 0.0), shininess) * (0.08 + 0.5 * uGloss);
    }
  }
  // A faint rim keeps silhouettes readable against the background.
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
  vec3 rgb = base.rgb * light + shine + rim * uAmbient + uEmission;
  rgb = SurfaceEffects(rgb);
  fragColor = vec4(rgb, base.a);
}
)";

// Places one copy per instance: shape it, turn it by the facing, move it, then apply uModel to the
// whole group. For foliage the mesh gives only aPosition.x as the offset across and aColor.r as
// the place along the blade, 0 at the root. With height 1 and no lean or bend, p1 and p2 sit at
// 1/3 and 2/3, so t 0.5 lands at height 0.5. A zero-height blade has no tangent, hence the
// fallback to up. In the other branch normals are divided by the scale to stay perpendicular, with
// a floor against division by zero.
const char* const kInstancedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iPlace;  // position, facing
layout(location = 5) in vec4 iShape;  // height, width, tilt, bend
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iWindPhase;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform int uFoliage;
uniform float uTime;
uniform float uWindStrength;
uniform float uWindSpeed;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// About +y, so that facing 0 keeps +z and a quarter turn takes +z to +x.
vec3 Yaw(vec3 p, float a) {
  float c = cos(a), s = sin(a);
  return vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c);
}
void main() {
  float h = iShape.x, w = iShape.y, tilt = iShape.z, bend = iShape.w;
  vec3 local, n;
  if (uFoliage != 0) {
    // The blade is a cubic Bezier curve in its own y-z plane: it leaves the root straight up,
    // its tip leans forward by the tilt plus the wind's sway, and bend bows the middle.
    float t = clamp(aColor.r, 0.0, 1.0);
    float lean = tilt + uWindStrength * sin(uTime * uWindSpeed + iWindPhase);
    vec3 p3 = h * vec3(0.0, cos(lean), sin(lean));
    vec3 p1 = vec3(0.0, h / 3.0, bend * h / 6.0);
    vec3 p2 = p3 * (2.0 / 3.0) + vec3(0.0, 0.0, bend * h / 3.0);
    float u = 1.0 - t;
    vec3 b = 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
    vec3 d = 3.0 * u * u * p1 + 6.0 * u * t * (p2 - p1) + 3.0 * t * t * (p3 - p2);
    local = b + vec3(aPosition.x * w, 0.0, 0.0);
    vec3 side = vec3(1.0, 0.0, 0.0);
    n = cross(length(d) > 1e-6 ? d : vec3(0.0, 1.0, 0.0), side);
    // Blades are seen from both sides: light them as the ground they stand in, mostly from
    // above, darker toward the root.
    n = normalize(n) * 0.4 + vec3(0.0, 1.0, 0.0);
    vColor = iColor * vec4(vec3(mix(0.55, 1.0, t)), 1.0);
  } else {
    vec3 scale = vec3(w, h, w);
    vec3 p = aPosition * scale;
    vec3 m = aNormal / max(abs(scale), vec3(1e-6));
    float c = cos(tilt), s = sin(tilt);
    local = vec3(p.x, p.y * c - p.z * s, p.y * s + p.z * c);
    n = vec3(m.x, m.y * c - m.z * s, m.y * s + m.z * c);
    vColor = aColor * iColor;
  }
  vec4 world = uModel * vec4(Yaw(local, iPlace.w) + iPlace.xyz, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * Yaw(n, iPlace.w);
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// Declares the same inputs as kLitFragment, though it reads only two, so it fits the same vertex
// shaders. Light and surface effects are left out; alpha is the product of the tint, vertex and
// texture alphas.
const char* const kUnlitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor;
  if (uHasTex != 0) c *= texture(uTex, vUv);
  fragColor = c;
}
)";

// Pushes each vertex outward on screen by uWidth pixels. The direction comes from projecting a
// second point a little way along the normal. Clip space spans 2 units across the viewport, so 3
// pixels of 600 are 3 * 2 / 600 = 0.01; multiplying by clip.w cancels the later perspective divide
// and keeps the width equal at any distance. A normal pointing straight at the viewer has no
// screen direction, and its vertex stays put instead of dividing by zero.
const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uViewportSize;
uniform float uWidth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 clip = uViewProj * world;
  vec4 ahead = uViewProj * (world + vec4(n * 0.01, 0.0));
  vec2 dir = ahead.xy / ahead.w - clip.xy / clip.w;
  float len = length(dir);
  dir = len > 1e-6 ? dir / len : vec2(0.0);
  clip.xy += dir * uWidth * 2.0 / uViewportSize * clip.w;
  gl_Position = clip;
}
)";

// Takes no inputs because kOutlineVertex writes nothing but the position.
const char* const kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Positions are already in world space, so there is no model matrix; turning particles toward the
// camera has to happen before the upload.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Without a texture the quad becomes a soft disc, which needs uv to run 0 to 1 across it. At uv
// (0.9, 0.5) r is 0.8 and about 0.3 of the alpha remains; the corners reach r 1.41 and vanish. The
// discard keeps near-invisible pixels from writing depth as well as colour.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor;
  if (uHasTex != 0) {
    c *= texture(uTex, vUv);
  } else {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.45, 1.0, r);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the viewport without a diagonal seam. vT runs from 0 at the bottom edge to 1 at the top
// edge. The depth is mid-range, so with depth writes on it could hide geometry drawn later.
const char* const kGradientVertex = R"(#version 330 core
out float vT;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vT = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The noise depends only on the pixel position, so the same gradient comes out identical from
// frame to frame. uFlip above 0.5 swaps the ends.
const char* const kGradientFragment = R"(#version 330 core
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uFlip;
out vec4 fragColor;
void main() {
  float t = uFlip > 0.5 ? 1.0 - vT : vT;
  vec4 c = mix(uBottom, uTop, clamp(t, 0.0, 1.0));
  // Half a step of noise hides the banding of a slow gradient.
  float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColor = vec4(c.rgb + (n - 0.5) / 255.0, c.a);
}
)";

// The background picture over the whole viewport; uUv is the part of it shown (u0, v0, u1, v1,
// v0 at the picture's top, which is its first row).
const char* const kPictureVertex = R"(#version 330 core
uniform vec4 uUv;
uniform float uFlip;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec2 t = p * 0.5 + 0.5;
  if (uFlip > 0.5) t.y = 1.0 - t.y;
  vUv = vec2(mix(uUv.x, uUv.z, t.x), mix(uUv.w, uUv.y, t.y));
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so a picture with transparent parts still leaves an opaque background.
const char* const kPictureFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uTex, vUv).rgb, 1.0);
}
)";

// Maps pixels to clip space: at a width of 800, x 200 becomes 200 / 800 * 2 - 1 = -0.5. There is
// no flip, so y 0 lands on the edge GL treats as the bottom.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage scales alpha alone and leaves the colour as it is, so blending must expect colour not
// premultiplied by alpha.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
// 0: plain colour, 1: colour texture, 2: coverage in the red channel
uniform int uTexMode;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uTexMode == 1) c *= texture(uTex, vUv);
  else if (uTexMode == 2) c.a *= texture(uTex, vUv).r;
  fragColor = c;
}
)";

const char* const kContactShadeFragment = R"(#version 330 core
uniform sampler2D _CameraDepthTexture;
uniform vec2 uTexel;
uniform vec2 uNearFar;
uniform float uStrength;
uniform float uRange;
uniform float uRadius;
out vec4 fragColor;
float Linear(float d) {
  float z = d * 2.0 - 1.0;
  float n = uNearFar.x, f = uNearFar.y;
  return 2.0 * n * f / (f + n - z * (f - n));
}
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  float d = texture(_CameraDepthTexture, uv).r;
  if (d >= 1.0) discard;  // nothing drawn here
  float here = Linear(d);
  float shade = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.785398;
    vec2 o = vec2(cos(a), sin(a)) * uRadius * uTexel;
    float nd = texture(_CameraDepthTexture, uv + o).r;
    if (nd >= 1.0) continue;
    float nearer = here - Linear(nd);
    shade += smoothstep(0.02, 0.2, nearer) * (1.0 - smoothstep(uRange, uRange * 2.0, nearer));
  }
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * shade / 8.0);
}
)";

// Colours water by the view depth between its surface and the scene behind it. With uDepthDistance
// 2, a gap of 0.5 mixes a quarter of the way to uDeep. Foam is full up to 0.6 of uFoamDistance and
// gone at the whole of it. The depth texture must not contain the water itself, or the gap would
// be 0 and foam would cover everything. Without depth, the huge default gap gives plain uDeep. For
// a perspective with near 1 and far 3 the parameters are -2 and -3, and Linear returns 1 and 3 at
// the two ends.
const char* const kWaterFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2D _CameraDepthTexture;
uniform int uHasDepth;
uniform vec2 uTexel;        // 1 / the target's size in pixels
uniform vec3 uDepthParams;  // projection[2][2], projection[3][2], 1 when orthographic
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec4 uFoam;
uniform float uDepthDistance;
uniform float uFoamDistance;
out vec4 fragColor;
float Linear(float d) {
  float ndc = d * 2.0 - 1.0;
  if (uDepthParams.z > 0.5) return (uDepthParams.y - ndc) / uDepthParams.x;
  return uDepthParams.y / (ndc + uDepthParams.x);
}
void main() {
  float behind = 1e6;
  if (uHasDepth != 0) {
    float scene = texture(_CameraDepthTexture, gl_FragCoord.xy * uTexel).r;
    behind = max(Linear(scene) - Linear(gl_FragCoord.z), 0.0);
  }
  vec4 c = mix(uShallow, uDeep, clamp(behind / max(uDepthDistance, 1e-4), 0.0, 1.0));
  if (uFoamDistance > 0.0) {
    float foam = 1.0 - smoothstep(uFoamDistance * 0.6, uFoamDistance, behind);
    c = mix(c, uFoam, foam);
  }
  c *= uColor * vColor;
  if (uHasTex != 0) c *= texture(uTex, vUv);
  fragColor = c;
}
)";

}  // namespace engine::glsl
