#pragma once
// The renderer: one OpenGL 3.3 path for the window and for headless runs. In the render stage it gathers the
// scene's cameras, lights, renderers, texts, lines, particles and faders and draws every enabled camera in order
// of depth into an off-screen target (multisampled and scaled by the quality level), which then goes to the
// window, to a PNG, or to the eye targets of an XR runtime.
//
// Headless worlds draw only when asked (a capture, or drawEveryFrame for --screenshot), so test runs stay cheap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatch.h"

namespace vt {

class World;
class Camera;
struct FrameContent;
class RenderSystem;

/// Called at the start of every drawn frame; submit quad batches from here.
using QuadHook = std::function<void(RenderSystem&)>;

/// One eye of a stereo frame.
struct StereoEye {
  /// World to eye in the world's left-handed axes (the inverse of the eye's pose; no mirroring).
  Mat4 view{1};
  /// OpenGL clip matrix for an eye looking along its -z (as XR runtimes give it); each camera's clip planes
  /// replace its near and far.
  Mat4 projection{1};
  /// GL colour texture (RGBA8) to draw into, and its size in pixels.
  unsigned colorTexture = 0;
  int width = 0;
  int height = 0;
};

struct RenderStats {
  int drawCalls = 0;
  long triangles = 0;
  int cameras = 0;
  /// Mesh draws skipped because they lay outside a camera's view.
  int culled = 0;
  long framesDrawn = 0;
};

class RenderSystem : public System {
 public:
  /// A renderer for `world` (install with world.ensureSystem or RenderSystem::of).
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  /// The renderer of the current world, created on first use.
  static RenderSystem& of(World& world);

  // --- where frames go ---
  /// A window made its GL context current: draw every frame and show it in the window's frame buffer.
  void attachWindow();
  /// The window's context is about to close: stop drawing into it.
  void detachWindow();
  /// True while frames go to a window.
  bool windowAttached() const { return window_; }
  /// Draw every frame even without a window (headless runs with --screenshot).
  void setDrawEveryFrame(bool on) { everyFrame_ = on; }
  /// Writes the next drawn frame to a PNG (a headless world draws one for it).
  void requestCapture(const std::string& path);
  /// Draws the scene as it is now and returns the picture (view size); empty when no GL context can be had.
  Image capture();
  /// Draws the scene now and writes it as PNG; logs and returns false on failure.
  bool saveScreenshot(const std::string& path);
  /// The last drawn frame (drawing one when none was drawn yet).
  Image lastFrame();

  // --- stereo ---
  /// Draws one frame of the current scene for two eyes into their colour targets.
  void renderStereo(const StereoEye& left, const StereoEye& right);

  // --- world-space quads (texts, canvases, pictures) ---
  /// Adds a batch to the frame being drawn (call from a quad hook, or any time before the render stage).
  void submitQuads(QuadBatch batch);
  /// Registers a hook called at the start of each drawn frame; returns its id.
  int addQuadHook(QuadHook hook);
  /// Removes a hook by the id addQuadHook gave.
  void removeQuadHook(int id);

  // --- scene-wide settings ---
  /// Light every lit surface gets regardless of lights (colour, 0-1).
  Color ambientLight{0.18f, 0.18f, 0.2f, 1};

  /// What the last frame cost.
  const RenderStats& stats() const { return stats_; }

  // --- System ---
  void render() override;
  void endFrame() override;
  int order() const override { return 1000; }

 private:
  struct Impl;
  struct EyeOverride;
  bool ready();
  void drawFrame(int width, int height, const EyeOverride* eye);
  Image readResult();
  void present();

  World& world_;
  std::unique_ptr<Impl> impl_;
  bool window_ = false;
  bool everyFrame_ = false;
  bool drewThisFrame_ = false;
  bool hasFrame_ = false;
  std::vector<std::string> pendingCaptures_;
  std::vector<QuadBatch> submitted_;
  std::vector<QuadBatch> hookBatches_;
  bool inHooks_ = false;
  std::vector<std::pair<int, QuadHook>> hooks_;
  int nextHook_ = 1;
  RenderStats stats_;
};

}  // namespace vt
