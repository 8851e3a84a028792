#pragma once
#include "engine/services/preferences.h"

namespace cr {

// How the game's saves meet what another game on the same data folder stored meanwhile (each is a
// Preferences::Merge): progress is only ever gained.

/// The larger integer: a level's entry (−1 locked, else its best cookie count) never falls.
Preferences::Value KeepLarger(const Preferences::Value& stored, const Preferences::Value& mine);
/// A flag (1 set, anything else clear) once set stays set; written as 1 or 0.
Preferences::Value KeepFlag(const Preferences::Value& stored, const Preferences::Value& mine);
/// The stored value stays: one written only while the key is absent (the identifier, first-run marks).
Preferences::Value KeepStored(const Preferences::Value& stored, const Preferences::Value& mine);
/// The smaller time: a level's best time (fixed steps; 0 or less, or text, is no time) never rises.
Preferences::Value KeepShorterTime(const Preferences::Value& stored, const Preferences::Value& mine);
/// One more than is stored, stopping at the largest int: a count of launches.
Preferences::Value CountOneMore(const Preferences::Value& stored, const Preferences::Value& mine);

}  // namespace cr
