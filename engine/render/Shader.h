#pragma once
// Shaders by name. "lit" reads _BaseColor, _BaseMap, _EmissionColor, _EmissionMap, _EmissionStrength (default 1),
// _SpecColor and _Smoothness (0-1); the unlit and transparent ones _BaseColor and _BaseMap. The built-in ones are "lit", "unlit", "transparent", "transparentLit", "additive", "sprite" and
// "spriteAdditive"; content adds its own with Shader::define. Every shader gets the common prelude
// (Shader::prelude()): the vt_* uniforms (matrices, camera, time, lights), the vertex inputs and, in the
// fragment stage, vt_Lighting(). Uniforms whose names start with '_' are material properties: a material's value
// of that name is set before each draw (for a sampler _X also vec4 _X_ST = scale.xy, offset.zw). Keywords a
// material enables become #defines.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {

enum class BlendMode { Opaque, Alpha, Additive };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
/// Queues from here on are drawn after the opaque ones, sorted back to front.
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderDesc {
  /// Vertex stage body after the prelude; empty uses the standard one (world position, normal, uv, colour).
  std::string vertex;
  /// Fragment stage body after the prelude; writes vt_FragColor.
  std::string fragment;
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  bool depthTest = true;
  /// Back faces are skipped; false draws both sides.
  bool cullBack = true;
  int queue = RenderQueue::Geometry;
};

class Shader {
 public:
  /// Registers (or replaces) a shader under a name.
  static void define(const std::string& name, ShaderDesc desc);
  /// The shader of that name, or nullptr.
  static const ShaderDesc* find(const std::string& name);
  /// Names of every registered shader, sorted.
  static std::vector<std::string> names();
  /// Bumped on every define (the renderer drops programs of replaced shaders).
  static unsigned revision();
  /// The GLSL text put before every vertex or fragment body.
  static std::string prelude(bool fragment);
  /// The standard vertex body.
  static const std::string& standardVertex();

  /// Global property values: used by every material that does not set that property itself (for example the
  /// sun's direction for the Earth's shaders).
  static void setGlobalVector(const std::string& prop, Vec4 v);
  /// Global colour property.
  static void setGlobalColor(const std::string& prop, Color c) { setGlobalVector(prop, {c.r, c.g, c.b, c.a}); }
  /// Global float property.
  static void setGlobalFloat(const std::string& prop, float v) { setGlobalVector(prop, {v, 0, 0, 0}); }
  /// Global texture property (nullptr removes it).
  static void setGlobalTexture(const std::string& prop, TextureRef t);
  /// The global value of a property, if one was set.
  static const Vec4* globalVector(const std::string& prop);
  static TextureRef globalTexture(const std::string& prop);
};

}  // namespace vt
