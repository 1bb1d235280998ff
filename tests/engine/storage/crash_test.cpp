// A process killed at any moment of a save never leaves a file that fails to open, and never loses a value
// an earlier save committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Store.h"
#include "tests/support/World.h"

namespace vt {
namespace {

constexpr int kKeys = 20;

// Runs in the child: each save moves every key and "gen" to the next generation in one transaction, then
// reports the committed generation on the pipe.
[[noreturn]] void saveForever(const std::string& file, int reportFd) {
  Store s(file);
  int gen = s.getInt("gen");
  while (true) {
    ++gen;
    s.setInt("gen", gen);
    for (int k = 0; k < kKeys; ++k) s.setString("key" + std::to_string(k), std::string(50 + k, 'a' + gen % 26) + std::to_string(gen));
    if (!s.save()) _exit(3);
    if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
  }
}

TEST(StoreCrash, KilledDuringSavesTwoHundredTimesLosesNothingCommitted) {
  Log::setEcho(false);
  std::string dir = test::outputPath("store-crash");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string file = dir + "/store.sqlite";
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int committed = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      saveForever(file, fds[1]);
    }
    close(fds[1]);
    // Every fifth round waits for one finished save first, so the kills land mid-save however slow the
    // machine is, not only during start-up.
    int gen;
    if (round % 5 == 0 && read(fds[0], &gen, sizeof gen) == sizeof gen) committed = gen;
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &gen, sizeof gen) == sizeof gen) committed = gen;
    close(fds[0]);

    Log::clear();
    Store s(file);
    ASSERT_LT(Log::findSince(0, "moved aside"), 0) << "round " << round << ": the file failed to open";
    int found = s.getInt("gen");
    ASSERT_GE(found, committed) << "round " << round << ": a committed save was lost";
    // All of one save or none of it.
    for (int k = 0; k < kKeys && found > 0; ++k)
      ASSERT_EQ(s.getString("key" + std::to_string(k)), std::string(50 + k, 'a' + found % 26) + std::to_string(found))
          << "round " << round;
    committed = found;
  }
  EXPECT_GT(committed, 20) << "the children should get through saves, not only starts";
}

}  // namespace
}  // namespace vt
