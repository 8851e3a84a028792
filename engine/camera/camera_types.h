#pragma once

namespace cr {

class TypeRegistry;

/// Registers the camera rig's components for scene files.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace cr
