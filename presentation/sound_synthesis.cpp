/*
 * Renders each sound effect and the music loop as samples computed from sine partials and noise.
 * SynthesizeSoundClip picks a recipe function, which sizes a Mix, adds notes and noise to it, and
 * has Finish scale the sum to a chosen peak. Mix sums in double precision and turns to float only
 * at the end, so overlapping voices cannot clip on the way. No random source or state outside the
 * call is used, so the same clip and rate give the same samples.
 */
#include "presentation/sound_synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace lumevard {

namespace {

constexpr int kMinimumSampleRate = 8000;
constexpr double kTwoPi = 2 * std::numbers::pi;

// One sine of a voice: its frequency as a multiple of the note's pitch, and its strength relative
// to the other partials.
struct Partial {
  double multiple;
  double gain;
};

constexpr std::initializer_list<Partial> kPure = {{1, 1}};
constexpr std::initializer_list<Partial> kBell = {{1, 1}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
constexpr std::initializer_list<Partial> kWarm = {{1, 1}, {2, 0.2}};
constexpr std::initializer_list<Partial> kBuzz = {{1, 1}, {2, 0.5}, {3, 0.35}, {4, 0.2}, {5, 0.15}};

// One voice: a pitch (gliding to `glideTo` when set) under an envelope of a linear attack, an
// exponential decay (none when 0) and a linear release at its end, so it starts and ends silent.
struct Note {
  // Times are in seconds and frequencies in hertz; amplitude matters only relative to the other
  // voices of the same Mix, because Finish rescales the sum.
  double start = 0;
  double length = 0;
  double frequency = 0;
  double amplitude = 1;
  double attack = 0.002;
  double decay = 0;
  double release = 0.005;
  double glideTo = 0;
  // The list refers to an array it does not own, so a Note given an inline list must not outlive
  // the statement that builds it.
  std::initializer_list<Partial> partials = kPure;
};

class Mix {
 public:
  Mix(int sampleRate, double seconds, bool loops)
      : rate_(sampleRate), samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0), loops_(loops) {}

  // A note past the end of a loop comes round to its beginning, so the loop has no seam.
  void Add(const Note& n) {
    const auto first = static_cast<std::int64_t>(std::lround(n.start * rate_));
    const auto count = static_cast<std::int64_t>(std::lround(n.length * rate_));
    // Each partial is a point turning on the unit circle; its height is the wave. A steady pitch
    // turns by a fixed step, which spares a sine per sample on the long notes of the music.
    struct Oscillator {
      std::complex<double> point{1, 0}, step{1, 0};
      double gain = 0;
    };
    std::vector<Oscillator> oscillators;
    for (const Partial& partial : n.partials) oscillators.push_back({.gain = partial.gain});
    // Changes only the step of each oscillator, not its point, so a glide can retune on every
    // sample without a jump in the wave.
    const auto tune = [&](double frequency) {
      std::size_t p = 0;
      for (const Partial& partial : n.partials) {
        const double f = frequency * partial.multiple;
        oscillators[p].step = std::polar(1.0, kTwoPi * f / rate_);
        // A gain set to zero is not restored later in the note, even if a glide brings the partial
        // back below half the rate.
        if (f >= rate_ / 2.0) oscillators[p].gain = 0;  // above what the rate can carry
        ++p;
      }
    };
    tune(n.frequency);
    for (std::int64_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate_;
      // The glide is even in musical pitch, not in hertz: from 720 to 360, halfway through gives
      // 720 * 0.5^0.5, about 509, rather than 540.
      if (n.glideTo > 0) tune(n.frequency * std::pow(n.glideTo / n.frequency, t / n.length));
      double value = 0;
      for (Oscillator& o : oscillators) {
        // The height is read before the point turns, so each partial starts at the zero of its
        // sine.
        value += o.gain * o.point.imag();
        o.point *= o.step;
      }
      Put(first + i, n.amplitude * Envelope(n, t) * value);
    }
  }

  // Soft noise, darkened by a one-pole low-pass; the same for every run.
  void AddNoise(double start, double length, double amplitude, double decay, double brightness, std::uint32_t seed) {
    const auto first = static_cast<std::int64_t>(std::lround(start * rate_));
    const auto count = static_cast<std::int64_t>(std::lround(length * rate_));
    // The shape keeps Note's default release of 0.005, so a burst of 0.006 seconds is already
    // fading after its first millisecond.
    Note shape;
    shape.length = length;
    shape.decay = decay;
    shape.attack = 0.0005;
    double low = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      // Xorshift steps from the given seed make the noise repeatable. The seed must not be zero,
      // since zero stays zero and would give a constant instead of noise.
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      // Maps the 32-bit range to -1 up to just under 1.
      const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
      // Moves a fraction of the way to the new value: brightness 1 would pass the noise unchanged,
      // while 0.3 follows it slowly and loses the high frequencies.
      low += brightness * (white - low);
      Put(first + i, amplitude * Envelope(shape, static_cast<double>(i) / rate_) * low);
    }
  }

