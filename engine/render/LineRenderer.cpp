/*
 * Turns a line into one quad that faces the viewer. collect() registers the component as a
 * billboard, and buildQuads() appends four vertices for the view it is given.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Object.h"

namespace vt {

Vec3 LineRenderer::worldStart() const { return useWorldSpace ? start : object()->transformPoint(start); }
Vec3 LineRenderer::worldEnd() const { return useWorldSpace ? end : object()->transformPoint(end); }

void LineRenderer::collect(FrameContent& frame) { frame.billboards.push_back(this); }

void LineRenderer::buildQuads(const ViewBasis& view, QuadBatch& out) const {
  Vec3 a = worldStart(), b = worldEnd();
  Vec3 along = b - a;
  // Too short to have a direction; the batch is left untouched.
  if (glm::length(along) < 1e-6f) return;
  // Widen across the line, perpendicular to the direction toward the viewer.
  Vec3 toView = view.position - (a + b) * 0.5f;
  Vec3 side = glm::cross(along, toView);
  // A line pointing straight at the viewer has no usable cross product, and normalising it would
  // divide by almost zero.
  if (glm::length(side) < 1e-6f) side = view.right;
  side = glm::normalize(side);
  Vec3 sa = side * (startWidth * 0.5f), sb = side * (endWidth * 0.5f);
  out.texture = texture;
  out.blend = blend;
  // The corners go round the quad, with v running across the width.
  out.vertices.push_back({a - sa, {0, 0}, startColor});
  out.vertices.push_back({a + sa, {0, 1}, startColor});
  out.vertices.push_back({b + sb, {1, 1}, endColor});
  out.vertices.push_back({b - sb, {1, 0}, endColor});
}

Vec3 LineRenderer::sortPoint() const { return (worldStart() + worldEnd()) * 0.5f; }
int LineRenderer::layer() const { return object()->layer(); }

}  // namespace vt
