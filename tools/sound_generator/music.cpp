#include "tools/sound_generator/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sound_generator/noise.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
using Mode = StateVariableFilter::Mode;

// 16 bars of 4/4 at 120 bpm: 32 s, and a beat is a whole number of samples.
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;
constexpr int kSamplesPerBeat = kMusicRate * 60 / 120;
constexpr std::size_t kLength = static_cast<std::size_t>(kBars) * kBeatsPerBar * kSamplesPerBeat;

long long SampleAtBeat(double beat) { return std::llround(beat * kSamplesPerBeat); }
float Seconds(long long samples) { return static_cast<float>(samples) / static_cast<float>(kMusicRate); }

/// MIDI number of a note name such as "C4", "F#3" or "Bb2".
int NoteNumber(std::string_view name) {
  static constexpr std::array<int, 7> kSteps = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + std::string(name));
  int number = kSteps[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t at = 1;
  if (name[at] == '#') ++number, ++at;
  if (name[at] == 'b') --number, ++at;
  return number + (std::stoi(std::string(name.substr(at))) + 1) * 12;
}

float Frequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Note {
  double beat, length;
  int number;
};

/// Notes written "E5:1 G5:.5 r:1 ..." (name:beats, r a rest), one after another from beat 0.
std::vector<Note> ParseTune(std::string_view text) {
  std::vector<Note> notes;
  std::istringstream words{std::string(text)};
  std::string word;
  double beat = 0;
  while (words >> word) {
    const std::size_t colon = word.find(':');
    const double length = std::stod(word.substr(colon + 1));
    if (word.substr(0, colon) != "r") notes.push_back({beat, length, NoteNumber(word.substr(0, colon))});
    beat += length;
  }
  if (beat != kBars * kBeatsPerBar) throw std::logic_error("the tune does not fill the piece");
  return notes;
}

// Two eight-bar halves; the last bar sits on the dominant so the loop falls back into bar one.
constexpr std::string_view kMelody =
    "E5:1 G5:1 E5:.5 D5:.5 C5:1   D5:1 G4:1 B4:.5 C5:.5 D5:1   C5:1 E5:1 A5:1.5 G5:.5   F5:1 E5:.5 D5:.5 C5:2 "
    "E5:1 G5:1 C6:1 B5:.5 A5:.5   A5:1.5 G5:.5 F5:1 A5:1   G5:1 F5:.5 E5:.5 D5:1 E5:.5 F5:.5   G5:3 r:1 "
    "A5:1 C6:1 A5:.5 G5:.5 F5:1   G5:1 B5:1 G5:.5 F5:.5 D5:1   E5:1 G5:1 B5:1 G5:1   A5:2 E5:1 C5:1 "
    "D5:1 F5:1 A5:1 F5:1   G5:1.5 F5:.5 E5:1 D5:1   C5:1 E5:1 G5:1 E5:1   D5:2 B4:1 r:1";

struct Chord {
  const char* root;   // bass register
  const char* tones;  // the pad's voicing
};
constexpr std::array<Chord, kBars> kChords = {{
    {"C2", "C4 E4 G4"},
    {"B1", "B3 D4 G4"},
    {"A1", "A3 C4 E4"},
    {"F1", "A3 C4 F4"},
    {"C2", "G3 C4 E4"},
    {"F1", "A3 C4 F4"},
    {"G1", "B3 D4 G4"},
    {"G1", "B3 D4 G4"},
    {"F1", "A3 C4 F4"},
    {"G1", "B3 D4 G4"},
    {"E2", "B3 E4 G4"},
    {"A1", "A3 C4 E4"},
    {"D2", "A3 D4 F4"},
    {"G1", "B3 D4 G4"},
    {"C2", "G3 C4 E4"},
    {"G1", "B3 D4 F4 G4"},
}};

std::vector<int> ChordTones(const Chord& chord) {
  std::vector<int> tones;
  std::istringstream names{chord.tones};
  std::string name;
  while (names >> name) tones.push_back(NoteNumber(name));
  return tones;
}

/// Raised-cosine fade from 1 to 0 over `length` seconds.
float FadeOut(float t, float length) {
  if (t <= 0.0f) return 1.0f;
  if (t >= length) return 0.0f;
  return 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * t / length));
}

/// Soft pad: two slightly detuned voices of a mellow harmonic series, swelling in and out.
void AddPad(Signal& out, long long start, long long length, float frequency) {
  const float release = 0.9f;
  const long long total = length + static_cast<long long>(release * kMusicRate);
  for (const float detune : {-0.004f, 0.004f}) {
    const float f = frequency * (1.0f + detune);
    for (long long i = 0; i < total; ++i) {
      const float t = Seconds(i);
      const float swell = std::min(1.0f, t / 0.35f);
      const float envelope = swell * swell * FadeOut(t - Seconds(length), release);
      float sample = 0.0f;
      for (int k = 1; k <= 7 && f * static_cast<float>(k) < 0.45f * kMusicRate; ++k)
        sample += std::sin(kTwoPi * f * static_cast<float>(k) * t) / static_cast<float>(k * k);
      out.AddWrapped(start + i, envelope * sample);
    }
  }
}