  // Scales so that the loudest sample lands on `peak`, whatever number of voices was added. A
  // silent mix gets scale 0, which avoids dividing by zero.
  PcmBuffer Finish(double peak) const {
    double loudest = 0;
    for (double s : samples_) loudest = std::max(loudest, std::abs(s));
    const double scale = loudest > 0 ? peak / loudest : 0;
    PcmBuffer out{rate_, std::vector<float>(samples_.size())};
    std::transform(samples_.begin(), samples_.end(), out.samples.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return out;
  }

 private:
  // The attack, decay and release factors multiply, so they may overlap in a short note. A zero
  // time switches its factor off and also keeps it out of a division.
  static double Envelope(const Note& n, double t) {
    double level = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
    if (n.decay > 0) level *= std::exp(-t / n.decay);
    const double untilEnd = n.length - t;
    // For a length of 0.5 and a release of 0.02, t = 0.49 leaves 0.01 and halves the level.
    if (n.release > 0 && untilEnd < n.release) level *= std::max(0.0, untilEnd / n.release);
    return level;
  }

  // Adds to what is there, so voices overlap freely. In a mix that does not loop, samples past the
  // end are dropped; the empty check also keeps the modulo from dividing by zero.
  void Put(std::int64_t index, double value) {
    const auto size = static_cast<std::int64_t>(samples_.size());
    if (size == 0) return;
    if (loops_) index %= size;
    if (index >= 0 && index < size) samples_[static_cast<std::size_t>(index)] += value;
  }

  int rate_;
  std::vector<double> samples_;
  bool loops_;
};

// The line tones climb a major pentatonic scale from C5.
constexpr std::array<double, 5> kLineTones = {523.25, 587.33, 659.26, 783.99, 880.00};

PcmBuffer Tap(int rate) {
  Mix mix(rate, 0.06, false);
  mix.Add({.length = 0.06, .frequency = 1320, .attack = 0.001, .decay = 0.012, .partials = {{1, 1}, {2, 0.25}}});
  mix.AddNoise(0, 0.006, 0.2, 0.002, 0.3, 0x1234567u);
  return mix.Finish(0.6);
}

PcmBuffer SlideTick(int rate) {
  Mix mix(rate, 0.035, false);
  mix.Add({.length = 0.035, .frequency = 2600, .attack = 0.0005, .decay = 0.005});
  mix.AddNoise(0, 0.012, 0.5, 0.003, 0.6, 0x2468ACEu);
  return mix.Finish(0.45);
}

PcmBuffer Snap(int rate) {
  Mix mix(rate, 0.11, false);
  mix.Add({.length = 0.11, .frequency = 720, .attack = 0.001, .decay = 0.03, .glideTo = 360, .partials = kWarm});
  mix.AddNoise(0, 0.008, 0.4, 0.002, 0.4, 0x13579BDu);
  return mix.Finish(0.65);
}

PcmBuffer LineTone(int entry, int rate) {
  Mix mix(rate, 0.5, false);
  mix.Add({.length = 0.5, .frequency = LineToneFrequency(entry), .attack = 0.004, .decay = 0.2, .release = 0.02,
           .partials = kBell});
  return mix.Finish(0.55);
}

PcmBuffer SuccessChime(int rate) {
  Mix mix(rate, 1.1, false);
  // The notes start 0.09 apart and ring for 0.8, so the last ends at 0.27 + 0.8 = 1.07, inside the
  // 1.1 seconds of the mix.
  const double arpeggio[] = {523.25, 659.26, 783.99, 1046.50};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    mix.Add({.start = 0.09 * i, .length = 0.8, .frequency = arpeggio[i], .attack = 0.004, .decay = 0.3,
             .release = 0.05, .partials = kBell});
  return mix.Finish(0.7);
}

PcmBuffer LockBuzz(int rate) {
  Mix mix(rate, 0.26, false);
  for (double start : {0.0, 0.13})
    mix.Add({.start = start, .length = 0.1, .frequency = 150, .attack = 0.003, .decay = 0.08, .release = 0.01,
             .partials = kBuzz});
  return mix.Finish(0.5);
}

PcmBuffer Swap(int rate) {
  Mix mix(rate, 0.22, false);
  // Two voices cross, one rising from 520 to 880 while the other falls over the same range. With
  // no decay set, they hold their level until the release.
  mix.Add({.length = 0.22, .frequency = 520, .attack = 0.01, .release = 0.06, .glideTo = 880, .partials = kWarm});
  mix.Add({.length = 0.22, .frequency = 880, .attack = 0.01, .release = 0.06, .glideTo = 520, .partials = kWarm});
  return mix.Finish(0.55);
}

PcmBuffer Rise(int rate) {
  Mix mix(rate, 0.4, false);
  mix.Add({.length = 0.4, .frequency = 392, .attack = 0.05, .release = 0.15, .glideTo = 1046.5, .partials = kWarm});
  return mix.Finish(0.4);
}

// Four bars at 72 beats a minute over Cmaj7, Am7, Fmaj7 and G6: a soft pad, a low root and a
// sparse bell arpeggio an octave above the pad.
PcmBuffer Music(int rate) {
  // A beat is about 0.833 seconds and a bar about 3.333, so the loop lasts 13.333 seconds, or
  // 588000 samples at 44100.
  constexpr double kBeat = 60.0 / 72;
  constexpr double kBar = 4 * kBeat;
  struct Chord {
    double root;
    std::array<double, 4> pad;
  };
  constexpr Chord kChords[] = {
      {130.81, {261.63, 329.63, 392.00, 493.88}},
      {110.00, {220.00, 261.63, 329.63, 392.00}},
      {87.31, {174.61, 220.00, 261.63, 329.63}},
      {98.00, {196.00, 246.94, 293.66, 329.63}},
  };
  constexpr int kArpeggio[8] = {0, -1, 2, 1, -1, 3, 2, -1};  // pad tone per eighth, -1 a rest

  Mix mix(rate, kBar * 4, true);
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = kChords[bar];
    const double start = bar * kBar;
    // Each pad lasts one second beyond its bar and begins its release 0.2 seconds before the bar
    // ends, so it fades under the next chord's slow attack. The last pad's tail wraps into the
    // first bar.
    for (double tone : chord.pad)
      mix.Add({.start = start, .length = kBar + 1.0, .frequency = tone, .amplitude = 0.12, .attack = 0.9,
               .release = 1.2, .partials = kWarm});
    mix.Add({.start = start, .length = kBar, .frequency = chord.root, .amplitude = 0.22, .attack = 0.05,
             .decay = 1.5, .release = 0.3, .partials = kWarm});
    for (int step = 0; step < 8; ++step) {
      if (kArpeggio[step] < 0) continue;
      // A step is half a beat, about 0.417 seconds, so notes of 0.9 ring over the following steps.
      mix.Add({.start = start + step * kBeat / 2, .length = 0.9, .frequency = 2 * chord.pad[kArpeggio[step]],
               .amplitude = 0.07, .attack = 0.005, .decay = 0.35, .release = 0.1, .partials = kBell});
    }
  }
  return mix.Finish(0.5);
}

}  // namespace

