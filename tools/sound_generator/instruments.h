#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The music's pitched voices. Each adds one note to a looped layer: `start` and `length` in samples,
/// tails past the loop's end wrap round to its start.

/// Soft sawtooth pad that swells in and fades out; `detune` is a fraction (±0.005 for a chorus).
void AddPad(Signal& out, long long start, long long length, float frequency, float detune);
/// The melody's voice: a square and saw blend with a filter that opens on each note, and vibrato
/// that comes in on held notes.
void AddLead(Signal& out, long long start, long long length, float frequency);
/// A struck bell: inharmonic partials dying away, the high ones first.
void AddBell(Signal& out, long long start, float frequency, float decay);
/// Synth bass: a sawtooth whose filter closes after the pluck, over a sine that firms up its fundamental.
void AddBass(Signal& out, long long start, long long length, float frequency);

}  // namespace cr::sound
