/*
 * Keeps a picture in memory and mirrors it to a GL texture on demand. Changes to the picture,
 * filter or wrap raise a version number; asking for the handle compares it with the version last
 * uploaded and sends everything again if they differ. Loading that fails falls back to a checker
 * picture.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace vt {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
  if (image_.empty()) image_ = Image(1, 1, {1, 1, 1, 1});
}

Texture::~Texture() {
  // An id from an earlier context generation may belong to another texture now, so it is not
  // deleted.
  if (handle_ && gpu::alive() && handleGeneration_ == gpu::generation()) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::fromImage(Image image, std::string name) {
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  if (auto img = Image::loadFile(path)) return fromImage(std::move(*img), path);
  Log::line(fmt::format("texture stand-in used for {}", path));
  return standIn(path);
}

std::shared_ptr<Texture> Texture::loadResource(const std::string& resourcePath) {
  if (auto file = Resources::filePath(resourcePath)) return load(*file);
  logf("picture resource missing: {}", resourcePath);
  return standIn(resourcePath);
}

std::shared_ptr<Texture> Texture::standIn(const std::string& name) {
  auto t = std::make_shared<Texture>(Image::checker(64, 8, {1, 0, 1, 1}, {0, 0, 0, 1}), name);
  t->standIn_ = true;
  t->setFilter(TextureFilter::Nearest);
  return t;
}

std::shared_ptr<Texture> Texture::missing() {
  // Shared by all callers and destroyed at program exit, when the context may already be gone; the
  // gpu::alive() test in the destructor matters then.
  static auto t = standIn("missing");
  return t;
}

std::shared_ptr<Texture> Texture::white() {
  static auto t = fromImage(Image(1, 1, {1, 1, 1, 1}), "white");
  return t;
}

std::shared_ptr<Texture> Texture::black() {
  static auto t = fromImage(Image(1, 1, {0, 0, 0, 1}), "black");
  return t;
}

void Texture::setImage(Image image) {
  image_ = image.empty() ? Image(1, 1, {1, 1, 1, 1}) : std::move(image);
  ++version_;
}

// An upload leaves the texture bound on the active unit, while the early return binds nothing, so
// callers bind the handle themselves.
unsigned Texture::glHandle() {
  // A zero handle forces an upload even if the version is unchanged.
  if (handle_ && handleGeneration_ != gpu::generation()) handle_ = 0;  // made under a context that is gone
  if (handle_ && uploaded_ == version_) return handle_;
  if (!handle_) {
    glGenTextures(1, &handle_);
    handleGeneration_ = gpu::generation();
  }
  glBindTexture(GL_TEXTURE_2D, handle_);
  // GL's rows start at the bottom: upload upside down so uv (0, 0) is the picture's bottom-left.
  Image flipped = image_.flippedVertically();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width, flipped.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.pixels.data());
  bool mips = filter_ == TextureFilter::Trilinear;
  // Mipmaps derive from the level just uploaded, so they are made after it and again at each
  // upload.
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  // Only trilinear textures have mipmaps; a mipmap filter on the others would leave them
  // incomplete in GL.
  GLint minF = filter_ == TextureFilter::Nearest ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  GLint magF = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
  GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  uploaded_ = version_;
  return handle_;
}

}  // namespace vt
