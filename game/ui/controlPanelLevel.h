#pragma once
// What the generic control panel asks of the level it sits in. The station's and the asteroid's level controllers
// (on "controller") implement these; in a scene whose controller implements neither, the panel asks nothing.
namespace vt {
class Object;
}

namespace game {

/// The station level's side of the panel.
class issPanelLevel {
 public:
  virtual ~issPanelLevel() = default;
  /// Clears the mission start message after `delay` seconds.
  virtual void clearMissionStartMessage(float delay) = 0;
  /// True when closing the panel should leave the laser pointer shown (its `showPointerAfterCPClose`).
  virtual bool showsPointerAfterCPClose() const = 0;
  /// True while a mission runs (the mission catalogue's `missionRunning`).
  virtual bool missionIsRunning() const = 0;
  /// Hides (true) or shows again (false) the running mission's content.
  virtual void hideMissionAssets(bool state) = 0;
};

/// The asteroid level's side of the panel.
class asteroidPanelLevel {
 public:
  virtual ~asteroidPanelLevel() = default;
  /// The panel is about to show its map chooser.
  virtual void openAsteroidControlPanel() = 0;
  /// The panel no longer shows its map chooser.
  virtual void closeAsteroidControlPanel() = 0;
  /// True while a game runs (its `gameIsRunning`).
  virtual bool isGameRunning() const = 0;
};

/// The station level's controller on "controller", or nullptr in any other level.
issPanelLevel* issLevel();
/// The asteroid level's controller on "controller", or nullptr in any other level.
asteroidPanelLevel* asteroidLevel();

}  // namespace game
