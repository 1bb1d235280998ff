/*
 * Keeps a rectangle's size and pivot finite and its size non-negative. Real changes raise the
 * revision, which text layouts compare to know when they are stale.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/Json.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace vt::ui {
namespace {
float sane(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void UIRect::setSize(Vec2 s) {
  // On a 100 x 40 rectangle, (-5, NaN) gives 0 x 40: the negative is clamped, the NaN keeps the
  // old value.
  Vec2 n{std::max(0.0f, sane(s.x, size_.x)), std::max(0.0f, sane(s.y, size_.y))};
  if (n == size_) return;
  size_ = n;
  ++revision_;
}

void UIRect::setPivot(Vec2 p) {
  Vec2 n{sane(p.x, pivot_.x), sane(p.y, pivot_.y)};
  if (n == pivot_) return;
  pivot_ = n;
  ++revision_;
}

// (0, 0) is the localMin() corner, (1, 1) the opposite one; values outside that range give points
// beyond the edges.
Vec3 UIRect::worldPoint(Vec2 normalized) const {
  Vec2 local = localMin() + normalized * size_;
  return object()->transformPoint(Vec3(local, 0));
}

void UIRect::awake() { world().ensureSystem<UISystem>().add(this); }

void UIRect::describe(JsonLine& j) const {
  auto pair = [](Vec2 v) { return "[" + JsonLine::number(v.x) + ", " + JsonLine::number(v.y) + "]"; };
  j.addRaw("rectSize", pair(size_));
  j.addRaw("rectPivot", pair(pivot_));
}

}  // namespace vt::ui