// An entry outside the scale takes the nearest end: -1 gives 523.25 and 7 gives 880.
double LineToneFrequency(int entry) { return kLineTones[static_cast<std::size_t>(std::clamp(entry, 0, 4))]; }

PcmBuffer SynthesizeSoundClip(SoundClip clip, int sampleRate) {
  const int rate = std::max(sampleRate, kMinimumSampleRate);
  switch (clip) {
    case SoundClip::TAP: return Tap(rate);
    case SoundClip::SLIDE_TICK: return SlideTick(rate);
    case SoundClip::SNAP: return Snap(rate);
    case SoundClip::LINE_TONE_1: return LineTone(0, rate);
    case SoundClip::LINE_TONE_2: return LineTone(1, rate);
    case SoundClip::LINE_TONE_3: return LineTone(2, rate);
    case SoundClip::LINE_TONE_4: return LineTone(3, rate);
    case SoundClip::LINE_TONE_5: return LineTone(4, rate);
    case SoundClip::SUCCESS_CHIME: return SuccessChime(rate);
    case SoundClip::LOCK_BUZZ: return LockBuzz(rate);
    case SoundClip::SWAP: return Swap(rate);
    case SoundClip::RISE: return Rise(rate);
    case SoundClip::MUSIC: return Music(rate);
  }
  // Reached only by a value cast from outside the enum; it gives a buffer without samples.
  return {rate, {}};
}

}  // namespace lumevard
