#pragma once
// Registers every scene and prefab builder of the game.

namespace content {

/// Registers scenes, prefabs and automation commands; safe to call more than once.
void registerAll();
/// The scene a run starts in when none is asked for.
const char* defaultScene();

}  // namespace content
