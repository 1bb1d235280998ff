/*
 * Resolves where files left by tests go, creating the folder; an unset or empty environment
 * variable means test-output.
 */
#include "tests/support/World.h"

#include <cstdlib>
#include <filesystem>

namespace vt::test {

std::string outputPath(const std::string& file) {
  const char* env = std::getenv("VOIDTREK_TEST_OUTPUT");
  std::filesystem::path dir = env && *env ? env : "test-output";
  std::filesystem::create_directories(dir);
  return (dir / file).string();
}

}  // namespace vt::test
