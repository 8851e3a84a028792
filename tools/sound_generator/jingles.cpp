/*
 * Writes two short tunes as lists of notes timed in seconds, which the helpers turn into
 * frequencies and add to one signal. A bass note then joins at the start of the last lead note.
 * The tail is faded before the peak is set, so the level is measured on the finished sound.
 */
#include "tools/sound_generator/jingles.h"

#include "tools/sound_generator/effect_tools.h"
#include "tools/sound_generator/instruments.h"
#include "tools/sound_generator/score.h"
#include "tools/sound_generator/sound_effects.h"

namespace cr::sound {
namespace {

struct Hit {
  double start, length;
  const char* note;
};

void AddLeadNotes(Signal& out, std::initializer_list<Hit> hits) {
  for (const Hit& hit : hits)
    AddLead(out, out.IndexAt(hit.start), out.IndexAt(hit.length), Frequency(NoteNumber(hit.note)));
}

// Unlike a lead note, a bell takes its length in seconds, not in samples.
void AddBells(Signal& out, std::initializer_list<Hit> hits) {
  for (const Hit& hit : hits)
    AddBell(out, out.IndexAt(hit.start), Frequency(NoteNumber(hit.note)), static_cast<float>(hit.length));
}

}  // namespace

Signal WinJingle() {
  Signal out = OneShot(3.0, kEffectRate);
  // Each note stops just before the next: 0.0 + 0.12 ends at 0.12 s, 0.01 s ahead of C5.
  AddLeadNotes(out, {{0.0, 0.12, "G4"},
                     {0.13, 0.12, "C5"},
                     {0.26, 0.12, "E5"},
                     {0.39, 0.25, "G5"},
                     {0.66, 0.12, "E5"},
                     {0.79, 1.1, "C6"}});
  AddBells(out, {{0.79, 0.6, "C5"}, {0.79, 0.6, "E5"}, {0.79, 0.6, "G5"}, {0.92, 0.4, "C6"}, {1.05, 0.3, "E6"}});
  AddBass(out, out.IndexAt(0.79), out.IndexAt(1.0), Frequency(NoteNumber("C3")));
  FadeTail(out, 0.4f);
  out.NormalisePeak(-3.0f);
  return out;
}

Signal LossJingle() {
  Signal out = OneShot(3.0, kEffectRate);
  AddLeadNotes(out, {{0.0, 0.35, "G4"}, {0.4, 0.35, "F#4"}, {0.8, 0.35, "F4"}, {1.2, 1.0, "E4"}});
  AddBells(out, {{1.2, 0.6, "C4"}, {1.2, 0.6, "G3"}});
  AddBass(out, out.IndexAt(1.2), out.IndexAt(0.9), Frequency(NoteNumber("C2")));
  FadeTail(out, 0.5f);
  out.NormalisePeak(-5.0f);
  return out;
}

}  // namespace cr::sound
