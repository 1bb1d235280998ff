// The built-in shaders and the common prelude.
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/render/Shader.h"

namespace vt {
namespace {

// GLSL wants #version ahead of everything else, so this text opens the prelude and has no line
// break before it. The point light arrays hold 8 entries and the lighting loop trusts
// vt_PointCount, which must therefore stay at 8 or below.
const char* kCommon = R"(#version 330 core
uniform mat4 vt_Model;
uniform mat4 vt_View;
uniform mat4 vt_Projection;
uniform mat3 vt_NormalMatrix;
uniform vec3 vt_CameraPosition;
uniform float vt_Time;
uniform vec3 vt_Ambient;
uniform vec3 vt_DirectionalDir;   // the way the light travels, world space
uniform vec3 vt_DirectionalColor; // colour * intensity, black when there is none
uniform int vt_PointCount;
uniform vec3 vt_PointPosition[8];
uniform vec3 vt_PointColor[8];
uniform float vt_PointRange[8];
)";

// The locations are the contract with the mesh's vertex layout. The `out` names and types must
// match the `in` list of kFragmentInputs, or the program will not link.
const char* kVertexInputs = R"(
layout(location = 0) in vec3 vt_Position;
layout(location = 1) in vec3 vt_Normal;
layout(location = 2) in vec2 vt_Uv;
layout(location = 3) in vec4 vt_Color;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
)";

// Point lights fade with the square of the remaining range: at distance 5 of range 10 the factor
// is 0.5 * 0.5 = 0.25, and it is 0 from the range outwards. Smoothness 0, 0.5 and 1 give exponents
// 2, 64 and 2048. The specular term needs a surface facing the light, so no highlight shows on the
// far side. The 1e-4 floor avoids dividing by zero at the light's own position. The normal and
// vt_DirectionalDir are used as given and must have unit length.
const char* kFragmentInputs = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 vt_FragColor;

// Ambient + one directional + point lights, Blinn-Phong specular. Positions in world space.
vec3 vt_Lighting(vec3 albedo, vec3 n, vec3 worldPos, vec3 specColor, float smoothness) {
  vec3 v = normalize(vt_CameraPosition - worldPos);
  float shininess = exp2(10.0 * smoothness + 1.0);
  vec3 col = vt_Ambient * albedo;
  vec3 l = -vt_DirectionalDir;
  float nd = max(dot(n, l), 0.0);
  col += albedo * vt_DirectionalColor * nd;
  if (nd > 0.0) col += specColor * vt_DirectionalColor * pow(max(dot(n, normalize(l + v)), 0.0), shininess);
  for (int i = 0; i < vt_PointCount; ++i) {
    vec3 d = vt_PointPosition[i] - worldPos;
    float dist = length(d);
    float att = clamp(1.0 - dist / vt_PointRange[i], 0.0, 1.0);
    att *= att;
    vec3 pl = d / max(dist, 1e-4);
    float pnd = max(dot(n, pl), 0.0);
    col += albedo * vt_PointColor[i] * pnd * att;
    if (pnd > 0.0) col += specColor * vt_PointColor[i] * att * pow(max(dot(n, normalize(pl + v)), 0.0), shininess);
  }
  return col;
}
)";

// Leaves world position and normal for the lighting, which works in world space.
const char* kStandardVertex = R"(
void main() {
  vec4 w = vt_Model * vec4(vt_Position, 1.0);
  v_WorldPos = w.xyz;
  v_Normal = normalize(vt_NormalMatrix * vt_Normal);
  v_Uv = vt_Uv;
  v_Color = vt_Color;
  gl_Position = vt_Projection * vt_View * w;
}
)";

// Interpolation shortens normals, so they are normalised again, and turned round on back faces so
// both sides are lit correctly. In the _ST vectors xy scales and zw shifts: uv 0.5 with scale 2
// and shift 0.25 samples at 1.25. Emission is added after the lighting and so shows in the dark;
// alpha comes from the base colour alone.
const char* kLitFragment = R"(
uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionMap_ST;
uniform float _EmissionStrength;
uniform vec4 _SpecColor;
uniform float _Smoothness;
void main() {
  vec4 base = _BaseColor * texture(_BaseMap, v_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw) * v_Color;
  vec3 n = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
  vec3 col = vt_Lighting(base.rgb, n, v_WorldPos, _SpecColor.rgb, _Smoothness);
  col += _EmissionColor.rgb * _EmissionStrength *
         texture(_EmissionMap, v_Uv * _EmissionMap_ST.xy + _EmissionMap_ST.zw).rgb;
  vt_FragColor = vec4(col, base.a);
}
)";

