#pragma once
// A joint between the rigid body on this object and `connectedBody` (or the world when it is empty).
// Each of the six motions is locked or free; with all six locked the two bodies are welded at the relative
// pose they have when the joint takes effect (the next step), and move as one. Destroying or disabling the
// component releases them; changing a field re-makes the joint at the poses of that moment.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/Link.h"

namespace vt {

class RigidBody;
namespace detail {
struct JointProxy;
class PhysicsScene;
}  // namespace detail

enum class JointMotion { Locked, Free };

class ConfigurableJoint : public Component {
 public:
  /// The other body; empty joins this body to the world.
  Ref<RigidBody> connectedBody;
  /// Joint point in this object's local space (metres).
  Vec3 anchor{0};
  JointMotion xMotion = JointMotion::Free;
  JointMotion yMotion = JointMotion::Free;
  JointMotion zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free;
  JointMotion angularYMotion = JointMotion::Free;
  JointMotion angularZMotion = JointMotion::Free;

  /// Locks all six motions (a weld).
  void lockAll();

  /// Joins the physics world (installing it when it is the first physics component).
  void awake() override;
  /// After instantiate: a connected body inside the copied tree becomes its copy.
  void remapReferences(const std::function<Object*(Object*)>& map) override;

 private:
  friend class detail::PhysicsScene;
  detail::Link<detail::JointProxy> proxy_;
};

}  // namespace vt
