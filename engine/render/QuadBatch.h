#pragma once
// Textured, coloured quads in world space: texts, UI canvases, pictures. Submitted to the RenderSystem each frame
// (or kept by components that draw them), drawn with the transparent objects, back to front.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace vt {

struct QuadVertex {
  Vec3 position;  // in the batch's space (metres)
  Vec2 uv;        // 0-1, (0, 0) at the picture's bottom-left
  Color color;    // multiplies the texture
};

struct QuadBatch {
  /// The picture every quad samples; nullptr draws plain colour.
  TextureRef texture;
  /// Four corners per quad, in order around it (either direction: quads have no back face).
  std::vector<QuadVertex> vertices;
  /// Batch space to world.
  Mat4 transform{1};
  /// Object layer, checked against each camera's culling mask.
  int layer = 0;
  /// Batches of one group (for example one canvas) are sorted by distance as a whole, then by `order` inside it.
  uint64_t group = 0;
  int order = 0;
  BlendMode blend = BlendMode::Alpha;
  /// False draws over everything already in the view (depth ignored).
  bool depthTest = true;
  int queue = RenderQueue::Transparent;

  /// Appends a quad from its four corners (bottom-left, top-left, top-right, bottom-right) and uv rectangle.
  void addQuad(const Vec3& bl, const Vec3& tl, const Vec3& tr, const Vec3& br, Vec2 uvMin, Vec2 uvMax, Color c);
  /// Appends an axis-aligned quad in the x-y plane (z = 0) from min to max.
  void addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c);
  /// Number of quads.
  size_t quadCount() const { return vertices.size() / 4; }
};

}  // namespace vt
