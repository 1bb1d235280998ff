// Every test program starts here: the game's data folder points at a fresh temporary folder, so no test
// reads or writes the player's own settings, and the folder goes when the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Paths.h"

int main(int argc, char** argv) {
  std::string dir = (std::filesystem::temp_directory_path() / "voidtrek-test-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    std::perror("voidtrek tests: cannot make a temporary data folder");
    return 2;
  }
  vt::Paths::setDataDir(dir);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
