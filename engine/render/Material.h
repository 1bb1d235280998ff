#pragma once
// Materials: a shader name plus named properties (colours, floats, vectors, textures with offset and scale) and
// keywords. Shared by pointer: renderers that hold the same Material see every change to it.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {

class Material {
 public:
  /// A material of the named shader ("lit" by default).
  explicit Material(std::string shader = "lit");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  /// A new shared material.
  static std::shared_ptr<Material> create(std::string shader = "lit");
  /// A lit material of one colour.
  static std::shared_ptr<Material> lit(Color baseColor);
  /// An unlit material of one colour.
  static std::shared_ptr<Material> unlit(Color baseColor);
  /// An independent copy with the same shader, properties and keywords.
  std::shared_ptr<Material> clone() const;

  std::string name;

  /// Name of the shader the material draws with.
  const std::string& shader() const { return shader_; }
  /// Switches to another shader by name (properties stay).
  void setShader(std::string s);

  /// Sets a colour property ("_BaseColor", "_EmissionColor", ...).
  void setColor(const std::string& prop, Color c);
  /// A colour property, or `fallback` when the material has none of that name.
  Color getColor(const std::string& prop, Color fallback = {1, 1, 1, 1}) const;
  /// Shorthands for "_BaseColor".
  void setColor(Color c) { setColor("_BaseColor", c); }
  Color color() const { return getColor("_BaseColor"); }
  /// Sets a float property ("_Smoothness", ...).
  void setFloat(const std::string& prop, float v);
  /// A float property, or `fallback`.
  float getFloat(const std::string& prop, float fallback = 0) const;
  /// Sets a vector property.
  void setVector(const std::string& prop, Vec4 v);
  Vec4 getVector(const std::string& prop, Vec4 fallback = Vec4(0)) const;
  /// True when the material has a value of that name (of any kind).
  bool hasProperty(const std::string& prop) const;

  /// Sets a texture property ("_BaseMap", "_EmissionMap", ...); nullptr clears it.
  void setTexture(const std::string& prop, TextureRef t);
  /// A texture property, or nullptr.
  TextureRef getTexture(const std::string& prop) const;
  /// Offset of the texture's uv (added after scaling), in texture widths.
  void setTextureOffset(const std::string& prop, Vec2 offset);
  Vec2 getTextureOffset(const std::string& prop) const;
  /// Scale (tiling) of the texture's uv.
  void setTextureScale(const std::string& prop, Vec2 scale);
  Vec2 getTextureScale(const std::string& prop) const;
  /// Shorthand for "_BaseMap".
  void setMainTexture(TextureRef t) { setTexture("_BaseMap", std::move(t)); }
  TextureRef mainTexture() const { return getTexture("_BaseMap"); }

  /// Turns a shader keyword on (a #define in the shader).
  void enableKeyword(const std::string& k);
  /// Turns a shader keyword off.
  void disableKeyword(const std::string& k);
  /// True while the keyword is on.
  bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
  /// Every keyword that is on.
  const std::set<std::string>& keywords() const { return keywords_; }

  /// Draw queue; -1 uses the shader's.
  int renderQueue = -1;

  // --- renderer internals ---
  struct TextureSlot {
    TextureRef texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  /// Colour, float and vector properties by name (floats in x).
  const std::unordered_map<std::string, Vec4>& values() const { return values_; }
  /// Texture properties by name.
  const std::unordered_map<std::string, TextureSlot>& textures() const { return textures_; }
  /// Changes whenever the keywords or shader change (the renderer keys programs on it).
  const std::string& variantKey() const { return variantKey_; }

 private:
  void updateKey();
  std::string shader_;
  std::unordered_map<std::string, Vec4> values_;
  std::unordered_map<std::string, TextureSlot> textures_;
  std::set<std::string> keywords_;
  std::string variantKey_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace vt
