#pragma once
#include <string_view>
#include <vector>

namespace cr::sound {

/// A note of a written part: start and length in beats from the piece's start, MIDI number.
struct Note {
  double beat, length;
  int number;
};

/// A chord held from `beat` for `length` beats: its root's pitch class and every pitch class in it.
struct Chord {
  double beat, length;
  int root;
  std::vector<int> pitchClasses;
};

/// MIDI number of a note name such as "C4", "F#3" or "Bb2"; throws std::invalid_argument.
int NoteNumber(std::string_view name);
/// Equal temperament, A4 = 440 Hz.
float Frequency(int note);

/// Notes written bar by bar, "E5:1 G5:.5 r:2.5 | ..." (name:beats, r a rest, | a bar line); every
/// bar must hold exactly `beatsPerBar`, so a slip in the writing shows up as an error.
std::vector<Note> ParseTune(std::string_view text, int beatsPerBar);

/// Chords written "C | Am7 | F G | ..." (several in a bar share it evenly). Qualities: major, m, 7,
/// m7, maj7, sus4, sus2, add9.
std::vector<Chord> ParseChords(std::string_view text, int beatsPerBar);

/// The chord's tones, each placed in the octave closest to `centre` (a MIDI number) and sorted:
/// neighbouring chords share their common tones, which keeps the voices moving by small steps.
std::vector<int> Voicing(const Chord& chord, int centre);

}  // namespace cr::sound
