#include "tools/sound_generator/piece.h"

#include <string_view>

namespace cr::sound::piece {
namespace {

constexpr std::string_view kChords =
    // A
    "C | Am7 | Fmaj7 | G | C | Em7 | Fmaj7 | Gsus4 G | "
    // A'
    "C | Am7 | Fmaj7 | G | Am | Em | F G | C | "
    // B
    "F | G | Em7 | Am | F | G | C | C7 | "
    // B'
    "F | G | Em7 | Am | Dm7 | G | Esus4 E | Am | "
    // C
    "Am | F | C | G | Am | F | Dm7 | Gsus4 G | "
    // A''
    "C | Am7 | Fmaj7 | G | C | Em7 | F G | G7";

constexpr std::string_view kMelody =
    // A: the theme, a question ending on the dominant.
    "E5:1 G5:1 E5:.5 D5:.5 C5:1 | C5:.5 D5:.5 E5:1 A4:2 | A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1 | D5:1.5 B4:.5 G4:2 | "
    "E5:1 G5:1 E5:.5 D5:.5 C5:1 | B4:.5 D5:.5 G5:1 E5:2 | F5:.5 E5:.5 F5:1 A5:1 G5:.5 F5:.5 | D5:2 r:1.5 G4:.5 | "
    // A': the same opening, answered up high and brought home.
    "E5:1 G5:1 E5:.5 D5:.5 C5:1 | C5:.5 D5:.5 E5:1 A5:1.5 G5:.5 | A5:1 F5:1 C5:1 F5:.5 E5:.5 | D5:3 r:1 | "
    "C5:1 E5:1 A5:1 G5:.5 E5:.5 | G5:1.5 E5:.5 B4:2 | A4:.5 C5:.5 F5:1 G4:.5 B4:.5 D5:1 | C5:3 r:1 | "
    // B: the chorus, long notes over the subdominant.
    "A5:2 C6:1 A5:1 | B5:1.5 A5:.5 G5:2 | G5:1 E5:1 G5:1 B5:1 | A5:3 E5:1 | "
    "F5:1 A5:1 C6:1.5 A5:.5 | B5:1 D6:1 B5:1 G5:1 | C6:1.5 G5:.5 E5:2 | r:1 E5:.5 G5:.5 Bb5:1 G5:1 | "
    // B': the chorus again, turning to A minor.
    "A5:2 C6:1 A5:1 | B5:1.5 A5:.5 G5:2 | G5:1 E5:1 G5:1 B5:1 | C6:3 B5:.5 A5:.5 | "
    "A5:1 F5:1 D5:1 F5:1 | G5:1 B5:1 D6:1.5 B5:.5 | A5:2 G#5:2 | A5:3 r:1 | "
    // C: the bell's turn.
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | "
    // A'': the theme once more, its end climbing back to the start.
    "E5:1 G5:1 E5:.5 D5:.5 C5:1 | C5:.5 D5:.5 E5:1 A4:2 | A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1 | D5:1.5 B4:.5 G4:2 | "
    "E5:1 G5:1 C6:1 B5:.5 A5:.5 | G5:1.5 E5:.5 B4:1 D5:1 | C5:1 A4:1 B4:1 D5:1 | G5:1 F5:1 D5:1 B4:1";

constexpr std::string_view kBellTune =
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | "
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | "
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | "
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | "
    "E5:2 C5:1 A4:1 | C5:1.5 A4:.5 F4:2 | G4:1 C5:1 E5:1 G5:1 | D5:4 | "
    "E5:1 A5:1 G5:1 E5:1 | F5:1.5 E5:.5 C5:2 | D5:1 F5:1 A5:1 C6:1 | C6:2 B5:1 G5:1 | "
    "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4";

}  // namespace

std::vector<Chord> Chords() { return ParseChords(kChords, kBeatsPerBar); }
std::vector<Note> Melody() { return ParseTune(kMelody, kBeatsPerBar); }
std::vector<Note> BellTune() { return ParseTune(kBellTune, kBeatsPerBar); }

}  // namespace cr::sound::piece
