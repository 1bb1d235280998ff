#pragma once
// Plays every enabled AudioSource through OpenAL Soft. Without settings it uses a loopback device that mixes
// nothing (headless runs and tests never need a device); a recording renders the mix of each frame's game time
// into a WAV file; a device that fails to open is logged and play goes on silently.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Wav.h"
#include "engine/core/System.h"

namespace vt {

class World;
class AudioSource;
class AudioListener;
class AudioOutput;

struct AudioSettings {
  enum class Output { Loopback, Device, None };
  Output output = Output::Loopback;
  /// Playback device name for Output::Device; empty for the system's default.
  std::string device;
  /// When set, the mix is rendered through the loopback device into this WAV file (16-bit stereo).
  std::string recordPath;
  /// Samples per second of the loopback mix.
  int sampleRate = 48000;
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& w);
  ~AudioSystem() override;

  /// Replaces the output; false when the wanted one failed (the reason is logged, play goes on silently, or
  /// without recording).
  bool open(const AudioSettings& s);
  /// Completes and closes a recording.
  void closeRecording();
  /// True when sound reaches an output (a device, or the loopback mixer); the default output opens with the first
  /// frame unless open() came first.
  bool hasOutput() const { return out_ != nullptr; }
  /// Enabled sources on active objects.
  size_t sourceCount() const { return sources_.size(); }
  /// True while a recording file is open.
  bool isRecording() const { return recording_.isOpen(); }
  /// Seconds of audio written to the recording so far.
  double recordedSeconds() const;

  /// Advances the sources' clocks and hands the frame's state to OpenAL; renders a recording.
  void endFrame() override;
  void sceneLoaded() override;
  void componentDestroyed(Component& c) override;
  int order() const override { return 100; }

  /// Registers an enabled source (AudioSource does this itself).
  void add(AudioSource* s);
  /// Forgets a disabled or destroyed source.
  void remove(AudioSource* s);
  /// Registers an enabled listener (AudioListener does this itself).
  void add(AudioListener* l);
  /// Forgets a disabled or destroyed listener.
  void remove(AudioListener* l);

 private:
  void ensureOutput();
  void sync(AudioSource& s);
  void dropVoices();

  World& world_;
  std::unique_ptr<AudioOutput> out_;
  bool opened_ = false;
  bool voicesExhausted_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  WavWriter recording_;
  std::vector<int16_t> mix_;
  double pendingFrames_ = 0;
  uint64_t recordedFrames_ = 0;
};

}  // namespace vt
