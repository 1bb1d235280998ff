/*
 * Appends each quad as four consecutive vertices going around it, the layout that quadCount() and
 * the renderer's index pattern 0, 1, 2, 0, 2, 3 depend on.
 */
#include "engine/render/QuadBatch.h"

namespace vt {

void QuadBatch::addQuad(const Vec3& bl, const Vec3& tl, const Vec3& tr, const Vec3& br, Vec2 uvMin, Vec2 uvMax,
                        Color c) {
  vertices.push_back({bl, {uvMin.x, uvMin.y}, c});
  vertices.push_back({tl, {uvMin.x, uvMax.y}, c});
  vertices.push_back({tr, {uvMax.x, uvMax.y}, c});
  vertices.push_back({br, {uvMax.x, uvMin.y}, c});
}

void QuadBatch::addRect(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c) {
  addQuad({mn.x, mn.y, 0}, {mn.x, mx.y, 0}, {mx.x, mx.y, 0}, {mx.x, mn.y, 0}, uvMin, uvMax, c);
}

}  // namespace vt
