// The stored key table and the cleaning of platform user names that per-user keys are built from.
#include <gtest/gtest.h>

#include <string>

#include "game/core/storedKeys.h"
#include "game/core/userName.h"

namespace game {
namespace {

TEST(StoredKeys, ComposedKeysAreSpelledAsStored) {
  struct Case {
    std::string key, expected;
  };
  // A changed spelling would leave values already saved under the old key unfound. An empty user
  // still leaves the dash in front, and the map number runs straight into the difficulty: 12 and
  // "mid" give "map12mid".
  const Case cases[] = {
      {storedKeys::asteroidTotalScore("pilot_7"), "pilot_7-asteroid_totalScore"},
      {storedKeys::asteroidTotalScore(""), "-asteroid_totalScore"},
      {storedKeys::asteroidBestTime("pilot_7", 12, "mid"), "pilot_7-asteroid-bestTime-map12mid"},
      {storedKeys::legacyAsteroidBestTime(3, "hard"), "asteroid-bestTime-map3hard"},
      {storedKeys::achievement("a.b", "earth_voidtrek"), "a.b-achievement_earth_voidtrek"},
      {storedKeys::lastLoadTime("mainScene_iss"), "lastLoadTimemainScene_iss"},
      {storedKeys::missionBestTime(0), "missionBestTime-0"},
      {storedKeys::missionLastTime(5), "missionLastTime-5"},
      {storedKeys::missionLocked(1), "missionLocked-1"},
      {storedKeys::missionStarted(2), "missionStarted-2"},
      {storedKeys::missionCompleted(3), "missionCompleted-3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(StoredKeys, MissionFlagsParseEitherWordInAnyCase) {
  // What boolText writes has to be readable by parseBool.
  EXPECT_EQ(storedKeys::parseBool(storedKeys::boolText(true)), true);
  EXPECT_EQ(storedKeys::parseBool(storedKeys::boolText(false)), false);
  EXPECT_EQ(storedKeys::parseBool("tRUE"), true);
  EXPECT_EQ(storedKeys::parseBool("FALSE"), false);
  // The whole text must match, so a missing letter, a doubled one or a leading space spoils the
  // word.
  for (const char* bad : {"", "yes", "1", "Tru", "Truee", " True"}) EXPECT_FALSE(storedKeys::parseBool(bad)) << bad;
}

TEST(UserName, KeepsOnlyLettersDigitsUnderscoreAndDotInOrder) {
  struct Case {
    const char* platform;
    const char* cleaned;
  };
  // The dash ends the user part of a composed key, so it may not survive in a name:
  // "-achievement_x" loses its first character. A name of dashes and spaces alone becomes empty,
  // which callers have to expect.
  const Case cases[] = {
      {"pilot_7", "pilot_7"},
      {"Space Cadet-42", "SpaceCadet42"},
      {"a.b-c d!e?f@g#h$i%j^k&l*(m)n+o=p[q]r{s}t|u\\v/w:x;y'z\"<>,~`", "a.bcdefghijklmnopqrstuvwxyz"},
      {"--- ---", ""},
      {"Zo\xC3\xAB_9", "Zo_9"},  // bytes of non-ASCII letters go whole, never half a character
      {"-achievement_x", "achievement_x"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanUserName(c.platform), c.cleaned) << c.platform;
}

}  // namespace
}  // namespace game
