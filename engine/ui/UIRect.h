#pragma once
// The rectangle of a UI element: a size in canvas units around a pivot at the object's local origin.
// The canvas object's scale turns canvas units into metres.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt::ui {

class UIRect : public Component {
 public:
  /// A 100 x 100 rectangle around its centre.
  UIRect() = default;
  /// A rectangle of `size` canvas units with its pivot at `pivot` (0-1 in each axis, 0.5 = centre).
  explicit UIRect(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

  /// Width and height in canvas units.
  Vec2 size() const { return size_; }
  /// Sets width and height (canvas units; negative values become 0). A pointer collider follows at once.
  void setSize(Vec2 s);
  /// Sets the width only (canvas units), keeping the height.
  void setWidth(float w) { setSize({w, size_.y}); }
  /// Sets the height only (canvas units), keeping the width.
  void setHeight(float h) { setSize({size_.x, h}); }
  /// Where the object's origin sits in the rectangle: (0, 0) lower left, (1, 1) upper right.
  Vec2 pivot() const { return pivot_; }
  /// Moves the pivot (0-1 per axis); the rectangle moves around the fixed origin.
  void setPivot(Vec2 p);

  /// Lower-left corner in the object's local frame (canvas units).
  Vec2 localMin() const { return -pivot_ * size_; }
  /// Upper-right corner in the object's local frame (canvas units).
  Vec2 localMax() const { return (Vec2(1) - pivot_) * size_; }
  /// Centre of the rectangle in the object's local frame (canvas units).
  Vec2 localCenter() const { return (localMin() + localMax()) * 0.5f; }
  /// World position of a point given in 0-1 rectangle coordinates ((0,0) lower left).
  Vec3 worldPoint(Vec2 normalized) const;

  /// Goes up by one with every change of size or pivot (lets followers notice cheaply).
  uint64_t revision() const { return revision_; }

  void awake() override;
  void describe(JsonLine& j) const override;

 private:
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  uint64_t revision_ = 1;
};

}  // namespace vt::ui
