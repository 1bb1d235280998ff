#pragma once
// Draws a mesh with one material per sub-mesh. sharedMaterial() is the material others may share; material()
// gives this renderer its own copy the first time it is asked (changing it changes only this renderer).
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace vt {

class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() = default;
  /// A renderer of `mesh` with one shared material.
  MeshRenderer(MeshRef mesh, MaterialRef material);
  /// Copies share the materials; the copy makes its own on its first material() call.
  MeshRenderer(const MeshRenderer& o);

  MeshRef mesh;

  /// The first material, shared with whoever else holds it (nullptr when there is none).
  MaterialRef sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  /// Sets the first material as it is (shared).
  void setSharedMaterial(MaterialRef m);
  /// Every material as it is held (shared).
  const std::vector<MaterialRef>& sharedMaterials() const { return materials_; }
  /// Sets every material, one per sub-mesh, as they are (shared).
  void setSharedMaterials(std::vector<MaterialRef> m);
  /// This renderer's own first material: a copy of the shared one made on first use.
  MaterialRef material();
  /// Sets this renderer's own first material.
  void setMaterial(MaterialRef m);
  /// All materials as this renderer's own copies.
  const std::vector<MaterialRef>& materials();

  void collect(FrameContent& frame) override;
  /// Adds "rendererEnabled" and the first material's "baseColor" to automation dumps.
  void describe(JsonLine& line) const override;

 protected:
  /// Adds the draws of `m` under `model`.
  void addDraws(FrameContent& frame, Mesh* m, const Mat4& model);

 private:
  std::vector<MaterialRef> materials_;
  std::vector<bool> own_;
};

}  // namespace vt
