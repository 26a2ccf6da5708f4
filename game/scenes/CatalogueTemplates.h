#pragma once
#include <string>

namespace game {

class PrefabData;

/// Registers every template the catalogue can name: the panels of the interface layer (their layout
/// files read from `assetsDir/ui`) and the battle's effects and card views. The game does this before its
/// first scene; the content check does it to learn which names exist.
void RegisterCatalogueTemplates(const PrefabData& prefabs, const std::string& assetsDir);

}  // namespace game
