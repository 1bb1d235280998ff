#pragma once

namespace vt {
class Object;
class World;
}  // namespace vt

namespace content {

/// The persistent services object "SFX": the effect bank's 15 sources, `SoundEffects` with the six music clips,
/// `dataStore` and `uniControllerInput`. Built once per run, before the first scene; when a services object is
/// registered already, that one is returned and nothing is built.
vt::Object* buildServices(vt::World& world);

}  // namespace content
