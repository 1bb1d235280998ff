/*
 * Keeps one process-wide record of the GL context and hands a context out on demand. ensure()
 * returns at once when one is ready, takes the window's if one was attached, and otherwise runs a
 * chain of EGL attempts, each made by tryDisplay(). Every route to a ready context ends in
 * finishSetup(), which raises the generation counter, so owners of GL handles can compare it with
 * the value they stored. A failed headless attempt is remembered and not repeated until a window
 * attaches.
 */
#include "engine/render/GpuContext.h"

#include <epoxy/egl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace vt::gpu {
namespace {

struct State {
  bool external = false;
  bool ready = false;
  bool failed = false;
  std::string failure;
  unsigned generation = 0;
  std::string kind;
  std::string renderer;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
};

State& state() {
  static State s;
  return s;
}

// Pads both strings with spaces so a name matches only as a whole word: "EGL_KHR_surfaceless" is
// not found in a list that holds just "EGL_KHR_surfaceless_context". A null list, which
// eglQueryString returns on failure, counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  std::string all = std::string(" ") + list + " ";
  return all.find(std::string(" ") + name + " ") != std::string::npos;
}

std::string eglError(const char* what) { return fmt::format("{} failed (EGL error 0x{:x})", what, eglGetError()); }

// Tries one display; on success the context is current.
bool tryDisplay(State& s, EGLDisplay dpy, bool surfaceless, std::string& error) {
  // The comma expression stores the message and then yields false; the other failure exits use the
  // same form.
  if (dpy == EGL_NO_DISPLAY) return error = "no EGL display", false;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) return error = eglError("eglInitialize"), false;
  const char* exts = eglQueryString(dpy, EGL_EXTENSIONS);
  // The surfaceless route makes the context current with EGL_NO_SURFACE further down, which needs
  // this extension.
  if (surfaceless && !hasExtension(exts, "EGL_KHR_surfaceless_context")) {
    eglTerminate(dpy);
    return error = "EGL display lacks surfaceless contexts", false;
  }
  // A surface type mask of 0 puts no demand on the config's surfaces; the pbuffer route must ask
  // for one that can back a pbuffer. The channel and depth sizes are minimums.
  const EGLint configAttrs[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is tested as well.
  if (!eglChooseConfig(dpy, configAttrs, &config, 1, &count) || count == 0) {
    eglTerminate(dpy);
    return error = "no EGL config for desktop OpenGL", false;
  }
  // Must come before eglCreateContext, because the bound API decides what kind of context is made
  // and EGL's default is OpenGL ES.
  if (!eglBindAPI(EGL_OPENGL_API)) return error = eglError("eglBindAPI"), false;
  const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttrs);
  if (ctx == EGL_NO_CONTEXT) {
    eglTerminate(dpy);
    return error = eglError("eglCreateContext (OpenGL 3.3 core)"), false;
  }
  EGLSurface surf = EGL_NO_SURFACE;
  if (!surfaceless) {
    const EGLint pbAttrs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    surf = eglCreatePbufferSurface(dpy, config, pbAttrs);
    if (surf == EGL_NO_SURFACE) {
      eglDestroyContext(dpy, ctx);
      eglTerminate(dpy);
      return error = eglError("eglCreatePbufferSurface"), false;
    }
  }
  if (!eglMakeCurrent(dpy, surf, surf, ctx)) {
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return error = eglError("eglMakeCurrent"), false;
  }
  // The state is written only after every step has succeeded, so a failed attempt leaves it
  // untouched for the next display.
  s.display = dpy;
  s.context = ctx;
  s.surface = surf;
  s.kind = surfaceless ? "surfaceless" : "pbuffer";
  return true;
}

// Tries surfaceless, then EGL devices, then the default display, and stops at the first success.
// Each stage keeps its own reason, and the three are joined into `error` only when all have
// failed.
bool createHeadless(State& s, std::string& error) {
  std::string first;
  // Asking without a display returns the client extensions, which tell which platforms can be
  // requested before any display exists.
  const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  const char* force = std::getenv("VOIDTREK_GL_CONTEXT");
  if (force && std::string(force) == "pbuffer") {
    // The forced setting is stored as the reason, so the later log line and error text explain why
    // surfaceless was skipped.
    first = "VOIDTREK_GL_CONTEXT=pbuffer";
  } else if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (tryDisplay(s, dpy, true, first)) return true;
  } else {
    first = "EGL has no surfaceless platform";
  }
  // Fallback: a pbuffer on an EGL device (no window system needed), then on the default display.
  std::string second = "EGL has no device platform";
  if (hasExtension(clientExts, "EGL_EXT_platform_device")) {
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    if (eglQueryDevicesEXT(8, devices, &count)) {
      // Each failing device overwrites `second`, so the final error names the last device's
      // reason.
      for (EGLint i = 0; i < count; ++i) {
        EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (tryDisplay(s, dpy, false, second)) {
          Log::line(fmt::format("render: surfaceless EGL unavailable ({}); using a pbuffer on an EGL device", first));
          return true;
        }
      }
    }
  }
  std::string third;
  if (tryDisplay(s, eglGetDisplay(EGL_DEFAULT_DISPLAY), false, third)) {
    Log::line(fmt::format("render: surfaceless EGL unavailable ({}); using a pbuffer", first));
    return true;
  }
  error = first + "; device pbuffer: " + second + "; default display pbuffer: " + third;
  return false;
}

// Needs a current context, since glGetString reads from it. The counter starts at 0, so the first
// context gets generation 1.
void finishSetup(State& s) {
  s.ready = true;
  ++s.generation;
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  s.renderer = r ? r : "unknown";
  logf("render: OpenGL on {} ({})", s.renderer, s.kind);
}

}  // namespace

bool ensure(std::string& error) {
  State& s = state();
  if (s.ready) return true;
  // Repeats the stored failure, so callers that ask often do not rerun the EGL attempts or log
  // again.
  if (s.failed) return error = s.failure, false;
  if (s.external) {
    s.kind = "window";
    finishSetup(s);
    return true;
  }
  if (!createHeadless(s, error)) {
    s.failed = true;
    s.failure = error;
    Log::line("render: no headless GL context: " + error);
    return false;
  }
  finishSetup(s);
  return true;
}

void attachExternal() {
  State& s = state();
  if (s.ready && !s.external) {
    // A headless context was already in use; the window's takes over and old handles become stale.
    s.ready = false;
  }
  s.external = true;
  // Forgets an earlier headless failure, so ensure() may try EGL again once the window has been
  // detached.
  s.failed = false;
  s.kind = "window";
  // Runs on every call: attaching again raises the generation and makes handles from before it
  // stale.
  finishSetup(s);
}

// Does nothing for a headless context. The generation stays as it is, but alive() turns false, so
// destructors that check it skip their GL calls; the next ensure() builds a headless context under
// a higher number.
void detachExternal() {
  State& s = state();
  if (!s.external) return;
  s.external = false;
  s.ready = false;
  s.kind.clear();
}

bool alive() { return state().ready; }
unsigned generation() { return state().generation; }
const std::string& kind() { return state().kind; }
const std::string& rendererName() { return state().renderer; }

}  // namespace vt::gpu
