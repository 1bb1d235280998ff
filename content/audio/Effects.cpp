// Effects over whole buffers: resonant filters, echo and reverb.
#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Second-order filter with its history kept apart from its coefficients: set can be called in
// mid-sound without clearing x1 to y2, which is what lets a sweep run on smoothly.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(Filter type, double hz, double q) {
    // Keeps the frequency below half the sample rate and q above zero, where the formulas hold.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    q = std::max(q, 0.1);
    double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    switch (type) {
      case Filter::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
      case Filter::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
      case Filter::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
      case Filter::None: b0 = a0, b1 = 0, b2 = 0; break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  float run(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
  }
};

// Feedback comb with a low-pass in the loop, the body of the reverb.
struct Comb {
  std::vector<float> line;
  size_t pos = 0;
  float store = 0;
  // Returns what went in one line length ago, and feeds it back through the low-pass. A higher
  // damp dulls the sound more on each pass. The line must be sized before the first step.
  float step(float in, float feedback, float damp) {
    float out = line[pos];
    store = out * (1 - damp) + store * damp;
    line[pos] = in + store * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> line;
  size_t pos = 0;
  // Repeats the input at falling strength, halving on each pass, which thickens the combs'
  // separate echoes into a denser tail.
  float step(float in) {
    float delayed = line[pos];
    float out = delayed - in;
    line[pos] = in + delayed * 0.5f;
    if (++pos == line.size()) pos = 0;
    return out;
  }
};

}  // namespace

// Each channel gets its own filter so their histories do not mix. A cutoffEnd of 0 or less means
// no sweep; from 400 to 1600 Hz the halfway point is 800.
void filter(Buffer& b, Filter type, float cutoff, float resonance, float cutoffEnd) {
  if (type == Filter::None || b.frames() == 0) return;
  const size_t n = b.frames();
  for (int c = 0; c < b.channels; ++c) {
    Biquad q;
    q.set(type, cutoff, resonance);
    for (size_t f = 0; f < n; ++f) {
      // Sweeps move on a musical (logarithmic) scale; coefficients follow every 32 samples.
      if (cutoffEnd > 0 && f % 32 == 0) {
        double x = static_cast<double>(f) / static_cast<double>(n);
        q.set(type, cutoff * std::pow(cutoffEnd / cutoff, x), resonance);
      }
      b.at(f, c) = q.run(b.at(f, c));
    }
  }
}

void echo(Buffer& b, float delaySeconds, float feedback, float wet) {
  size_t d = static_cast<size_t>(std::max(0.001f, delaySeconds) * kRate);
  feedback = std::clamp(feedback, 0.0f, 0.95f);
  // Grow by the time the repeats take to fall below -60 dB.
  float repeats = feedback > 0 ? std::ceil(std::log(0.001f) / std::log(feedback)) : 1.0f;
  // A feedback of 0.5 needs 10 repeats to fall that far; the limit of 40 bounds the buffer's
  // growth at high feedback.
  size_t grow = d * static_cast<size_t>(std::min(repeats, 40.0f));
  b.data.resize((b.frames() + grow) * static_cast<size_t>(b.channels), 0.0f);
  std::vector<float> tail(b.data.size(), 0.0f);
  size_t step = d * static_cast<size_t>(b.channels);
  // Runs forward because each sample reads the tail one delay earlier. The first repeat comes at
  // full level, the next times feedback. The step counts samples of all channels, so left stays
  // left.
  for (size_t i = step; i < b.data.size(); ++i) tail[i] = b.data[i - step] + tail[i - step] * feedback;
  for (size_t i = 0; i < b.data.size(); ++i) b.data[i] += tail[i] * wet;
}

// A mono buffer comes back as stereo, and longer by 0.5 to 3.5 s depending on room.
void reverb(Buffer& b, float room, float wet, float damping) {
  static const int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllpasses[4] = {556, 441, 341, 225};
  // The right channel's lines are this much longer, so the two sides differ and the tail sounds
  // wide.
  constexpr int kSpread = 23;
  room = std::clamp(room, 0.0f, 1.0f);
  // Between 0.7 and 0.98: below 1, so the combs die away.
  const float feedback = 0.7f + 0.28f * room;
  const float damp = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
  Buffer in = b.channels == 2 ? b : stereo(b);
  size_t tail = static_cast<size_t>((0.5f + 3.0f * room) * kRate);
  in.data.resize((in.frames() + tail) * 2, 0.0f);
  // A copy, because both channel passes read both sides of the unchanged input.
  Buffer out = in;
  for (int c = 0; c < 2; ++c) {
    Comb combs[8];
    Allpass alls[4];
    // The delay tunings are in samples at 44.1 kHz; keep their lengths in time.
    auto scaled = [c](int samples) { return static_cast<size_t>((samples + c * kSpread) * (kRate / 44100.0)); };
    for (int i = 0; i < 8; ++i) combs[i].line.assign(scaled(kCombs[i]), 0.0f);
    for (int i = 0; i < 4; ++i) alls[i].line.assign(scaled(kAllpasses[i]), 0.0f);
    for (size_t f = 0; f < in.frames(); ++f) {
      // Scaled far down since eight combs are summed and each builds up: at a feedback of 0.98 one
      // comb can reach 50 times its input.
      float x = 0.5f * (in.at(f, 0) + in.at(f, 1)) * 0.015f;
      float acc = 0;
      for (Comb& k : combs) acc += k.step(x, feedback, damp);
      for (Allpass& a : alls) acc = a.step(acc);
      // Even at wet 1 half the dry sound remains.
      out.at(f, c) = in.at(f, c) * (1.0f - 0.5f * wet) + acc * 3.0f * wet;
    }
  }
  b = std::move(out);
}

}  // namespace content::synth
