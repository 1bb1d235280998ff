// Automation scripts: commands, failures and syntax errors.
#include <gtest/gtest.h>

#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include <filesystem>
#include <fstream>

#include "engine/core/Scenes.h"
#include "tests/support/World.h"

namespace vt {
namespace {

using test::WorldTest;

// Runs small automation scripts against the test host and checks the status they return, the
// messages they log and the world they leave behind. Status 0 means that every step passed, 1 that
// an expectation failed, and 2 that a line could not be understood. A script has run to its end
// when runText() returns, so the checks can follow directly. The remaining tests cover the number
// parsing behind the commands, the one-line object dump and text resources.
TEST_F(WorldTest, ScriptStepsFeedsInputAndChecks) {
  world.createObject("box")->setPosition({1, 2, 3});
  std::string text =
      "# comment\n"
      "frames 3\n"
      "key down leftalt\n"
      "frames 1\n"
      "seconds 0.5\n"
      "expect active box true\n"
      "echo \"hello there\"\n";
  EXPECT_EQ(Script::runText(text, "t.vts", host), 0);
  // The script's 3 frames, 1 frame and 0.5 s at 60 Hz make 3 + 1 + 30 = 34.
  EXPECT_EQ(world.timeState().frameCount, 34);
  // No "key up" follows in the script, so the key stays held after the run.
  EXPECT_TRUE(world.input().held(Key::LeftAlt));
}

TEST_F(WorldTest, ScriptFailuresAndSyntaxErrorsGiveTheirStatus) {
  world.createObject("box");
  Log::line("early line");
  EXPECT_EQ(Script::runText("expect log \"early line\"\nexpect active box false\nframes 1\n", "f.vts", host), 1);
  EXPECT_FALSE(logged("f.vts:1: expectation failed"));  // the first expect looks back to the start of the run
  EXPECT_TRUE(logged("f.vts:2: expectation failed"));
  EXPECT_EQ(Script::runText("frames 1\nfly away\nframes 100\n", "s.vts", host), 2);
  EXPECT_TRUE(logged("s.vts:2: unknown command \"fly\""));
  // This and the next two lines each break a different rule: a count that is no number, a quote
  // left open and a key that doesn't exist.
  EXPECT_EQ(Script::runText("frames many\n", "n.vts", host), 2);
  EXPECT_EQ(Script::runText("echo \"open\n", "q.vts", host), 2);
  EXPECT_EQ(Script::runText("key press nokey\n", "k.vts", host), 2);
  EXPECT_EQ(Script::runText("key press f99999999999\n", "f.vts", host), 2);  // once threw out of the run
  EXPECT_TRUE(logged("f.vts:1: unknown key \"f99999999999\""));
}

// Every command reads its numbers through these, so a word that is only partly a number, or one that is not
// finite, must never pass as one.
TEST(ScriptWords, NumbersAreReadWholeAndFinite) {
  struct Case {
    const char* word;
    bool isNumber;
    bool isFloat;
    bool isInteger;
  };
  // The flags stand for double, float and long long. 1e300 fits a double but overflows a float,
  // 1e400 overflows both, and twenty nines are too many for a long long though fine as a float.
  // 2e3 has a whole value but is not written as an integer.
  const Case cases[] = {
      {"1.5", true, true, false},  {"-3", true, true, true},     {"2e3", true, true, false},
      {"12x", false, false, false}, {"", false, false, false},   {"nan", false, false, false},
      {"inf", false, false, false}, {"1e400", false, false, false}, {"1e300", true, false, false},
      {"99999999999999999999", true, true, false},
  };
  for (const Case& c : cases) {
    // None of the words means -7, so any value written by a failed parse shows.
    double d = -7;
    float f = -7;
    long long i = -7;
    EXPECT_EQ(Script::parseNumber(c.word, d), c.isNumber) << c.word;
    EXPECT_EQ(Script::parseNumber(c.word, f), c.isFloat) << c.word;
    EXPECT_EQ(Script::parseInteger(c.word, i), c.isInteger) << c.word;
    if (!c.isNumber) {
      EXPECT_EQ(d, -7) << c.word << " left a value behind";
    }
  }
  long long i = 0;
  ASSERT_TRUE(Script::parseInteger("-42", i));
  EXPECT_EQ(i, -42);
}

TEST_F(WorldTest, DumpLineHasTheObjectState) {
  // The quotes in the name check that the dump escapes them.
  Object* o = world.createObject("probe \"x\"");
  // Without a parent, world and local position agree, so both appear with the same numbers.
  o->setLocalPosition({1, 0.5f, -2});
  o->setActive(false);
  std::string line = Script::dumpObject(*o);
  EXPECT_EQ(line,
            "{\"name\": \"probe \\\"x\\\"\", \"activeSelf\": false, \"activeInHierarchy\": false, \"position\": [1, 0.5, "
            "-2], \"localPosition\": [1, 0.5, -2], \"localEulerAngles\": [0, 0, 0], \"localScale\": [1, 1, 1]}");
}

TEST(Resources, TextByPathWithoutExtension) {
  namespace fs = std::filesystem;
  fs::path root = test::outputPath("res-root");
  fs::create_directories(root / "maps");
  { std::ofstream(root / "maps" / "map_1.txt") << "hello"; }
  // The roots are shared by the whole process, so they are put back at the end for the tests that
  // follow.
  auto saved = Resources::roots();
  Resources::setRoots({root.string()});
  // The file is map_1.txt; the caller leaves the extension off.
  EXPECT_EQ(Resources::text("maps/map_1").value_or(""), "hello");
  EXPECT_FALSE(Resources::text("maps/map_2").has_value());
  EXPECT_FALSE(Resources::text("../maps/map_1").has_value());
  Resources::setRoots(saved);
}

}  // namespace
}  // namespace vt
