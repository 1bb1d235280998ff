// The synthesiser: pitch, envelopes, filters, loops without seams, and noise that repeats by seed.
#include <gmock/gmock.h>

#include <cmath>

#include "content/audio/Instruments.h"
#include "content/audio/Synth.h"
#include "engine/core/Random.h"

namespace content::synth {
namespace {

// Counts the rising crossings after the first and divides them by the time between the first and
// the last, so the part periods at either end don't skew the result. Fewer than two crossings give
// 0. The -1 in `first` works as "none yet" because a crossing time is at least 0.
double zeroCrossingHz(const Buffer& b) {
  int crossings = 0;
  double first = -1, last = -1;
  for (size_t i = 0; i + 1 < b.frames(); ++i)
    if (b.at(i) < 0 && b.at(i + 1) >= 0) {
      // A straight line between the two samples places the crossing between frames: -0.25 at frame
      // 10 and 0.75 at frame 11 give 10 + 0.25 / 1 = 10.25.
      double t = static_cast<double>(i) - b.at(i) / (b.at(i + 1) - b.at(i));
      if (first < 0) first = t;
      else ++crossings;
      last = t;
    }
  return crossings ? crossings * kRate / (last - first) : 0;
}

// Pitch from the autocorrelation peak near the expected period, interpolated between lags.
double periodHz(const Buffer& b, double expectHz) {
  int p = static_cast<int>(kRate / expectHz);
  auto corr = [&b](int lag) {
    double c = 0;
    // The sum leaves out the first 2000 frames, where the sound sets in, and reads up to frame
    // 30000 plus the lag, so the buffer has to be longer than that.
    for (size_t i = 2000; i < 30000; ++i) c += b.at(i) * b.at(i + static_cast<size_t>(lag));
    return c;
  };
  int best = p;
  // The search stays between 4/5 and 5/4 of the expected period. Half and double the period, which
  // also correlate well, lie outside it.
  for (int lag = p * 4 / 5; lag <= p * 5 / 4; ++lag)
    if (corr(lag) > corr(best)) best = lag;
  double l = corr(best - 1), c = corr(best), r = corr(best + 1);
  // The top of the parabola through the three points: l = 8, c = 10, r = 9 give 0.5 * -1 / -3,
  // about 0.17 of a lag toward the higher neighbour. At 1046.5 Hz a period is only some 46 frames,
  // so whole lags would be too coarse for the 0.003 tolerance.
  return kRate / (best + 0.5 * (l - r) / (l - 2 * c + r));
}

// Root mean square over the frames [from, to). `to` is cut to the buffer's end, and an empty range
// gives 0 instead of dividing by zero.
float rms(const Buffer& b, size_t from = 0, size_t to = SIZE_MAX) {
  double sum = 0;
  to = std::min(to, b.frames());
  for (size_t i = from; i < to; ++i) sum += b.at(i) * b.at(i);
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

TEST(Synth, TonesSoundAtTheirPitchOnEveryWave) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    Tone t;
    t.wave = w;
    t.frequency = 440;
    t.envelope = Envelope::held();
    if (w != Wave::Sine) t.brightness = 600;  // keep the zero crossings to the fundamental
    EXPECT_NEAR(zeroCrossingHz(tone(t, 1.0f)), 440.0, 1.0) << static_cast<int>(w);
  }
  Tone glide;
  glide.frequency = 200;
  glide.glideTo = 400;
  glide.glideTime = 1;
  Buffer g = tone(glide, 2.0f);
  Buffer tail = g;
  // Dropping 1.2 s leaves only frames after the 1 s glide has ended. The count is in samples,
  // which equals frames only in a one-channel buffer.
  tail.data.erase(tail.data.begin(), tail.data.begin() + static_cast<long>(kRate * 1.2));
  EXPECT_NEAR(zeroCrossingHz(tail), 400.0, 2.0) << "the glide ends on its target";
}

TEST(Synth, VibratoSwingsThePitchByItsDepth) {
  Tone t;
  t.frequency = 440;
  t.vibratoRate = 4;
  t.vibratoDepth = 1;  // a semitone either way
  t.envelope = Envelope::held();
  Buffer b = tone(t, 1.0f);
  double low = 1e9, high = 0;
  // A window holds about 11 periods of 440 Hz, enough to measure, yet spans only a tenth of the
  // 250 ms vibrato cycle. The half overlap puts some window close to each extreme.
  for (size_t at = 0; at + 1200 < b.frames(); at += 600) {  // 25 ms windows
    Buffer w;
    w.data.assign(b.data.begin() + static_cast<long>(at), b.data.begin() + static_cast<long>(at + 1200));
    double hz = zeroCrossingHz(w);
    low = std::min(low, hz), high = std::max(high, hz);
  }
  // A semitone is a factor of 2^(1/12), so the extremes are about 466.2 and 415.3 Hz. The 6 Hz of
  // slack covers the averaging within a window.
  EXPECT_NEAR(high, 440 * std::pow(2.0, 1 / 12.0), 6);
  EXPECT_NEAR(low, 440 / std::pow(2.0, 1 / 12.0), 6);
}

TEST(Synth, EchoRepeatsAtItsDelayFallingByFeedback) {
  Buffer click = silence(0.01f);
  // With a single non-zero sample, each repeat falls on one frame and its level can be read off
  // directly.
  click.at(0) = 1;
  echo(click, 0.1f, 0.5f, 0.8f);
  const size_t d = kRate / 10;
  EXPECT_FLOAT_EQ(click.at(0), 1.0f);
  // The first repeat comes at the mix level 0.8, and each later one is the one before times the
  // feedback 0.5: 0.4, then 0.2.
  EXPECT_FLOAT_EQ(click.at(d), 0.8f);
  EXPECT_FLOAT_EQ(click.at(2 * d), 0.4f);
  EXPECT_FLOAT_EQ(click.at(3 * d), 0.2f);
  EXPECT_FLOAT_EQ(click.at(d + 1), 0.0f);
  // Repeat 9, at 0.9 s, still has 0.8 / 256 = 0.003, above the 0.001 of -60 dB, so the buffer must
  // reach at least that far.
  EXPECT_GE(click.seconds(), 0.9f) << "grows until the repeats fall below -60 dB";
}

TEST(Synth, PluckedStringsAreInTuneAcrossTheRange) {
  for (float hz : {110.0f, 440.0f, 1046.5f}) {
    Buffer b = instruments::pluck(hz, 1.0f, 0.2f);
    // As a ratio, one tolerance suits all three pitches: 0.33 Hz at 110 Hz, about 3.1 Hz at 1046.5
    // Hz.
    EXPECT_NEAR(periodHz(b, hz) / hz, 1.0, 0.003) << hz;  // within 5 cents
  }
  EXPECT_LT(rms(instruments::pluck(440, 2.0f), 80000, 96000), rms(instruments::pluck(440, 2.0f), 0, 16000) * 0.3f)
      << "the string dies away";
}

TEST(Synth, EveryInstrumentSoundsFiniteAndWithinRange) {
  std::vector<std::pair<const char*, Buffer>> sounds;
  // Only the first entry names std::pair: the list's element type is deduced from it, and the bare
  // braces after it convert to that type.
  for (auto [name, t] : {std::pair{"pad", instruments::pad()}, {"bell", instruments::bell()}, {"bass", instruments::bass()},
                         {"lead", instruments::lead()}, {"organ", instruments::organ()}}) {
    t.frequency = noteHz(noteNumber("A3"));
    sounds.emplace_back(name, tone(t, 1.0f));
  }
  sounds.emplace_back("kick", instruments::kick());
  sounds.emplace_back("snare", instruments::snare());
  sounds.emplace_back("hat", instruments::hat(true));
  for (const auto& [name, b] : sounds) {
    float peak = 0;
    bool finite = true;
    // The finite flag is needed beside the peak: std::max(peak, NaN) keeps `peak`, so a NaN would
    // pass the range check unseen.
    for (float v : b.data) peak = std::max(peak, std::fabs(v)), finite = finite && std::isfinite(v);
    EXPECT_TRUE(finite) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(rms(b), 0.005f) << name;
  }
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  Envelope e{0.1f, 0.2f, 0.5f, 0.3f, 1.0f};
  struct Case {
    float t, level;
  } cases[] = {{0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f}, {0.5f, 0.5f}, {1.15f, 0.25f}, {1.3f, 0.0f}, {2.0f, 0.0f}};
  // With a release at 1 s: 0.05 s is half the 0.1 s attack, 0.2 s is halfway down the decay from 1
  // to 0.5, and 1.15 s is halfway through the 0.3 s release from 0.5.
  for (const Case& c : cases) EXPECT_NEAR(e.level(c.t, 1.0f), c.level, 1e-4f) << c.t;
  // Released during the attack: falls from where it got to, not from full.
  EXPECT_NEAR(e.level(0.05f + 0.15f, 0.05f), 0.25f, 1e-4f);
  Tone t;
  t.envelope = Envelope::hit(0.2f);
  Buffer b = tone(t, 0.2f);
  EXPECT_LT(std::fabs(b.data.back()), 1e-4f) << "ends at silence, without a click";
}

TEST(Synth, FiltersCutWhatTheyShould) {
  Tone high;
  high.frequency = 8000;
  high.envelope = Envelope::held();
  Buffer lp = tone(high, 0.5f);
  // filter() changes the buffer in place, so the level to compare with has to be taken first.
  float before = rms(lp);
  filter(lp, Filter::LowPass, 500);
  // Measuring from frame 2000 leaves out the filter's settling at the start. A factor of 0.02 is
  // 34 dB down.
  EXPECT_LT(rms(lp, 2000), before * 0.02f) << "8 kHz is well over 30 dB down through a 500 Hz low-pass";
  Tone low = high;
  low.frequency = 100;
  Buffer hp = tone(low, 0.5f);
  before = rms(hp);
  filter(hp, Filter::HighPass, 3000);
  EXPECT_LT(rms(hp, 2000), before * 0.01f);
}

TEST(Synth, LoopsJoinWithoutASeam) {
  // A steady noise bed and a chord sequence whose last note rings past the loop point.
  Buffer bed = crossfadeLoop(noise({NoiseColor::Pink, Filter::LowPass, 800, 0, 0.7f, Envelope::held(0.0f, 0.0f), 0.5f, 3}, 4.0f), 1.0f);
  Sequence s;
  s.bpm = 120;
  s.instrument.envelope = {0.01f, 0.3f, 0.4f, 0.8f, 2.0f};
  // At 120 bpm a beat is 0.5 s, so the last note ends at 2.0 s, exactly on the loop point, and its
  // whole release falls behind it.
  s.notes = {{0, 1, noteNumber("C4")}, {1, 1, noteNumber("E4")}, {2, 1, noteNumber("G4")}, {3, 1, noteNumber("C5")}};
  s.lengthBeats = 4;
  Buffer rendered = render(s);
  ASSERT_GT(rendered.seconds(), lengthSeconds(s)) << "the release rings on";
  Buffer tune = wrapLoop(rendered, lengthSeconds(s));
  EXPECT_NEAR(tune.seconds(), 2.0f, 1e-3f);
  for (const Buffer* b : {&bed, &tune}) {
    float typical = 0;
    for (size_t i = 1; i < b->frames(); ++i) typical = std::max(typical, std::fabs(b->at(i) - b->at(i - 1)));
    float seam = std::fabs(b->at(0) - b->at(b->frames() - 1));
    EXPECT_LE(seam, typical) << "the jump from end to start is no bigger than any step inside";
    // A silent loop would pass the seam check with 0 <= 0, so the level is checked too.
    EXPECT_GT(rms(*b), 0.01f);
  }
  // The wrapped tail is really there: the start of the loop hears the last note's release.
  Buffer first = render(Sequence{120, s.instrument, {{0, 1, noteNumber("C4")}}, 4});
  // Both buffers open with the same C4, so extra energy must come from the wrapped tail. 200
  // frames lie within the 10 ms attack, while C4 is still quiet and the tail stands out.
  EXPECT_GT(rms(tune, 0, 200), rms(first, 0, 200) * 1.05f);
}

TEST(Synth, NoiseRepeatsBySeedAndLeavesTheGameRandomAlone) {
  vt::Random::seed(5);
  // The value seed 5 gives first. After reseeding and three noise renderings the same value must
  // come next, which fails if noise() draws from vt::Random.
  float expected = vt::Random::value();
  vt::Random::seed(5);
  Noise n;
  Buffer a = noise(n, 0.1f), b = noise(n, 0.1f);
  n.seed = 2;
  Buffer c = noise(n, 0.1f);
  EXPECT_EQ(a.data, b.data);
  EXPECT_NE(a.data, c.data);
  EXPECT_EQ(vt::Random::value(), expected);
}

TEST(Synth, NoteNamesAndChords) {
  struct Case {
    const char* name;
    int midi;
  } cases[] = {{"A4", 69}, {"C4", 60}, {"F#3", 54}, {"Bb5", 82}, {"C-1", 0}, {"H2", -1}, {"C", -1}, {"C#x", -1}};
  // The number is 12 * (octave + 1) plus the semitone above C: F#3 is 48 + 6 = 54. An unknown
  // letter, a missing octave or a bad one gives -1.
  for (const Case& c : cases) EXPECT_EQ(noteNumber(c.name), c.midi) << c.name;
  EXPECT_NEAR(noteHz(69), 440.0f, 1e-3f);
  EXPECT_NEAR(noteHz(81), 880.0f, 1e-2f);
  Tone t;
  Buffer ch = chord(t, 60, chords::kMajor, 1.0f, 0.05f);
  EXPECT_NEAR(ch.seconds(), 1.0f + t.envelope.releaseSeconds(), 0.01f);
  // reverb() works in place and lengthens the buffer, so a copy keeps the dry chord for
  // comparison.
  Buffer r = ch;
  reverb(r, 0.5f);
  EXPECT_EQ(r.channels, 2);
  EXPECT_GT(r.seconds(), ch.seconds() + 1.0f) << "the room rings on";
  auto clip = toClip(r, "chord");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NEAR(clip->length(), r.seconds(), 1e-4f);
}

}  // namespace
}  // namespace content::synth
