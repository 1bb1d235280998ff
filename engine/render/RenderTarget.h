#pragma once
// Off-screen frame buffers: the multisampled scene target, resolve and scaled targets, and frame buffers around
// colour textures an XR runtime hands out. Internal to the renderer.
#include "engine/render/Gl.h"

namespace vt {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// (Re)creates the buffers when size or sample count changed: colour (RGBA8) and depth.
  void ensure(int width, int height, int samples, bool depth = true);
  /// Wraps an existing colour texture (no depth); re-wraps when the texture changed.
  void wrap(GLuint colorTexture, int width, int height);
  GLuint fbo() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint wrapped_ = 0;
  bool colorIsTexture_ = false;
  int width_ = 0, height_ = 0, samples_ = -1;
  unsigned generation_ = 0;
};

}  // namespace vt
