#pragma once

namespace cr {

class TypeRegistry;

/// Registers every physics component with its fields, and the physics enums and structs.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace cr
