#pragma once

namespace game {

class PrefabData;

/// Registers the battle's templates: every effect drawn under assets/art/fx by its own name (pictures in
/// the 3D view, or over a card for the cards a battle consumes or removes), the defeat effects and (when
/// the panels have not yet) the card views under the names the catalogue gives. Names already
/// registered keep their template.
void RegisterBattleTemplates(const PrefabData& prefabs);

}  // namespace game
