#pragma once
// Cameras: perspective views of the scene drawn in order of `depth` (a far universe camera under the near main
// camera), each clearing colour, depth or nothing first and drawing only the layers in its culling mask.
#include <cstdint>

#include "engine/render/RenderComponent.h"

namespace vt {

/// Color clears to backgroundColor; Depth keeps the picture of earlier cameras; Nothing keeps colour and depth
/// as they are (with an empty culling mask the view shows what it showed before).
enum class ClearFlags { Color, Depth, Nothing };

struct CameraRay {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public RenderComponent {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Width / height; 0 follows the view it draws into.
  float aspect = 0;
  /// Clip planes, metres.
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  /// Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  ClearFlags clearFlags = ClearFlags::Color;
  Color backgroundColor{0, 0, 0, 1};
  /// Lower depth draws first.
  float depth = 0;

  /// The main camera of the current world: an enabled one on an object tagged "MainCamera", else one on an object
  /// named "Main Camera", else the enabled camera of highest depth; nullptr when there is none.
  static Camera* main();
  /// The same, in a given world.
  static Camera* main(World& world);

  /// World to view for OpenGL: the inverse of the camera's pose with z mirrored (GL looks along -z).
  Mat4 viewMatrix() const;
  /// OpenGL projection for a view of the given aspect (used when `aspect` is 0).
  Mat4 projectionMatrix(float viewAspect) const;
  /// Pixel position (origin bottom-left) of a world point in a view of `viewSize` pixels; z is the distance in
  /// front of the camera, metres (negative behind it).
  Vec3 worldToScreenPoint(const Vec3& world, Vec2 viewSize) const;
  /// The ray from the camera through a pixel (origin bottom-left) of a view of `viewSize` pixels.
  CameraRay screenPointToRay(Vec2 pixel, Vec2 viewSize) const;
  /// Same, in the view size of the camera's world.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  /// Same, in the view size of the camera's world.
  CameraRay screenPointToRay(Vec2 pixel) const;

  void collect(FrameContent& frame) override;
};

/// The GL form of a pose: inverse of translate * rotate with z mirrored.
Mat4 glViewFromPose(const Vec3& position, const Quat& rotation);

}  // namespace vt