/// The melody's voice: a rounded square wave with a touch of delayed vibrato.
void AddLead(Signal& out, long long start, long long length, float frequency) {
  const float release = 0.06f;
  const long long held = length * 9 / 10;  // a breath between notes
  const long long total = held + static_cast<long long>(release * kMusicRate);
  float phase = 0.0f;
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(i);
    const float vibrato =
        1.0f + 0.006f * std::min(1.0f, std::max(0.0f, t - 0.18f) / 0.2f) * std::sin(kTwoPi * 5.5f * t);
    phase += kTwoPi * frequency * vibrato / kMusicRate;
    float sample = 0.0f;
    for (int k = 1; k <= 9 && frequency * static_cast<float>(k) < 0.45f * kMusicRate; ++k)
      sample += (k % 2 ? 1.0f : 0.3f) * std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
    const float envelope =
        std::min(1.0f, t / 0.01f) * (0.65f + 0.35f * std::exp(-t / 0.25f)) * FadeOut(t - Seconds(held), release);
    out.AddWrapped(start + i, envelope * sample);
  }
}

/// Plucked bass whose upper partials die away faster than its body.
void AddBass(Signal& out, long long start, long long length, float frequency) {
  const float release = 0.03f;
  const long long total = length + static_cast<long long>(release * kMusicRate);
  for (long long i = 0; i < total; ++i) {
    const float t = Seconds(i);
    float sample = 0.0f;
    for (int k = 1; k <= 12 && frequency * static_cast<float>(k) < 3000.0f; ++k)
      sample += std::exp(-t * 6.0f * static_cast<float>(k - 1)) *
                std::sin(kTwoPi * frequency * static_cast<float>(k) * t) / static_cast<float>(k);
    const float envelope =
        std::min(1.0f, t / 0.004f) * (0.55f + 0.45f * std::exp(-t / 0.3f)) * FadeOut(t - Seconds(length), release);
    out.AddWrapped(start + i, envelope * sample);
  }
}

void AddKick(Signal& out, long long start, float gain) {
  float phase = 0.0f;
  Noise click(static_cast<std::uint32_t>(start) + 1);
  for (long long i = 0; i < static_cast<long long>(0.4f * kMusicRate); ++i) {
    const float t = Seconds(i);
    phase += kTwoPi * (45.0f + 95.0f * std::exp(-t / 0.03f)) / kMusicRate;
    out.AddWrapped(start + i, gain * (std::exp(-t / 0.13f) * std::sin(phase) + 0.3f * std::exp(-t / 0.002f) * click()));
  }
}

/// Filtered noise hits: snare, hats, shaker, rim and crash differ in band, length and body.
struct Hit {
  Mode mode;
  float cutoff, resonance, decay, attack, tone, toneDecay;
};
constexpr Hit kSnare{Mode::BandPass, 2000.0f, 0.8f, 0.07f, 0.0f, 190.0f, 0.05f};
constexpr Hit kClosedHat{Mode::HighPass, 7000.0f, 0.7f, 0.03f, 0.0f, 0.0f, 0.0f};
constexpr Hit kOpenHat{Mode::HighPass, 6500.0f, 0.7f, 0.18f, 0.0f, 0.0f, 0.0f};
constexpr Hit kShaker{Mode::BandPass, 5500.0f, 1.2f, 0.04f, 0.008f, 0.0f, 0.0f};
constexpr Hit kRim{Mode::BandPass, 1700.0f, 2.0f, 0.015f, 0.0f, 1600.0f, 0.012f};
constexpr Hit kCrash{Mode::HighPass, 4000.0f, 0.6f, 0.6f, 0.0f, 0.0f, 0.0f};

void AddHit(Signal& out, const Hit& hit, long long start, float gain) {
  Noise noise(static_cast<std::uint32_t>(start) * 2654435761u + 7);
  StateVariableFilter band(hit.mode, hit.cutoff, hit.resonance, kMusicRate);
  const auto length = static_cast<long long>(hit.decay * 7.0f * kMusicRate);
  for (long long i = 0; i < length; ++i) {
    const float t = Seconds(i);
    const float onset = hit.attack > 0.0f ? std::min(1.0f, t / hit.attack) : 1.0f;
    float sample = onset * std::exp(-t / hit.decay) * band(noise());
    if (hit.tone > 0.0f) sample += 0.5f * std::exp(-t / hit.toneDecay) * std::sin(kTwoPi * hit.tone * t);
    out.AddWrapped(start + i, gain * sample);
  }
}

/// A sixteenth-note step of `bar`.
long long Step(int bar, int sixteenth) { return SampleAtBeat(bar * kBeatsPerBar + sixteenth * 0.25); }

