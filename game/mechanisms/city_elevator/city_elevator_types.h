#pragma once

namespace cr {

class TypeRegistry;

/// Registers the city elevator's controller with its editor fields.
void RegisterCityElevatorTypes(TypeRegistry& registry);

}  // namespace cr
