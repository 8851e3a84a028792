/*
 * Turns written tunes and chord charts into timed notes and chords. Both parsers split their text
 * with Bars and count bars to place each entry in beats from the piece's start, and both get
 * pitches from NoteNumber. Chords hold only pitch classes until Voicing picks octaves for them.
 * Malformed input throws instead of being skipped.
 */
#include "tools/sound_generator/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace cr::sound {
namespace {

/// Splits "a b | c" into bars of words.
std::vector<std::vector<std::string>> Bars(std::string_view text) {
  // Text without a bar line is one bar. Bar lines need spaces around them, and a trailing one
  // opens an empty bar, which both parsers reject.
  std::vector<std::vector<std::string>> bars(1);
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    if (word == "|")
      bars.emplace_back();
    else
      bars.back().push_back(word);
  }
  return bars;
}

// Semitones above the root; no quality means a major triad. The ninth is written as 2, not 14,
// since ParseChords reduces everything modulo 12.
std::vector<int> Intervals(std::string_view quality) {
  if (quality.empty()) return {0, 4, 7};
  if (quality == "m") return {0, 3, 7};
  if (quality == "7") return {0, 4, 7, 10};
  if (quality == "m7") return {0, 3, 7, 10};
  if (quality == "maj7") return {0, 4, 7, 11};
  if (quality == "sus4") return {0, 5, 7};
  if (quality == "sus2") return {0, 2, 7};
  if (quality == "add9") return {0, 2, 4, 7};
  throw std::invalid_argument("unknown chord quality " + std::string(quality));
}

}  // namespace

int NoteNumber(std::string_view name) {
  static constexpr std::array<int, 7> kSteps = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + std::string(name));
  int number = kSteps[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t at = 1;
  if (name[at] == '#') ++number, ++at;
  if (name[at] == 'b') --number, ++at;
  // MIDI puts C-1 at 0, hence the added octave: "A4" gives 9 + 5 * 12 = 69, "Bb2" gives 10 + 3 *
  // 12 = 46.
  return number + (std::stoi(std::string(name.substr(at))) + 1) * 12;
}

float Frequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

std::vector<Note> ParseTune(std::string_view text, int beatsPerBar) {
  std::vector<Note> notes;
  double bar = 0;
  for (const std::vector<std::string>& words : Bars(text)) {
    double beat = 0;
    for (const std::string& word : words) {
      const std::size_t colon = word.find(':');
      if (colon == std::string::npos) throw std::invalid_argument("note without a length: " + word);
      const double length = std::stod(word.substr(colon + 1));
      // A rest adds no note but still moves the beat on.
      if (word.substr(0, colon) != "r")
        notes.push_back({bar * beatsPerBar + beat, length, NoteNumber(word.substr(0, colon))});
      beat += length;
    }
    // The comparison is exact, so lengths must add up without rounding, as halves and quarters do:
    // 1 + .5 + 2.5 = 4.
    if (beat != beatsPerBar) throw std::logic_error("bar " + std::to_string(bar + 1) + " does not hold its beats");
    ++bar;
  }
  return notes;
}

std::vector<Chord> ParseChords(std::string_view text, int beatsPerBar) {
  std::vector<Chord> chords;
  double bar = 0;
  for (const std::vector<std::string>& symbols : Bars(text)) {
    if (symbols.empty()) throw std::logic_error("empty bar in the chords");
    // With four beats, "F G" gives each chord two; in the third bar they start at beats 8 and 10.
    const double length = static_cast<double>(beatsPerBar) / static_cast<double>(symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      const std::string& symbol = symbols[i];
      const std::size_t rootLength = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
      // NoteNumber insists on an octave, so 0 is appended and then removed by the modulo: "A0" is
      // 21, which leaves 9.
      const int root = NoteNumber(symbol.substr(0, rootLength) + "0") % 12;
      Chord chord{bar * beatsPerBar + static_cast<double>(i) * length, length, root, {}};
      for (const int interval : Intervals(std::string_view(symbol).substr(rootLength)))
        chord.pitchClasses.push_back((root + interval) % 12);
      chords.push_back(std::move(chord));
    }
    ++bar;
  }
  return chords;
}

// C++ remainders can be negative, so 18 is added before the second modulo. C major around 60 gives
// offsets 0, 4 and -5, sorted to 55, 60, 64; a tone exactly six semitones away goes below.
std::vector<int> Voicing(const Chord& chord, int centre) {
  std::vector<int> tones;
  for (const int pitchClass : chord.pitchClasses) {
    // The octave of this pitch class nearest the centre: from -6 to +5 semitones around it.
    const int offset = ((pitchClass - centre) % 12 + 18) % 12 - 6;
    tones.push_back(centre + offset);
  }
  std::sort(tones.begin(), tones.end());
  return tones;
}

}  // namespace cr::sound
