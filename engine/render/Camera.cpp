/*
 * Picks the main camera and converts between world space and pixels. Projection and view matrices
 * are built afresh from the camera's fields and its object's pose on each call; worldToScreenPoint
 * applies their product and screenPointToRay its inverse, so both must be given the same view size
 * to agree.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {

// Seen from (0, 0, -10) without rotation, the origin lies at z = 10, and the mirroring makes it
// -10, in front for GL.
Mat4 glViewFromPose(const Vec3& position, const Quat& rotation) {
  Mat4 pose = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Camera* Camera::main() { return World::hasCurrent() ? main(World::current()) : nullptr; }

Camera* Camera::main(World& world) {
  Camera* named = nullptr;
  Camera* deepest = nullptr;
  // A tag match ends the search; name and depth are only remembered as fallbacks. On equal depth
  // the first camera found stays.
  for (Camera* c : world.findComponents<Camera>(true)) {
    if (c->object()->tag() == "MainCamera") return c;
    if (!named && c->object()->name() == "Main Camera") named = c;
    if (!deepest || c->depth > deepest->depth) deepest = c;
  }
  return named ? named : deepest;
}

Mat4 Camera::viewMatrix() const { return glViewFromPose(object()->position(), object()->rotation()); }

Mat4 Camera::projectionMatrix(float viewAspect) const {
  float a = aspect > 0 ? aspect : (viewAspect > 0 ? viewAspect : 1.0f);
  // The limits keep near above zero and far beyond near, without which the projection would divide
  // by zero.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(fieldOfView * math::kDeg2Rad, a, n, f);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 size) const {
  Vec4 clip = projectionMatrix(size.x / std::max(size.y, 1.0f)) * viewMatrix() * Vec4(world, 1);
  float dist = glm::dot(world - object()->position(), object()->forward());
  // A point in the camera's own plane has no pixel, and dividing by w would blow up.
  if (std::abs(clip.w) < 1e-7f) return {0, 0, dist};
  Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, dist};
}

CameraRay Camera::screenPointToRay(Vec2 pixel, Vec2 size) const {
  Mat4 inv = glm::inverse(projectionMatrix(size.x / std::max(size.y, 1.0f)) * viewMatrix());
  Vec2 ndc = pixel / glm::max(size, Vec2(1)) * 2.0f - 1.0f;
  // The pixel is taken back to the near and far planes, so the ray starts on the near plane and
  // not at the camera.
  Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
  Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
  return {a, glm::normalize(b - a)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, object()->world().screenSize()); }

CameraRay Camera::screenPointToRay(Vec2 pixel) const { return screenPointToRay(pixel, object()->world().screenSize()); }

void Camera::collect(FrameContent& frame) { frame.cameras.push_back(this); }

}  // namespace vt
