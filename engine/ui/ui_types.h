#pragma once

namespace cr {

class TypeRegistry;

/// Registers the user-interface components for scene files.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace cr
