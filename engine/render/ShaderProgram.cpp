/*
 * Builds GL programs from shader descriptions and keyword sets, keeps them by variant key, and
 * feeds material values into them. A lookup in the cache builds on a miss: both stages are
 * compiled and linked, then the active uniforms whose names start with an underscore are listed,
 * with a texture unit for each sampler. Applying a material walks that list, so the program has to
 * be current by then. Programs carry the context generation they were made in, which decides
 * whether their GL id may still be deleted.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace vt {
namespace {

const char* kStandInFragment = R"(
void main() { vt_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// GLSL wants #version ahead of other code, so the defines can't simply be put in front. A prelude
// "A\nB" with keyword K becomes "A\n#define K 1\nB". Without a newline, npos + 1 wraps to 0 and
// the defines come first.
std::string withKeywords(const std::string& prelude, const std::set<std::string>& keywords) {
  // Defines go right after the #version line.
  size_t nl = prelude.find('\n');
  std::string defs;
  for (const auto& k : keywords) defs += "#define " + k + " 1\n";
  return prelude.substr(0, nl + 1) + defs + prelude.substr(nl + 1);
}

// Returns 0 on failure, with the stage and the GL log in `error`; on success the caller owns the
// shader and has to delete it.
GLuint compile(GLenum stage, const std::string& src, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool isSampler(GLenum t) { return t == GL_SAMPLER_2D; }

}  // namespace

ShaderProgram::~ShaderProgram() {
  // Under a newer context the same number may name a different program, so an id from an older
  // generation is dropped without a GL call.
  if (id && gpu::alive() && generation_ == gpu::generation()) glDeleteProgram(id);
}

GLint ShaderProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint l = glGetUniformLocation(id, name);
  // A result of -1 is stored too, so a uniform the program lacks is looked up once; GL ignores
  // values set at -1.
  locations_.emplace(name, l);
  return l;
}

// A value comes from the material first, then from the shader globals, then from the defaults
// here; a null `m` starts at the globals. glUniform calls write to the program in use, so this one
// must be bound before.
void ShaderProgram::applyMaterial(const Material* m) {
  for (const MaterialUniform& u : materialUniforms) {
    if (isSampler(u.type)) {
      const Material::TextureSlot* slot = nullptr;
      if (m) {
        auto it = m->textures().find(u.name);
        if (it != m->textures().end()) slot = &it->second;
      }
      // A slot without a texture still supplies its scale and offset while the picture comes from
      // the global or from white. The local reference keeps the global texture alive until it is
      // bound.
      TextureRef global = slot && slot->texture ? nullptr : Shader::globalTexture(u.name);
      Texture* t = slot && slot->texture ? slot->texture.get() : global ? global.get() : Texture::white().get();
      // The unit is selected before glHandle(), since an upload in there binds the texture to
      // whichever unit is active and would disturb another sampler's binding.
      glActiveTexture(GL_TEXTURE0 + u.unit);
      glBindTexture(GL_TEXTURE_2D, t->glHandle());
      if (u.stLocation >= 0) {
        Vec4 st = slot ? Vec4(slot->scale, slot->offset) : Vec4(1, 1, 0, 0);
        glUniform4fv(u.stLocation, 1, glm::value_ptr(st));
      }
      continue;
    }
    Vec4 v(0);
    bool found = false;
    if (m) {
      auto it = m->values().find(u.name);
      if (it != m->values().end()) v = it->second, found = true;
    }
    if (!found)
      if (const Vec4* g = Shader::globalVector(u.name)) v = *g, found = true;
    // Names not listed here keep the zero vector.
    if (!found) {
      // Defaults that make an empty material look plain: white base, no emission, a faint highlight.
      if (u.name == "_BaseColor" || u.name == "_Color") v = Vec4(1);
      else if (u.name == "_SpecColor") v = Vec4(0.2f, 0.2f, 0.2f, 1);
      else if (u.name == "_Smoothness") v = Vec4(0.5f);
      else if (u.name == "_EmissionStrength") v = Vec4(1);
    }
    // Values are stored as four floats and cut down to the uniform's type. Integers and booleans
    // truncate, so 0.9 arrives as 0.
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v.x); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
      case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, glm::value_ptr(v)); break;
      case GL_INT:
      case GL_BOOL: glUniform1i(u.location, static_cast<int>(v.x)); break;
      default: break;
    }
  }
}

// An empty vertex source means the standard vertex stage. Failure gives null with the reason in
// `error`; success leaves the new program in use, so the caller must bind its own program again
// before drawing.
std::unique_ptr<ShaderProgram> ProgramCache::build(const ShaderDesc& d, const std::set<std::string>& keywords,
                                                   std::string& error) {
  std::string vs = withKeywords(Shader::prelude(false), keywords) + (d.vertex.empty() ? Shader::standardVertex() : d.vertex);
  std::string fs = withKeywords(Shader::prelude(true), keywords) + d.fragment;
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return nullptr;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader just flags it: GL frees it together with the program, on the
  // failure path below as well.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return nullptr;
  }
  auto prog = std::make_unique<ShaderProgram>();
  prog->id = p;
  prog->desc = d;
  prog->generation_ = gpu::generation();
  // Needed for the glUniform1i calls in the loop, which write to the current program.
  glUseProgram(p);
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    std::string n = name;
    // Other uniforms, such as the vt_* ones, are not material values and are reached through
    // location().
    if (n.empty() || n[0] != '_') continue;
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) continue;  // set with its sampler
    MaterialUniform u;
    u.name = n;
    u.type = type;
    u.location = glGetUniformLocation(p, name);
    if (isSampler(type)) {
      // Units count samplers alone: a float, then two samplers, gives units 0 and 1. The number is
      // a uniform value that stays in the program, so later draws just bind textures to that unit.
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
      u.stLocation = glGetUniformLocation(p, (n + "_ST").c_str());
    }
    prog->materialUniforms.push_back(u);
  }
  return prog;
}

// Built on first use with the standard vertex stage and no keywords. Should that build fail, the
// result is null and the next call tries again.
ShaderProgram* ProgramCache::standIn() {
  if (!standIn_) {
    ShaderDesc s;
    s.fragment = kStandInFragment;
    std::string error;
    standIn_ = build(s, {}, error);
  }
  return standIn_.get();
}

// Lookup is by `key` alone, so the key must tell apart both shader and keywords. The cache owns
// the result; the pointer holds until the shader revision changes or clear() is called.
ShaderProgram* ProgramCache::get(const std::string& shader, const std::string& key, const std::set<std::string>& keywords) {
  if (revision_ != Shader::revision()) {
    programs_.clear();
    // Failures are forgotten too, so a shader that was unusable gets another build under the new
    // revision.
    failed_.clear();
    revision_ = Shader::revision();
  }
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  // Remembering the failure avoids a new compile and log line at each lookup.
  if (failed_.count(key)) return standIn();
  const ShaderDesc* d = Shader::find(shader);
  // This text survives only when the shader isn't found; a failing build overwrites it.
  std::string error = "no shader of that name";
  std::unique_ptr<ShaderProgram> prog = d ? build(*d, keywords, error) : nullptr;
  if (!prog) {
    logf("shader \"{}\" unusable ({}); drawing with the stand-in", shader, error);
    failed_.insert(key);
    return standIn();
  }
  ShaderProgram* raw = prog.get();
  programs_[key] = std::move(prog);
  return raw;
}

}  // namespace vt
