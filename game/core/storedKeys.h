#pragma once
// Every key the game keeps in the persistent store, spelled once. Fixed keys are constants; keys with a variable
// part are built by the functions below. Per-user keys take the user prefix (`dataStore.loggedInUserID`), which
// never holds "-", so the "-" that starts every per-user suffix keeps users apart.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace game::storedKeys {

// --- settings ---
inline constexpr std::string_view sfx = "sfx";                          // "yes"/"no"
inline constexpr std::string_view music = "music";                      // "yes"/"no"
inline constexpr std::string_view qualitySetting2 = "qualitySetting2";  // "low"/"medium"/"high"
inline constexpr std::string_view cloud_layer = "cloud_layer";          // int 1 on, 0 off
inline constexpr std::string_view orbitTransition = "orbitTransition";  // "off"/"slow"/"fast"

// --- run bookkeeping and identity ---
inline constexpr std::string_view lastLoggedInUser = "lastLoggedInUser";  // cleaned user name
inline constexpr std::string_view firstRunDate = "firstRunDate";          // local date and time text
inline constexpr std::string_view lastRunDate = "lastRunDate";            // local date and time text
inline constexpr std::string_view numRuns = "numRuns";                    // int, from 1

// --- progress ---
inline constexpr std::string_view InstructionsCompleted = "InstructionsCompleted";              // int 1
inline constexpr std::string_view numVoidtreks = "numVoidtreks";                                // int
inline constexpr std::string_view sentLocalAsteroidTimes_new4 = "sentLocalAsteroidTimes_new4";  // int 1
inline constexpr std::string_view legacyAsteroidTotalScore = "asteroid_totalScore";  // int, before per-user keys

// --- values with a fixed spelling ---
inline constexpr std::string_view yes = "yes";
inline constexpr std::string_view no = "no";
inline constexpr std::string_view storedTrue = "True";
inline constexpr std::string_view storedFalse = "False";

/// "True" or "False", the way mission flags are stored.
inline std::string boolText(bool b) { return std::string(b ? storedTrue : storedFalse); }
/// Reads a stored mission flag: "True" or "False" in any letter case; nothing for any other text.
inline std::optional<bool> parseBool(std::string_view text) {
  auto same = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
        return false;
    return true;
  };
  if (same(storedTrue)) return true;
  if (same(storedFalse)) return false;
  return std::nullopt;
}

/// "lastLoadTime" + scene name: float seconds the last load of that scene took, plus 1.
inline std::string lastLoadTime(std::string_view sceneName) { return "lastLoadTime" + std::string(sceneName); }
/// "asteroid-bestTime-map" + map + difficulty: float seconds, from before per-user keys.
inline std::string legacyAsteroidBestTime(int map, std::string_view difficulty) {
  return "asteroid-bestTime-map" + std::to_string(map) + std::string(difficulty);
}

/// user + "-asteroid_totalScore": int, the user's asteroid total score.
inline std::string asteroidTotalScore(std::string_view user) { return std::string(user) + "-asteroid_totalScore"; }
/// user + "-asteroid-bestTime-map" + map + difficulty: float seconds, the user's best time there.
inline std::string asteroidBestTime(std::string_view user, int map, std::string_view difficulty) {
  return std::string(user) + "-" + legacyAsteroidBestTime(map, difficulty);
}
/// user + "-achievement_" + platform name: int 1 when unlocked here.
inline std::string achievement(std::string_view user, std::string_view name) {
  return std::string(user) + "-achievement_" + std::string(name);
}

/// "missionBestTime-" + index: float seconds, 0 = none.
inline std::string missionBestTime(int mission) { return "missionBestTime-" + std::to_string(mission); }
/// "missionLastTime-" + index: float seconds, 0 = never completed.
inline std::string missionLastTime(int mission) { return "missionLastTime-" + std::to_string(mission); }
/// "missionLocked-" + index: "True"/"False".
inline std::string missionLocked(int mission) { return "missionLocked-" + std::to_string(mission); }
/// "missionStarted-" + index: "True"/"False".
inline std::string missionStarted(int mission) { return "missionStarted-" + std::to_string(mission); }
/// "missionCompleted-" + index: "True"/"False".
inline std::string missionCompleted(int mission) { return "missionCompleted-" + std::to_string(mission); }

}  // namespace game::storedKeys
