#pragma once
// Test fixture: a fresh world with a quiet, searchable log and a fixed seed.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/Headless.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace vt::test {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : host(world) {
    Log::setEcho(false);
    Log::clear();
    Random::seed(1);
  }
  /// Runs n frames of 1/60 s.
  void frames(long n) { host.frames(n); }
  /// True when a log line containing `text` was written during the test.
  bool logged(const std::string& text) const { return Log::findSince(0, text) >= 0; }

  World world;
  HeadlessHost host;
};

/// Folder for pictures and files a test leaves for people to look at (created on demand).
std::string outputPath(const std::string& file);

}  // namespace vt::test
