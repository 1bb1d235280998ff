#pragma once
// The persistent store's game side, on the services object "SFX": counts the runs, restores the graphics quality,
// and knows the signed-in platform user whose cleaned name prefixes every per-user key.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/Service.h"

namespace game {

class uniControllerInput;

class dataStore : public vt::Component {
 public:
  /// "low", "medium" or "high"; "medium" until the start has run.
  std::string qualitySetting = "medium";
  /// Cleaned name of the signed-in user; the last known one until the platform answers; empty if never known.
  std::string loggedInUserID;
  /// The input abstraction beside this component on the services object.
  vt::Ref<uniControllerInput> UCI;

  /// Counts the run, restores the quality and asks the platform who is signed in.
  void start() override;
  void describe(vt::JsonLine& j) const override;

  /// Switches the graphics quality by name and stores it; an unknown name only rewrites the stored current one.
  void setQuality(const std::string& qs);
  /// Takes the signed-in user from the platform's reply; an error reply keeps the last known one.
  void getOculusUserCallback(const platform::UserReply& reply);
};

}  // namespace game
