#pragma once
// The one GL context of the process: a window's (made current by the window) or a headless one from EGL.
#include <string>

namespace vt::gpu {

/// Makes a context current: the window's when one was attached, else a headless EGL context (surfaceless,
/// pbuffer as fallback), created on first use. False with `error` set when none can be had.
bool ensure(std::string& error);
/// Tells the renderer a window made its own GL context current; ensure() then uses it.
void attachExternal();
/// The window's context is about to go: GL calls stop until a context is made again.
void detachExternal();
/// True once a context exists and GL calls are allowed (resource destructors check this).
bool alive();
/// Bumped whenever a context is created; GL handles made under another generation are stale.
unsigned generation();
/// "surfaceless", "pbuffer" or "window": how the current context was made.
const std::string& kind();
/// The GL renderer string (for example "llvmpipe (LLVM 15.0.6, 256 bits)").
const std::string& rendererName();

}  // namespace vt::gpu
