/*
 * Stores a material's values by property name and keeps a text key for its shader variant.
 * Colours, floats and vectors share one map of four-component values, while textures live in a
 * second map with their offset and scale. Each change to the shader or the keyword set rebuilds
 * the key through updateKey(); property changes leave it alone.
 */
#include "engine/render/Material.h"

namespace vt {

Material::Material(std::string shader) : shader_(std::move(shader)) { updateKey(); }

std::shared_ptr<Material> Material::create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }

std::shared_ptr<Material> Material::lit(Color c) {
  auto m = create("lit");
  m->setColor(c);
  return m;
}

std::shared_ptr<Material> Material::unlit(Color c) {
  auto m = create("unlit");
  m->setColor(c);
  return m;
}

// The defaulted copy also carries name, renderQueue and the finished key, so no updateKey() is
// needed.
std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

void Material::setShader(std::string s) {
  shader_ = std::move(s);
  updateKey();
}

void Material::setColor(const std::string& prop, Color c) { values_[prop] = {c.r, c.g, c.b, c.a}; }

Color Material::getColor(const std::string& prop, Color fallback) const {
  auto it = values_.find(prop);
  if (it == values_.end()) return fallback;
  return {it->second.x, it->second.y, it->second.z, it->second.w};
}

// Replaces a colour or vector of the same name, since they share the map; getColor() would then
// return v as red and zeros elsewhere.
void Material::setFloat(const std::string& prop, float v) { values_[prop] = {v, 0, 0, 0}; }

float Material::getFloat(const std::string& prop, float fallback) const {
  auto it = values_.find(prop);
  return it == values_.end() ? fallback : it->second.x;
}

void Material::setVector(const std::string& prop, Vec4 v) { values_[prop] = v; }

Vec4 Material::getVector(const std::string& prop, Vec4 fallback) const {
  auto it = values_.find(prop);
  return it == values_.end() ? fallback : it->second;
}

// A texture slot counts even when it holds no texture, for example after only an offset was set.
bool Material::hasProperty(const std::string& prop) const { return values_.count(prop) || textures_.count(prop); }

// Creates the slot on first use with offset 0 and scale 1; an existing slot keeps its offset and
// scale.
void Material::setTexture(const std::string& prop, TextureRef t) { textures_[prop].texture = std::move(t); }

TextureRef Material::getTexture(const std::string& prop) const {
  auto it = textures_.find(prop);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(const std::string& prop, Vec2 o) { textures_[prop].offset = o; }

Vec2 Material::getTextureOffset(const std::string& prop) const {
  auto it = textures_.find(prop);
  return it == textures_.end() ? Vec2(0) : it->second.offset;
}

void Material::setTextureScale(const std::string& prop, Vec2 s) { textures_[prop].scale = s; }

Vec2 Material::getTextureScale(const std::string& prop) const {
  auto it = textures_.find(prop);
  return it == textures_.end() ? Vec2(1) : it->second.scale;
}

void Material::enableKeyword(const std::string& k) {
  // insert() reports whether the keyword was new, so enabling it twice does not rebuild the key.
  if (keywords_.insert(k).second) updateKey();
}

void Material::disableKeyword(const std::string& k) {
  if (keywords_.erase(k)) updateKey();
}

// The set is sorted, so the order of enabling does not matter: "lit" with B and then A gives
// "lit|A|B".
void Material::updateKey() {
  variantKey_ = shader_;
  for (const auto& k : keywords_) variantKey_ += "|" + k;
}

}  // namespace vt