Signal Pads() {
  Signal out(kMusicRate, kLength);
  for (int bar = 0; bar < kBars; ++bar) {
    const long long start = SampleAtBeat(bar * kBeatsPerBar);
    for (const int tone : ChordTones(kChords[static_cast<std::size_t>(bar)]))
      AddPad(out, start, kSamplesPerBeat * 4, Frequency(tone));
    // The root an octave above the bass, quietly, for warmth.
    AddPad(out, start, kSamplesPerBeat * 4, Frequency(NoteNumber(kChords[static_cast<std::size_t>(bar)].root) + 12));
  }
  StateVariableFilter soften(Mode::LowPass, 1800.0f, 0.6f, kMusicRate);
  out.ProcessLooped(soften);
  return out;
}

Signal Melody() {
  Signal dry(kMusicRate, kLength);
  for (const Note& note : ParseTune(kMelody))
    AddLead(dry, SampleAtBeat(note.beat), SampleAtBeat(note.length), Frequency(note.number));
  // A dotted-eighth echo, fed back around the loop until it has settled.
  const auto delay = static_cast<std::size_t>(SampleAtBeat(0.75));
  Signal echo(kMusicRate, kLength);
  for (int pass = 0; pass < 6; ++pass)
    for (std::size_t i = 0; i < kLength; ++i) echo[i] = dry[i] + 0.35f * echo[(i + kLength - delay) % kLength];
  Signal out = dry;
  out.Mix(echo, 0.3f);
  return out;
}

Signal Groove() {
  Signal out(kMusicRate, kLength);
  for (int bar = 0; bar < kBars; ++bar) {
    for (int s = 0; s < 16; s += 2) AddHit(out, kShaker, Step(bar, s), s % 4 == 2 ? 0.9f : 0.5f);
    AddKick(out, Step(bar, 0), 0.6f);
    AddKick(out, Step(bar, 8), 0.45f);
    AddHit(out, kRim, Step(bar, 4), 0.5f);
    AddHit(out, kRim, Step(bar, 12), 0.5f);
    const float root = Frequency(NoteNumber(kChords[static_cast<std::size_t>(bar)].root) + 12);
    AddBass(out, Step(bar, 0), SampleAtBeat(1.75), root);
    AddBass(out, Step(bar, 8), SampleAtBeat(1.75), root);
  }
  return out;
}

Signal Drums() {
  Signal out(kMusicRate, kLength);
  for (int bar = 0; bar < kBars; ++bar) {
    const bool fill = bar % 8 == 7;
    if (bar % 8 == 0) AddHit(out, kCrash, Step(bar, 0), 0.6f);
    for (const int s : {0, 6, 8}) AddKick(out, Step(bar, s), 1.0f);
    if (bar % 2 == 1 && !fill) AddKick(out, Step(bar, 10), 0.8f);
    AddHit(out, kSnare, Step(bar, 4), 1.0f);
    AddHit(out, kSnare, Step(bar, 12), 1.0f);
    if (fill)
      for (int s = 13; s < 16; ++s) AddHit(out, kSnare, Step(bar, s), 0.5f + 0.15f * static_cast<float>(s - 13));
    for (int s = 0; s < 16; s += 2) {
      if (s == 14 && bar % 2 == 1)
        AddHit(out, kOpenHat, Step(bar, s), 0.6f);
      else
        AddHit(out, kClosedHat, Step(bar, s), s % 4 == 2 ? 0.8f : 0.45f);
    }
  }
  return out;
}

Signal DrivingBass() {
  Signal out(kMusicRate, kLength);
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = NoteNumber(kChords[static_cast<std::size_t>(bar)].root) + 12;
    for (int s = 0; s < 16; s += 2) {
      // Eighths on the root, jumping the octave on the off-beats before beats 3 and 1.
      const int note = s == 6 || s == 14 ? root + 12 : root;
      AddBass(out, Step(bar, s), SampleAtBeat(0.45), Frequency(note));
    }
  }
  return out;
}

/// Scales a layer to a loudness (RMS, dB full scale), so the balance does not hang on how each
/// instrument happens to be drawn.
Signal AtLevel(Signal layer, float decibels) {
  layer.Scale(FromDecibels(decibels) / layer.Rms());
  return layer;
}

}  // namespace

Music ComposeMusic() {
  const Signal pads = AtLevel(Pads(), -25.0f);
  const Signal melody = AtLevel(Melody(), -22.0f);
  const Signal groove = AtLevel(Groove(), -26.0f);
  const Signal drums = AtLevel(Drums(), -20.0f);
  const Signal bass = AtLevel(DrivingBass(), -22.0f);

  Music music{Signal(kMusicRate, kLength), Signal(kMusicRate, kLength), Signal(kMusicRate, kLength)};
  for (Signal* variant : {&music.menu, &music.calm, &music.action}) {
    variant->Mix(pads, 1.0f);
    variant->Mix(melody, 1.0f);
  }
  music.calm.Mix(groove, 1.0f);
  music.action.Mix(drums, 1.0f);
  music.action.Mix(bass, 1.0f);
  // The loudest arrangement sets one gain for all three.
  const float master = FromDecibels(-1.0f) / music.action.Peak();
  for (Signal* variant : {&music.menu, &music.calm, &music.action}) variant->Scale(master);
  return music;
}

}  // namespace cr::sound
