#pragma once
// What the opening screen does for its trophy cabinet on its first frame, for the development scene's cabinet:
// hands over the description panel, builds the achievement table once, or refreshes the cabinet on later visits.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace content {

class CabinetStart : public vt::Component {
 public:
  vt::Ref<vt::Object> descriptionPanel;
  void start() override;
  void remapReferences(const std::function<vt::Object*(vt::Object*)>& map) override;
};

}  // namespace content