// Colour and alpha are the product of base colour, map and vertex colour, so any of the three can
// tint or fade the surface.
const char* kUnlitFragment = R"(
uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;
void main() {
  vt_FragColor = _BaseColor * texture(_BaseMap, v_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw) * v_Color;
}
)";

// The built-ins are made by copying one description and changing a few fields. The order in the
// constructor therefore counts: a change to `transparent` also reaches additive, sprite and
// spriteAdditive.
struct Registry {
  std::mutex mutex;
  std::map<std::string, ShaderDesc> shaders;
  std::unordered_map<std::string, Vec4> globals;
  std::unordered_map<std::string, TextureRef> globalTextures;
  // Goes up with each define(), so a caller that remembers the number can tell when definitions
  // have changed.
  unsigned revision = 1;
  Registry() {
    ShaderDesc lit{"", kLitFragment};
    shaders["lit"] = lit;
    shaders["unlit"] = ShaderDesc{"", kUnlitFragment};
    ShaderDesc transparent{"", kUnlitFragment, BlendMode::Alpha, false, true, true, RenderQueue::Transparent};
    shaders["transparent"] = transparent;
    ShaderDesc transparentLit = lit;
    transparentLit.blend = BlendMode::Alpha;
    // A blended surface that wrote depth would hide others drawn behind it later.
    transparentLit.depthWrite = false;
    transparentLit.queue = RenderQueue::Transparent;
    shaders["transparentLit"] = transparentLit;
    ShaderDesc additive = transparent;
    additive.blend = BlendMode::Additive;
    shaders["additive"] = additive;
    ShaderDesc sprite = transparent;
    // Both sides are drawn, so a sprite that is turned round or mirrored stays visible.
    sprite.cullBack = false;
    shaders["sprite"] = sprite;
    ShaderDesc spriteAdditive = additive;
    spriteAdditive.cullBack = false;
    shaders["spriteAdditive"] = spriteAdditive;
  }
};

// Built on first use, so shaders can be defined even from the static initialiser of another source
// file.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// An existing name, built-in ones included, is overwritten in place.
void Shader::define(const std::string& name, ShaderDesc desc) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.shaders[name] = std::move(desc);
  ++r.revision;
}

// Map nodes don't move, so the pointer survives later definitions. Defining the same name again
// changes the description it points to.
const ShaderDesc* Shader::find(const std::string& name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.shaders.find(name);
  return it == r.shaders.end() ? nullptr : &it->second;
}

// In alphabetical order, since std::map is sorted.
std::vector<std::string> Shader::names() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  for (auto& [n, d] : r.shaders) out.push_back(n);
  return out;
}

unsigned Shader::revision() { return registry().revision; }

std::string Shader::prelude(bool fragment) { return std::string(kCommon) + (fragment ? kFragmentInputs : kVertexInputs); }

void Shader::setGlobalVector(const std::string& prop, Vec4 v) { registry().globals[prop] = v; }

// An empty reference removes the entry, so a cleared texture and one never set look the same to
// globalTexture().
void Shader::setGlobalTexture(const std::string& prop, TextureRef t) {
  if (t) registry().globalTextures[prop] = std::move(t);
  else registry().globalTextures.erase(prop);
}

// nullptr means never set, which differs from a zero vector. The pointer survives growth of the
// map.
const Vec4* Shader::globalVector(const std::string& prop) {
  auto& g = registry().globals;
  auto it = g.find(prop);
  return it == g.end() ? nullptr : &it->second;
}

TextureRef Shader::globalTexture(const std::string& prop) {
  auto& g = registry().globalTextures;
  auto it = g.find(prop);
  return it == g.end() ? nullptr : it->second;
}

// The string is static, so the returned reference stays valid.
const std::string& Shader::standardVertex() {
  static const std::string s = kStandardVertex;
  return s;
}

}  // namespace vt
