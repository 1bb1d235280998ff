#pragma once
// A picture on the GPU. Keeps its Image so it can be uploaded lazily (content builds scenes before any GL context
// exists) and changed later (procedural pictures redrawn at run time).
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace vt {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  /// A texture of a picture (an empty one becomes one white pixel).
  explicit Texture(Image image, std::string name = "");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// A texture of a picture.
  static std::shared_ptr<Texture> fromImage(Image image, std::string name = "");
  /// A texture of a picture file; a missing or unreadable file is logged with its path and gives the stand-in.
  static std::shared_ptr<Texture> load(const std::string& path);
  /// A texture of the picture stored under a resource path (no extension, e.g. "achievements/badges/x"); a missing
  /// one is logged with its path and gives the stand-in.
  static std::shared_ptr<Texture> loadResource(const std::string& resourcePath);
  /// The visible stand-in for missing pictures: a magenta and black checker.
  static std::shared_ptr<Texture> missing();
  /// One white pixel (the default of every colour map).
  static std::shared_ptr<Texture> white();
  /// One black pixel.
  static std::shared_ptr<Texture> black();

  /// The picture as it is on the CPU.
  const Image& image() const { return image_; }
  /// Replaces the picture; it is uploaded again before the next draw.
  void setImage(Image image);
  /// Edits the picture in place; call changed() afterwards.
  Image& editImage() { return image_; }
  /// Marks the picture as changed so it is uploaded again.
  void changed() { ++version_; }
  /// Size in pixels.
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  /// File path or a descriptive name.
  const std::string& name() const { return name_; }
  /// True for the stand-in given in place of a picture that could not be loaded.
  bool isStandIn() const { return standIn_; }

  /// How the picture is sampled (default trilinear, with mipmaps).
  void setFilter(TextureFilter f) { filter_ = f; ++version_; }
  TextureFilter filter() const { return filter_; }
  /// What uvs outside 0-1 show (default repeat).
  void setWrap(TextureWrap w) { wrap_ = w; ++version_; }
  TextureWrap wrap() const { return wrap_; }

  /// The GL texture name, uploading first when needed (renderer only; needs a current context).
  unsigned glHandle();

 private:
  static std::shared_ptr<Texture> standIn(const std::string& name);
  Image image_;
  std::string name_;
  bool standIn_ = false;
  TextureFilter filter_ = TextureFilter::Trilinear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  unsigned handle_ = 0;
  unsigned handleGeneration_ = 0;
  uint64_t version_ = 1;
  uint64_t uploaded_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace vt
