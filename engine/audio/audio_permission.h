#pragma once
// Whether the platform lets sound start yet. Included by engine/audio only.

namespace cr::audio_permission {

/// False while the platform holds sound back: a browser starts a page's audio only after the
/// user's first gesture (a key, a click, a touch). Until then AudioDevice opens no output.
bool Granted();

}  // namespace cr::audio_permission
