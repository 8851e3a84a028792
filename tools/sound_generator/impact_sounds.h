#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// One-shots of things hitting things, at full strength: the game scales their volume by how
/// hard the hit was.

/// Tyres and springs taking a landing: a soft low thud.
Signal Landing();
/// The body striking something: a boom, a burst and a metal clank.
Signal Impact();
/// A meteor falling: a rushing whoosh that sinks in pitch, with crackles.
Signal MeteorDive();
/// A meteor striking the ground: a deep boom and debris.
Signal MeteorHit();
/// A ledge giving way: a rumble under tumbling stones.
Signal Collapse();

}  // namespace cr::sound
