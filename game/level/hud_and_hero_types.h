#pragma once

namespace cr {

class TypeRegistry;

/// Registers the HUD, its tutorial companions (TipsManager, TouchRemoteTutorialController) and the
/// HeroController with their editor fields and by-name methods.
void RegisterHudAndHeroTypes(TypeRegistry& registry);

}  // namespace cr
