/*
 * Owns one OpenGL frame buffer that is either built with its own colour and depth storage or put
 * around a texture someone else owns. Both paths reuse the current buffers if nothing relevant
 * changed, and otherwise release them and build anew. GL names are tied to the context generation
 * they were made in, so names from an earlier context are forgotten, not deleted.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace vt {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  // After a context change the same numbers may belong to other objects, so deleting them here
  // could destroy those.
  if (fbo_ && gpu::alive() && generation_ == gpu::generation()) {
    glDeleteFramebuffers(1, &fbo_);
    // A wrapped texture is never stored in color_, so it survives this.
    if (color_) colorIsTexture_ ? glDeleteTextures(1, &color_) : glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  fbo_ = color_ = depth_ = wrapped_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

void RenderTarget::ensure(int w, int h, int samples, bool depth) {
  if (fbo_ && generation_ != gpu::generation()) fbo_ = color_ = depth_ = 0;
  // A matching call returns without binding anything, while a rebuild leaves fbo_ bound; callers
  // must bind it themselves.
  if (fbo_ && !wrapped_ && w == width_ && h == height_ && samples == samples_ && (depth_ != 0) == depth) return;
  release();
  generation_ = gpu::generation();
  width_ = w;
  height_ = h;
  samples_ = samples;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Multisampled colour is a renderbuffer and cannot be sampled as a texture; 0 samples gives a
  // linearly filtered texture.
  if (samples > 0) {
    colorIsTexture_ = false;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    colorIsTexture_ = true;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) logf("render: frame buffer {}x{} ({} samples) incomplete: 0x{:x}", w, h, samples, status);
}

void RenderTarget::wrap(GLuint tex, int w, int h) {
  // Zeroing fbo_ defeats the reuse test below, even if the new context hands out the same texture
  // number.
  if (fbo_ && generation_ != gpu::generation()) fbo_ = color_ = depth_ = wrapped_ = 0;
  if (fbo_ && wrapped_ == tex && w == width_ && h == height_) return;
  release();
  generation_ = gpu::generation();
  wrapped_ = tex;
  width_ = w;
  height_ = h;
  samples_ = 0;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) logf("render: eye target {}x{} incomplete: 0x{:x}", w, h, status);
}

}  // namespace vt
