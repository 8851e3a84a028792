#include "tools/sound_generator/music.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "tools/sound_generator/drums.h"
#include "tools/sound_generator/instruments.h"
#include "tools/sound_generator/piece.h"
#include "tools/sound_generator/state_variable_filter.h"

namespace cr::sound {
namespace {

using Mode = StateVariableFilter::Mode;
using piece::kBeatsPerBar;

constexpr int kSamplesPerBeat = kMusicRate * 60 / piece::kTempo;
static_assert(kMusicRate * 60 % piece::kTempo == 0, "a beat is a whole number of samples");
constexpr std::size_t kLength = static_cast<std::size_t>(piece::kBars) * kBeatsPerBar * kSamplesPerBeat;
// The loop starts about a thirty-second note before the first downbeat: at the seam only held and
// decaying sounds pass, never an onset. The exact cut is the calmest join within a sixty-fourth
// note either side.
constexpr long long kLead = kSamplesPerBeat / 8;
constexpr std::size_t kJoinSearch = kSamplesPerBeat / 16;

long long SampleAtBeat(double beat) { return std::llround(beat * kSamplesPerBeat) + kLead; }
long long Beats(double beats) { return std::llround(beats * kSamplesPerBeat); }
/// A sixteenth-note step of `bar`.
long long Step(int bar, int sixteenth) { return SampleAtBeat(bar * kBeatsPerBar + sixteenth * 0.25); }

Signal Layer() { return Signal(kMusicRate, kLength); }

const std::vector<Chord>& Chords() {
  static const std::vector<Chord> chords = piece::Chords();
  return chords;
}

/// The chord sounding at `beat`.
const Chord& ChordAt(double beat) {
  for (const Chord& chord : Chords())
    if (beat < chord.beat + chord.length) return chord;
  return Chords().back();
}

int BassNote(const Chord& chord) { return 36 + chord.root; }  // C2 to B2
int Section(int bar) { return bar / 8; }
bool InSectionC(int bar) { return bar >= piece::kSectionC && bar < piece::kSectionA3; }

/// Pads on both sides, the voices detuned against each other into a wide chorus.
Signal Pad(float detune) {
  Signal out = Layer();
  for (const Chord& chord : Chords())
    for (const int tone : Voicing(chord, 64))
      AddPad(out, SampleAtBeat(chord.beat), Beats(chord.length), Frequency(tone), detune);
  StateVariableFilter soften(Mode::LowPass, 1500.0f, 0.6f, kMusicRate);
  out.ProcessLooped(soften);
  return out;
}

Signal Lead() {
  Signal out = Layer();
  for (const Note& note : piece::Melody())
    AddLead(out, SampleAtBeat(note.beat), Beats(note.length), Frequency(note.number));
  return out;
}

Signal Bells() {
  Signal out = Layer();
  for (const Note& note : piece::BellTune()) {
    AddBell(out, SampleAtBeat(note.beat), Frequency(note.number), 0.35f + 0.15f * static_cast<float>(note.length));
    AddBell(out, SampleAtBeat(note.beat), Frequency(note.number - 12), 0.5f);
  }
  return out;
}

/// A feedback echo of `dry` `delayBeats` late, wrapped round the loop until it has settled.
Signal Echo(const Signal& dry, double delayBeats, float feedback) {
  const auto delay = static_cast<std::size_t>(Beats(delayBeats));
  Signal echo = Layer();
  for (int pass = 0; pass < 6; ++pass)
    for (std::size_t i = 0; i < kLength; ++i) {
      const std::size_t from = (i + kLength - delay) % kLength;
      echo[i] = dry[from] + feedback * echo[from];
    }
  StateVariableFilter darken(Mode::LowPass, 2500.0f, 0.6f, kMusicRate);
  echo.ProcessLooped(darken);
  return echo;
}

/// Eighth-note bells climbing and falling through the chord; an octave up in the chorus, quarter
/// notes in section C where the bell has the tune. `even` picks every other note for one side.
Signal Arpeggio(bool even) {
  constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
  Signal out = Layer();
  for (int bar = 0; bar < piece::kBars; ++bar) {
    const int octave = Section(bar) == 2 || Section(bar) == 3 ? 12 : 0;
    for (int eighth = 0; eighth < 8; ++eighth) {
      if (eighth % 2 != (even ? 0 : 1) || (InSectionC(bar) && eighth % 2 == 1)) continue;
      const double beat = bar * kBeatsPerBar + eighth * 0.5;
      std::vector<int> tones = Voicing(ChordAt(beat), 72);
      tones.push_back(tones.front() + 12);
      const int tone = tones[static_cast<std::size_t>(kPattern[eighth]) % tones.size()] + octave;
      AddBell(out, SampleAtBeat(beat), Frequency(tone), 0.22f);
    }
  }
  return out;
}

/// Sixteenth-note plucks for the action arrangement, rising through the chord.
Signal Sequence() {
  constexpr int kPattern[] = {0, 1, 2, 3, 1, 2, 3, 4};
  Signal out = Layer();
  for (int bar = 0; bar < piece::kBars; ++bar) {
    if (InSectionC(bar) && bar % 2 == 0) continue;  // the breakdown thins it out
    for (int s = 0; s < 16; ++s) {
      const double beat = bar * kBeatsPerBar + s * 0.25;
      std::vector<int> tones = Voicing(ChordAt(beat), 67);
      tones.push_back(tones.front() + 12);
      tones.push_back(tones[1] + 12);
      AddBass(out, SampleAtBeat(beat), Beats(0.2), Frequency(tones[static_cast<std::size_t>(kPattern[s % 8])]));
    }
  }
  StateVariableFilter thin(Mode::HighPass, 300.0f, 0.7f, kMusicRate);
  out.ProcessLooped(thin);
  return out;
}

/// Menu: one long note a chord.
Signal SlowBass() {
  Signal out = Layer();
  for (const Chord& chord : Chords())
    AddBass(out, SampleAtBeat(chord.beat), Beats(chord.length) - Beats(0.1), Frequency(BassNote(chord)));
  return out;
}

/// Calm: root, fifth and octave on a relaxed rhythm.
Signal WalkingBass() {
  struct Hit {
    double beat, length;
    int interval;
  };
  constexpr Hit kRhythm[] = {{0, 1.4, 0}, {1.5, 0.45, 7}, {2, 1.4, 0}, {3.5, 0.45, 12}};
  Signal out = Layer();
  for (int bar = 0; bar < piece::kBars; ++bar)
    for (const Hit& hit : kRhythm) {
      const double beat = bar * kBeatsPerBar + hit.beat;
      AddBass(out, SampleAtBeat(beat), Beats(hit.length), Frequency(BassNote(ChordAt(beat)) + hit.interval));
    }
  return out;
}

/// Action: eighths on the root, jumping the octave on the off-beats before beats 3 and 1.
Signal DrivingBass() {
  Signal out = Layer();
  for (int bar = 0; bar < piece::kBars; ++bar)
    for (int s = 0; s < 16; s += 2) {
      const double beat = bar * kBeatsPerBar + s * 0.25;
      const int root = BassNote(ChordAt(beat));
      AddBass(out, SampleAtBeat(beat), Beats(0.42), Frequency(s == 6 || s == 14 ? root + 12 : root));
    }
  return out;
}

/// A drum part: the pieces in the middle (kick, snare, rim) and those panned to a side (hats, shaker).
struct DrumPart {
  Signal centre = Layer();
  Signal side = Layer();
};

/// Calm: kick and rim, and a shaker.
DrumPart LightGroove() {
  DrumPart groove;
  for (int bar = 0; bar < piece::kBars; ++bar) {
    for (int s = 0; s < 16; s += 2) AddHit(groove.side, kShaker, Step(bar, s), s % 4 == 2 ? 0.9f : 0.5f);
    AddKick(groove.centre, Step(bar, 0), 0.7f);
    if (InSectionC(bar)) continue;
    AddKick(groove.centre, Step(bar, 10), 0.5f);
    AddHit(groove.centre, kRim, Step(bar, 4), 0.5f);
    AddHit(groove.centre, kRim, Step(bar, 12), 0.5f);
    if (bar % 4 == 3) AddHit(groove.centre, kRim, Step(bar, 15), 0.3f);
  }
  return groove;
}

/// Action: kick, snare, hats and crashes.
DrumPart FullDrums() {
  DrumPart kit;
  for (int bar = 0; bar < piece::kBars; ++bar) {
    const bool fill = bar % 8 == 7;
    if (bar % 8 == 0) AddHit(kit.side, kCrash, Step(bar, 0), 0.7f);
    if (InSectionC(bar)) {
      // Half time: the breakdown breathes before the last section, then a roll builds into it.
      AddKick(kit.centre, Step(bar, 0), 1.0f);
      if (bar % 2 == 1) AddKick(kit.centre, Step(bar, 10), 0.7f);
      AddHit(kit.centre, kSnare, Step(bar, 8), 0.9f);
      for (int s = 0; s < 16; s += 4) AddHit(kit.side, kClosedHat, Step(bar, s + 2), 0.6f);
      if (fill)
        for (int s = 8; s < 16; ++s) AddHit(kit.centre, kSnare, Step(bar, s), 0.3f + 0.08f * static_cast<float>(s - 8));
      continue;
    }
    for (const int s : {0, 4, 8, 12}) AddKick(kit.centre, Step(bar, s), 1.0f);
    if (bar % 2 == 1) AddKick(kit.centre, Step(bar, 14), 0.6f);
    AddHit(kit.centre, kSnare, Step(bar, 4), 1.0f);
    AddHit(kit.centre, kSnare, Step(bar, 12), 1.0f);
    if (fill)
      for (int s = 13; s < 16; ++s) AddHit(kit.centre, kSnare, Step(bar, s), 0.5f + 0.15f * static_cast<float>(s - 13));
    for (int s = 0; s < 16; ++s) {
      if (s == 14 && bar % 2 == 1)
        AddHit(kit.side, kOpenHat, Step(bar, s), 0.55f);
      else
        AddHit(kit.side, kClosedHat, Step(bar, s), s % 4 == 2 ? 0.8f : (s % 2 == 0 ? 0.5f : 0.3f));
    }
  }
  return kit;
}

/// Scales a layer to a loudness (RMS, dB full scale), so the balance does not hang on how each
/// instrument happens to be drawn.
Signal AtLevel(Signal layer, float decibels) {
  layer.Scale(FromDecibels(decibels) / layer.Rms());
  return layer;
}

}  // namespace

Music ComposeMusic() {
  const Signal padLeft = AtLevel(Pad(-0.005f), -27.0f);
  const Signal padRight = AtLevel(Pad(0.005f), -27.0f);
  const Signal lead = AtLevel(Lead(), -22.0f);
  const Signal echoLeft = Echo(lead, 0.75, 0.3f);
  const Signal echoRight = Echo(lead, 1.5, 0.25f);
  const Signal bells = AtLevel(Bells(), -30.0f);
  const Signal arpLeft = AtLevel(Arpeggio(true), -32.0f);
  const Signal arpRight = AtLevel(Arpeggio(false), -32.0f);
  const Signal sequence = AtLevel(Sequence(), -29.0f);
  const Signal slowBass = AtLevel(SlowBass(), -25.0f);
  const Signal walkingBass = AtLevel(WalkingBass(), -24.0f);
  const Signal drivingBass = AtLevel(DrivingBass(), -22.0f);
  DrumPart groove = LightGroove();
  groove.centre = AtLevel(std::move(groove.centre), -27.0f);
  groove.side = AtLevel(std::move(groove.side), -33.0f);
  DrumPart kit = FullDrums();
  kit.centre = AtLevel(std::move(kit.centre), -20.0f);
  kit.side = AtLevel(std::move(kit.side), -29.0f);

  Music music{StereoSignal(kMusicRate, kLength), StereoSignal(kMusicRate, kLength), StereoSignal(kMusicRate, kLength)};
  for (StereoSignal* variant : {&music.menu, &music.calm, &music.action}) {
    variant->Mix(padLeft, 1.0f, -0.7f);
    variant->Mix(padRight, 1.0f, 0.7f);
    variant->Mix(lead, 1.0f, 0.0f);
    variant->Mix(echoLeft, 0.25f, -0.8f);
    variant->Mix(echoRight, 0.2f, 0.8f);
    variant->Mix(bells, 1.0f, 0.15f);
  }
  music.menu.Mix(arpLeft, 1.0f, -0.45f);
  music.menu.Mix(arpRight, 1.0f, 0.45f);
  music.menu.Mix(slowBass, 1.0f, 0.0f);

  music.calm.Mix(arpLeft, 0.7f, -0.45f);
  music.calm.Mix(arpRight, 0.7f, 0.45f);
  music.calm.Mix(walkingBass, 1.0f, 0.0f);
  music.calm.Mix(groove.centre, 1.0f, 0.0f);
  music.calm.Mix(groove.side, 1.0f, -0.35f);

  music.action.Mix(sequence, 1.0f, 0.25f);
  music.action.Mix(drivingBass, 1.0f, 0.0f);
  music.action.Mix(kit.centre, 1.0f, 0.0f);
  music.action.Mix(kit.side, 1.0f, 0.3f);
  const std::size_t join = CalmestJoin({&music.menu.left, &music.menu.right, &music.calm.left, &music.calm.right,
                                        &music.action.left, &music.action.right},
                                       kLead - kJoinSearch, kLead + kJoinSearch);
  for (StereoSignal* variant : {&music.menu, &music.calm, &music.action}) {
    variant->left.Rotate(join);
    variant->right.Rotate(join);
  }
  // The loudest arrangement sets one gain for all three.
  const float master = FromDecibels(-1.0f) / music.action.Peak();
  for (StereoSignal* variant : {&music.menu, &music.calm, &music.action}) variant->Scale(master);
  return music;
}

}  // namespace cr::sound
