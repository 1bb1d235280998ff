/*
 * Deforms a mesh on the CPU at each collect and submits it in world space. Every bone yields a
 * skin matrix, its current pose times its bind pose, and vertices blend these by weight into a
 * private copy of the mesh that is reused between frames.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Object.h"

namespace vt {

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : MeshRenderer(o), bones(o.bones), bindPoses(o.bindPoses) {}

void SkinnedMeshRenderer::captureBindPoses() {
  bindPoses.clear();
  Mat4 meshToWorld = object()->localToWorld();
  // A missing bone still gets an entry, so indices stay in step with `bones`.
  for (auto& b : bones) bindPoses.push_back(b ? glm::inverse(b->localToWorld()) * meshToWorld : Mat4(1));
}

void SkinnedMeshRenderer::remapReferences(const std::function<Object*(Object*)>& map) {
  for (auto& b : bones)
    if (b) b = map(b.get());
}

void SkinnedMeshRenderer::collect(FrameContent& frame) {
  if (!mesh || mesh->indices.empty()) return;
  if (bones.empty()) return MeshRenderer::collect(frame);
  if (bindPoses.size() != bones.size()) captureBindPoses();
  std::vector<Mat4> skin(bones.size());
  for (size_t i = 0; i < bones.size(); ++i)
    skin[i] = (bones[i] ? bones[i]->localToWorld() : object()->localToWorld()) * bindPoses[i];
  bool rigid = mesh->boneIndices.size() != mesh->positions.size() || mesh->boneWeights.size() != mesh->positions.size();
  if (rigid) return addDraws(frame, mesh.get(), skin[0]);
  // The source mesh must keep its rest shape, as each frame starts from it again.
  if (!skinned_ || skinned_->positions.size() != mesh->positions.size() || skinned_->indices != mesh->indices)
    skinned_ = std::make_shared<Mesh>(*mesh);
  Mesh& out = *skinned_;
  for (size_t v = 0; v < mesh->positions.size(); ++v) {
    Mat4 m(0);
    for (int k = 0; k < 4; ++k) {
      int b = mesh->boneIndices[v][k];
      float w = mesh->boneWeights[v][k];
      // Weights are not normalised, so those used should sum to 1.
      if (w > 0 && b >= 0 && static_cast<size_t>(b) < skin.size()) m += skin[b] * w;
    }
    out.positions[v] = Vec3(m * Vec4(mesh->positions[v], 1));
    if (v < mesh->normals.size()) {
      Vec3 n = Mat3(m) * mesh->normals[v];
      float l = glm::length(n);
      // Blending changes lengths; a normal that collapses to zero keeps its rest direction.
      out.normals[v] = l > 0 ? n / l : mesh->normals[v];
    }
  }
  out.changed();
  // Identity, because the skin matrices already lead to world space.
  addDraws(frame, skinned_.get(), Mat4(1));
}

}  // namespace vt
