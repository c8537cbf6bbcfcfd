/*
 * Builds an OpenGL context with no surface behind it through EGL and hands it to a GlRenderer.
 * Create runs as a chain in which each step relies on the one before: library, platform, display,
 * API, configuration, context, making it current, renderer. Impl holds what has been obtained so
 * far, so an early return lets its destructor undo just that part. A context is current on one
 * thread at a time, so the renderer belongs on the thread that called Create.
 */
#include "engine/platform/OffscreenContext.h"

#include <epoxy/egl.h>
#include <fmt/format.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/GlRenderer.h"

namespace engine {
namespace {

// Returns string literals, so nobody has to free the result. Codes without a case of their own,
// EGL_CONTEXT_LOST for instance, come out as the general text.
const char* EglErrorName(EGLint code) {
  switch (code) {
    case EGL_SUCCESS:
      return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED:
      return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS:
      return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC:
      return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
      return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
      return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
      return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY:
      return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
      return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER:
      return "EGL_BAD_PARAMETER";
    default:
      return "an EGL error";
  }
}

// Extension strings are space-separated names; a plain substring search would also match
// longer names that start with the one asked for.
bool HasExtension(const char* list, std::string_view name) {
  // eglQueryString gives null when it cannot answer, as with EGL_NO_DISPLAY on an EGL without
  // client extensions. That counts as not having the extension.
  if (!list) return false;
  std::string_view all(list);
  size_t at = 0;
  while ((at = all.find(name, at)) != std::string_view::npos) {
    const size_t end = at + name.size();
    // A hit counts when a space or an end of the list stands on both sides. Looking for "ab" in
    // "abc ab", the hit at 0 ends before 'c' and is passed over; the search goes on from 2, finds
    // the hit at 4, and that one ends with the list.
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
    at = end;
  }
  return false;
}

}  // namespace

// Teardown order matters here: the renderer first, then unbinding, then the context.
struct OffscreenContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  std::unique_ptr<GlRenderer> renderer;

  ~Impl() {
    renderer.reset();  // its GL objects go while the context is still current
    if (display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context that is still current, so it is unbound first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    // The display stays initialised (EGL hands the same one to the next context): terminating
    // it unloads the driver, and leak checkers could then no longer tell the driver's own
    // allocations from ours.
  }
};

OffscreenContext::OffscreenContext() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
OffscreenContext::~OffscreenContext() = default;

std::unique_ptr<OffscreenContext> OffscreenContext::Create(const OffscreenContextOptions& options,
                                                           std::string& error) {
  constexpr const char* kWhat = "no offscreen OpenGL context";
  // libepoxy aborts the process when an EGL call finds no library; ask it first.
  if (!epoxy_has_egl()) {
    error = fmt::format("{}: the EGL library (libEGL.so.1) is not installed", kWhat);
    return nullptr;
  }
  // Asked with no display, EGL lists the extensions of the library itself. The platform has to be
  // known before a display can be requested from it.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error = fmt::format("{}: EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)",
                        kWhat);
    return nullptr;
  }

  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  Impl& m = *c->impl_;
  m.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (m.display == EGL_NO_DISPLAY || !eglInitialize(m.display, &major, &minor)) {
    error = fmt::format("{}: the surfaceless EGL display did not start ({})", kWhat,
                        EglErrorName(eglGetError()));
    // Makes ~Impl return early, so it does not call eglMakeCurrent on a display that was not
    // initialised.
    m.display = EGL_NO_DISPLAY;
    return nullptr;
  }
  const char* displayExtensions = eglQueryString(m.display, EGL_EXTENSIONS);
  if (!HasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
    error =
        fmt::format("{}: the EGL driver cannot make a context current without a surface", kWhat);
    return nullptr;
  }
  // Chooses the kind of context eglCreateContext makes on this thread. EGL starts out with OpenGL
  // ES, so this must come before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = fmt::format("{}: the EGL driver offers no desktop OpenGL ({})", kWhat,
                        EglErrorName(eglGetError()));
    return nullptr;
  }

  // With EGL_KHR_no_config_context the context is created without any configuration. Otherwise the
  // first one that can render desktop OpenGL is taken. eglChooseConfig can succeed with zero
  // matches, hence the test of the count as well.
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (!HasExtension(displayExtensions, "EGL_KHR_no_config_context")) {
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(m.display, wanted, &config, 1, &found) || found < 1) {
      error = fmt::format("{}: the EGL driver has no OpenGL configuration", kWhat);
      return nullptr;
    }
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  m.context = eglCreateContext(m.display, config, EGL_NO_CONTEXT, attributes);
  if (m.context == EGL_NO_CONTEXT) {
    error = fmt::format("{}: OpenGL 3.3 core is not available ({})", kWhat,
                        EglErrorName(eglGetError()));
    return nullptr;
  }
  if (!eglMakeCurrent(m.display, EGL_NO_SURFACE, EGL_NO_SURFACE, m.context)) {
    error = fmt::format("{}: the context could not be made current ({})", kWhat,
                        EglErrorName(eglGetError()));
    return nullptr;
  }

  // Comes after eglMakeCurrent because GL calls need a current context. On failure `error` goes
  // back as GlRenderer::Create left it, without the prefix used above.
  GlRendererOptions ro;
  ro.msaaSamples = options.msaaSamples;
  m.renderer = GlRenderer::Create(ro, error);
  if (!m.renderer) return nullptr;
  log::Info("offscreen: OpenGL through EGL {}.{} (surfaceless), {}", major, minor,
            m.renderer->deviceName());
  return c;
}

// Needs no null check: Create returns an object only once its renderer exists. The reference is
// valid as long as this object lives.
GlRenderer& OffscreenContext::renderer() {
  return *impl_->renderer;
}

}  // namespace engine
