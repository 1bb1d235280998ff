#pragma once
// Rig component: when the scene starts, turns on the Daydream or the Oculus controller objects according to the
// first VR device the platform supports.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class detectVRSystem : public vt::Component {
 public:
  vt::Ref<vt::Object> daydreamController;
  vt::Ref<vt::Object> gearVRcontroller;
  vt::Ref<vt::Object> editorOnlyController;
  std::string detectedSystem;

  void start() override;
};

}  // namespace game
