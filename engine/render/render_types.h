#pragma once

namespace cr {

class TypeRegistry;

/// Registers the rendering components (Camera, SpriteRenderer) and their fields for scene files.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace cr
