#pragma once
#include <vector>

#include "tools/sound_generator/score.h"

namespace cr::sound {

/// The game's one piece of music, as written: 48 bars of 4/4 at 120 beats a minute in C major, in
/// six eight-bar sections A A' B B' C A''. A states the theme, B lifts it into a chorus, C turns to
/// A minor and hands the tune to a bell, and the last bar's dominant falls back into the first.
namespace piece {

inline constexpr int kBeatsPerBar = 4;
inline constexpr int kBars = 48;
inline constexpr int kTempo = 120;
/// First bar of each section.
inline constexpr int kSectionB = 16;
inline constexpr int kSectionC = 32;
inline constexpr int kSectionA3 = 40;

std::vector<Chord> Chords();
/// The lead's tune; it rests through section C.
std::vector<Note> Melody();
/// The bell's tune in section C.
std::vector<Note> BellTune();

}  // namespace piece
}  // namespace cr::sound
