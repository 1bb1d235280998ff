/*
 * Turns a mesh and its materials into one DrawItem per drawn sub-mesh, and tracks which material
 * slots belong to this renderer alone. materials_ and own_ are parallel lists and must change size
 * together. The shared setters clear a slot's flag, while material() and materials() clone a slot
 * that is not owned and set it. When a frame is gathered, collect() passes the mesh and the
 * object's transform to addDraws().
 */
#include "engine/render/MeshRenderer.h"

#include "engine/automation/Json.h"
#include "engine/core/Object.h"

namespace vt {
namespace {
Material* defaultMaterial() {
  static MaterialRef m = Material::lit({1, 1, 1, 1});
  return m.get();
}
}  // namespace

MeshRenderer::MeshRenderer(MeshRef m, MaterialRef material) : mesh(std::move(m)) {
  if (material) setSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : RenderComponent(o), mesh(o.mesh), materials_(o.materials_), own_(o.materials_.size(), false) {}

void MeshRenderer::setSharedMaterial(MaterialRef m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    own_[0] = false;
  }
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialRef> m) {
  materials_ = std::move(m);
  own_.assign(materials_.size(), false);
}

MaterialRef MeshRenderer::material() {
  if (materials_.empty()) {
    materials_.push_back(Material::create("lit"));
    own_.push_back(true);
  } else if (!own_[0]) {
    // An empty slot has nothing to clone, so it gets a fresh lit material.
    materials_[0] = materials_[0] ? materials_[0]->clone() : Material::create("lit");
    own_[0] = true;
  }
  return materials_[0];
}

void MeshRenderer::setMaterial(MaterialRef m) {
  setSharedMaterial(std::move(m));
  // The slot exists by now, because setSharedMaterial() creates it when the list is empty.
  own_[0] = true;
}

const std::vector<MaterialRef>& MeshRenderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i)
    if (!own_[i]) {
      materials_[i] = materials_[i] ? materials_[i]->clone() : Material::create("lit");
      own_[i] = true;
    }
  return materials_;
}

void MeshRenderer::addDraws(FrameContent& frame, Mesh* m, const Mat4& model) {
  size_t n = m->subMeshCount();
  int layer = object()->layer();
  for (size_t i = 0; i < n; ++i) {
    Material* mat = i < materials_.size() ? materials_[i].get() : nullptr;
    // A null slot draws with the default, and an empty list counts as one slot. With two slots,
    // sub-mesh 1 may use the default but sub-mesh 2 is skipped.
    if (!mat && i < std::max<size_t>(materials_.size(), 1)) mat = defaultMaterial();
    if (!mat) continue;  // sub-meshes past the materials are not drawn
    frame.draws.push_back({m, static_cast<uint32_t>(i), mat, model, layer});
  }
}

void MeshRenderer::describe(JsonLine& line) const {
  if (line.has("rendererEnabled")) return;  // the first renderer of the object speaks for it
  line.add("rendererEnabled", enabled());
  if (!materials_.empty() && materials_[0]) line.add("baseColor", materials_[0]->color());
}

void MeshRenderer::collect(FrameContent& frame) {
  if (!mesh || mesh->indices.empty()) return;
  addDraws(frame, mesh.get(), object()->localToWorld());
}

}  // namespace vt
