#pragma once

namespace cr {

class TypeRegistry;

/// Registers the vehicle, its wheel probes and the end-of-level triggers with their editor fields
/// and by-name methods, and the stuckState names.
void RegisterVehicleTypes(TypeRegistry& registry);

/// The layer matrix the vehicle needs; call once at start-up. The seated hero's collider belongs to
/// the vehicle body, so it never meets the body or the wheels; the ragdoll that replaces it starts
/// inside it, so "Hero" ignores "Hero".
void SetupVehicleLayers();

}  // namespace cr
