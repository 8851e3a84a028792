#pragma once
#include <filesystem>

namespace cr {

/// Draws the whole loaded level at a small scale into one PNG: every object as the level camera
/// would draw it, with rings on the spawn (green), the cookies (gold), the mechanisms (magenta) and
/// the end station or rocket (red), for reviewing a layout at a glance; the parallax backdrop is
/// left out. False (and logged) when
/// the picture cannot be made or written.
bool SaveLevelPanorama(const std::filesystem::path& file);

}  // namespace cr
