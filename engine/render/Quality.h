#pragma once
// Graphics quality levels 1 (low), 2 (medium), 3 (high). Each costs and looks different: render scale,
// multisampling and the number of point lights per object.
namespace vt {

class Quality {
 public:
  /// Sets the level; values outside 1-3 are clamped with a log line.
  static void set(int level);
  /// The current level, 1-3.
  static int level();
  /// Multisample count of the current level (0 = none).
  static int msaaSamples();
  /// Fraction of the view's pixel size the scene is drawn at before scaling up.
  static float renderScale();
  /// Point lights per object in lit shaders.
  static int maxPointLights();
  /// "low", "medium" or "high".
  static const char* name();
};

}  // namespace vt
