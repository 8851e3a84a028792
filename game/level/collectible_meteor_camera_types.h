#pragma once

namespace cr {

class TypeRegistry;

/// Registers the cookies, attention zones, camera-target zones, the cinematics handler and the meteors.
void RegisterCollectibleMeteorCameraTypes(TypeRegistry& registry);

}  // namespace cr
