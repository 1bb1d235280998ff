/*
 * Wraps an OpenAL device and context, either a real output or a loopback that renders into memory.
 * Opening makes the context current, and voices and buffers are then created in whichever context
 * is current. Clips are uploaded once and their buffers shared through buffers_, keyed by clip id,
 * until the clip is gone or the output is destroyed. Failures to open give nullptr and a reason in
 * `why`.
 */
#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

namespace vt {
namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }

bool makeContext(ALCdevice* d, const ALCint* attrs, void*& context, std::string& why) {
  ALCcontext* c = alcCreateContext(d, attrs);
  if (!c) {
    why = "no context could be made on it";
    return false;
  }
  // The distance model is a setting of the current context, so this must come first.
  alcMakeContextCurrent(c);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  context = c;
  return true;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::openDevice(const std::string& name, std::string& why) {
  ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!d) {
    why = name.empty() ? "no default output device" : "no output device named \"" + name + "\"";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput);
  // Stored before the context is made, so that if this fails, the destructor of `out` closes the
  // device.
  out->device_ = d;
  if (!makeContext(d, nullptr, out->context_, why)) return nullptr;
  ALCint rate = 0;
  alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
  // If the device reports no rate, the member keeps its initial value.
  if (rate > 0) out->rate_ = rate;
  return out;
}

std::unique_ptr<AudioOutput> AudioOutput::openLoopback(int sampleRate, std::string& why) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "this OpenAL has no loopback rendering (ALC_SOFT_loopback)";
    return nullptr;
  }
  // Extension functions are looked up at run time, as the library need not export them.
  auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderFn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openFn || !renderFn) {
    why = "the loopback functions are missing";
    return nullptr;
  }
  ALCdevice* d = openFn(nullptr);
  if (!d) {
    why = "the loopback device could not be opened";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput);
  out->device_ = d;
  out->loopback_ = true;
  out->rate_ = sampleRate;
  out->renderFn_ = reinterpret_cast<void*>(renderFn);
  // Pairs of key and value, closed by 0. Stereo shorts match the int16_t buffer that render()
  // fills.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  if (!makeContext(d, attrs, out->context_, why)) return nullptr;
  return out;
}

std::vector<std::string> AudioOutput::deviceNames() {
  std::vector<std::string> names;
  const ALCchar* list = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")
                            ? alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER)
                            : alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
  // The list is a run of null-terminated names closed by an empty one: "A", "B", "" gives two
  // names.
  for (const ALCchar* p = list; p && *p; p += std::strlen(p) + 1) names.emplace_back(p);
  return names;
}

void AudioOutput::makeCurrent() {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

AudioOutput::~AudioOutput() {
  if (context_) {
    // Order matters: buffers are deleted while their context is current, a context has to be
    // released before it is destroyed, and the device can close only once its context is gone.
    makeCurrent();
    for (auto& [id, e] : buffers_) {
      (void)id;
      alDeleteBuffers(1, &e.id);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(dev(device_));
}

unsigned AudioOutput::newVoice() {
  // Clears any older error, so the check below reports this call alone. A result of 0 means no
  // voice was made, and deleteVoice ignores it.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  return alGetError() == AL_NO_ERROR ? s : 0;
}

void AudioOutput::deleteVoice(unsigned v) {
  if (!v) return;
  makeCurrent();
  alSourceStop(v);
  // Detaches the buffer, since OpenAL refuses to delete a buffer that a source still uses.
  alSourcei(v, AL_BUFFER, 0);
  alDeleteSources(1, &v);
}

unsigned AudioOutput::buffer(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip->id());
  if (it != buffers_.end()) return it->second.id;
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  const auto& s = clip->samples();
  alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
               static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    // A failed upload is not cached, so the next request for the clip tries again.
    alDeleteBuffers(1, &b);
    return 0;
  }
  // The entry only watches the clip and does not keep it alive; releaseUnusedBuffers relies on
  // that to spot clips nobody holds.
  buffers_[clip->id()] = {b, clip};
  return b;
}

void AudioOutput::releaseUnusedBuffers() {
  makeCurrent();
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      // erase returns the next entry, so the loop advances itself only when nothing was removed.
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Does nothing on a real device. `out` needs room for two samples per frame: 480 frames write 960
// values.
void AudioOutput::render(int16_t* out, int frames) {
  if (!loopback_ || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_)(dev(device_), out, frames);
}

void AudioOutput::setListener(const Vec3& p, const Vec3& f, const Vec3& u) {
  // The world is left-handed with z forward; OpenAL is right-handed, so z flips.
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  // Forward then up, each with z negated: a listener facing (0, 0, 1) is passed as (0, 0, -1),
  // OpenAL's own default direction.
  const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace vt
