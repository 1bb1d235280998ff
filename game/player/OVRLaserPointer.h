#pragma once
// On the rig's pointer object "OVRControllerPointer": once per frame, after everything else has moved, casts a ray
// from the hand-held controller (or, with the headset's touchpad, from the centre of the view) against the pointer
// layers, draws the ray, puts the reticle where it hits, and tells the objects it moves onto and off that it did,
// and when they are clicked.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vt {
class LineRenderer;
struct RaycastHit;
}  // namespace vt

namespace game {

class uniControllerInput;

class OVRLaserPointer : public vt::Component {
 public:
  /// Panels and interactive objects sit on these layers; nothing else can be pointed at.
  static constexpr uint32_t kPointerLayers = 0x3000u | 0x80000u;  // layers 12, 13 and 19
  static constexpr float kRange = 20.0f;                          // metres, once the input kind is known

  vt::Ref<uniControllerInput> UCI;
  vt::Ref<vt::LineRenderer> LR;
  vt::Ref<vt::Object> reticle;
  vt::Ref<vt::Object> headController;
  vt::Ref<vt::Object> handController;
  vt::Ref<vt::Object> gearVRController;
  float laserRange = 0;
  uint32_t LM = 0;
  vt::Ref<vt::Object> lastHitObject;

  void start() override;
  void lateUpdate() override;
  void describe(vt::JsonLine& j) const override;

 private:
  void chooseSource();
  void pointAt(vt::Object& source);
  void hitSomething(vt::Object& source, const vt::RaycastHit& hit);
  void hitNothing(vt::Object& source);
};

}  // namespace game
