#pragma once

namespace cr {

class TypeRegistry;

/// Registers Animation, Animator and the records and enums of the Animator's graph.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace cr
