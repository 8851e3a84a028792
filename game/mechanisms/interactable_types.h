#pragma once

namespace cr {

class TypeRegistry;

/// The level mechanisms' components and records: controls, zones, platforms, lifts, bridges,
/// collapsibles and scenery.
void RegisterInteractableTypes(TypeRegistry& registry);

}  // namespace cr
