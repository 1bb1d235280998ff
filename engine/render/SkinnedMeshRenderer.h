#pragma once
// A mesh that follows bones: each vertex is moved by up to four bones (the mesh's boneIndices / boneWeights);
// a mesh without weights follows bones[0] rigidly. Bind poses map mesh space to each bone's space at rest.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace vt {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  SkinnedMeshRenderer() = default;
  /// Copies bones and bind poses; the skinned result is made afresh.
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o);

  std::vector<Ref<Object>> bones;
  /// Per bone: mesh space to bone space at rest (defaults to the inverse of each bone's pose when first drawn).
  std::vector<Mat4> bindPoses;

  /// Records the bones' current poses as their rest poses relative to this renderer's object.
  void captureBindPoses();
  void collect(FrameContent& frame) override;
  void remapReferences(const std::function<Object*(Object*)>& map) override;
  /// The skinned mesh of the last collected frame (world space).
  const Mesh* skinned() const { return skinned_.get(); }

 private:
  std::shared_ptr<Mesh> skinned_;
};

}  // namespace vt
