#pragma once
// Program-wide mission state, shared by the Earth and station scenes.
namespace game {

class missions {
 public:
  /// Set from a mission's goal until the next mission starts; the satellite handles refuse grabs meanwhile.
  static inline bool missionEnding = false;
};

}  // namespace game
