#pragma once

namespace cr {

/// True when a and b are equal within float noise: |b − a| < max(1e-6 · max(|a|, |b|), 8 · denorm_min).
/// The relative term covers ordinary magnitudes; the absolute floor (8 × the smallest denormal,
/// about 1.1e-44) only lets values that are practically zero match each other. Infinities and NaN
/// never match, not even themselves.
bool Approximately(float a, float b);

}  // namespace cr
