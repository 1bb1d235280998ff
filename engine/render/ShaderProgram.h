#pragma once
// Compiled GL programs, one per shader and keyword set. Internal to the renderer.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace vt {

struct MaterialUniform {
  std::string name;
  GLenum type = 0;
  GLint location = -1;
  int unit = -1;       // texture unit for samplers
  GLint stLocation = -1;  // _X_ST of a sampler _X
};

class ShaderProgram {
 public:
  ~ShaderProgram();
  GLuint id = 0;
  ShaderDesc desc;
  std::vector<MaterialUniform> materialUniforms;
  /// Location of a vt_* uniform (cached; -1 when the program does not use it).
  GLint location(const char* name);
  /// Sets every material uniform from `m` (defaults where it has no value).
  void applyMaterial(const Material* m);

 private:
  friend class ProgramCache;
  std::unordered_map<std::string, GLint> locations_;
  unsigned generation_ = 0;
};

class ProgramCache {
 public:
  /// The program of a material's shader and keywords; a shader that fails to build is logged once and the
  /// stand-in (magenta) program is used.
  ShaderProgram* get(const std::string& shader, const std::string& variantKey, const std::set<std::string>& keywords);
  void clear() {
    programs_.clear();
    standIn_.reset();
  }

 private:
  std::unique_ptr<ShaderProgram> build(const ShaderDesc& d, const std::set<std::string>& keywords, std::string& error);
  ShaderProgram* standIn();
  std::map<std::string, std::unique_ptr<ShaderProgram>> programs_;
  std::set<std::string> failed_;
  std::unique_ptr<ShaderProgram> standIn_;
  unsigned revision_ = 0;
};

}  // namespace vt
