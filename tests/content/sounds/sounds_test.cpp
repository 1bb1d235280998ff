// The synthesised bank and music: every slot filled where the bank plays one, loudness matched, loops that wrap
// without a click, music clips of at least 30 s with the two asteroid clips the busiest. Each sound is also
// written to test-output/sounds/ for listening.
#include "content/sounds/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/Synth.h"
#include "content/sounds/Recipes.h"
#include "engine/audio/Wav.h"
#include "tests/support/World.h"

namespace content::sounds {
namespace {

synth::Buffer asBuffer(const vt::AudioClip& c) {
  synth::Buffer b;
  b.channels = c.channels();
  b.data.reserve(c.samples().size());
  for (int16_t s : c.samples()) b.data.push_back(static_cast<float>(s) / 32767.0f);
  return b;
}

void writeForListening(const vt::AudioClip& c) {
  const std::filesystem::path dir = vt::test::outputPath("sounds");
  std::filesystem::create_directories(dir);
  vt::WavWriter w;
  ASSERT_TRUE(w.open((dir / (c.name() + ".wav")).string(), c.channels(), c.sampleRate()));
  w.write(c.samples().data(), c.samples().size());
}

/// Sample-to-sample step across the loop point, against the steps inside the sound (99.9th percentile).
std::pair<float, float> seamAndTypicalStep(const synth::Buffer& b) {
  std::vector<float> steps;
  const size_t frames = b.frames();
  for (size_t f = 1; f < frames; ++f)
    for (int ch = 0; ch < b.channels; ++ch) steps.push_back(std::fabs(b.at(f, ch) - b.at(f - 1, ch)));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
  float seam = 0;
  for (int ch = 0; ch < b.channels; ++ch) seam = std::max(seam, std::fabs(b.at(0, ch) - b.at(frames - 1, ch)));
  return {seam, steps[steps.size() * 999 / 1000]};
}

/// Onsets per second above 3 kHz, where attacks (drums, plucks, hits) stand out of held notes: rises of the
/// 10 ms energy envelope by more than 9 dB within 30 ms.
float onsetsPerSecond(synth::Buffer b) {
  synth::filter(b, synth::Filter::HighPass, 3000);
  const size_t hop = synth::kRate / 100;
  std::vector<float> db;
  for (size_t f = 0; f + hop <= b.frames(); f += hop) {
    double sum = 0;
    for (size_t i = f; i < f + hop; ++i)
      for (int ch = 0; ch < b.channels; ++ch) sum += static_cast<double>(b.at(i, ch)) * b.at(i, ch);
    db.push_back(static_cast<float>(10 * std::log10(sum / static_cast<double>(hop * b.channels) + 1e-10)));
  }
  int onsets = 0;
  for (size_t i = 4; i < db.size(); ++i)
    if (db[i] > -60 && db[i] - db[i - 3] > 9 && db[i - 1] - db[i - 4] <= 9) ++onsets;
  return static_cast<float>(onsets) / b.seconds();
}

/// One rendering for every test here.
SoundSet& sounds() {
  static SoundSet set;
  return set;
}

TEST(Sounds, TheBankHoldsAClipForEverySlotInUseAtOneLoudness) {
  const auto bank = sounds().bank();
  for (int i = 0; i < kBankSize; ++i) {
    const bool used = i != 1 && i != 11 && i != 14;
    ASSERT_EQ(bank[static_cast<size_t>(i)] != nullptr, used) << "slot " << i;
    if (!used) continue;
    const vt::AudioClip& c = *bank[static_cast<size_t>(i)];
    writeForListening(c);
    const float loudness = synth::loudnessDb(asBuffer(c));
    // Sharp hits reach the peak ceiling before the common loudness; they may sit a few dB under it.
    EXPECT_LE(loudness, kEffectLoudnessDb + 0.5f) << c.name();
    EXPECT_GE(loudness, kEffectLoudnessDb - 4.0f) << c.name();
  }
}

TEST(Sounds, LoopsWrapWithoutAClick) {
  const std::pair<int, float> loops[] = {{0, 8.0f}, {2, 0.8f}, {3, 3.0f}};
  for (auto [slot, seconds] : loops) {
    const vt::AudioClip& c = *sounds().bank()[static_cast<size_t>(slot)];
    EXPECT_NEAR(c.length(), seconds, 0.001f) << c.name() << ": one pass of the loop";
    auto [seam, typical] = seamAndTypicalStep(asBuffer(c));
    EXPECT_LE(seam, typical) << c.name() << ": the step from the last sample to the first";
  }
}

TEST(Sounds, SixMusicClipsOfHalfAMinuteWithTheAsteroidPairTheBusiest) {
  std::vector<float> pace;
  for (int i = 0; i < kMusicClips; ++i) {
    const vt::AudioClipPtr c = sounds().music(i, true);
    ASSERT_TRUE(c);
    writeForListening(*c);
    EXPECT_GE(c->length(), 30.0f) << c->name();
    const synth::Buffer b = asBuffer(*c);
    EXPECT_NEAR(synth::loudnessDb(b), kMusicLoudnessDb, 1.0f) << c->name();
    pace.push_back(onsetsPerSecond(b));
  }
  const float calmest = *std::max_element(pace.begin(), pace.begin() + 4);
  for (int fast : {4, 5}) {
    EXPECT_GT(pace[static_cast<size_t>(fast)], 2 * calmest) << "clip " << fast;
    EXPECT_GT(pace[static_cast<size_t>(fast)], 2.0f) << "clip " << fast << ": attacks per second";
  }
}

}  // namespace
}  // namespace content::sounds
