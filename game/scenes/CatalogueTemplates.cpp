/*
 * Passes the prefab table to the panel and battle registrations, then registers the cloud prefab,
 * which needs no table.
 */
#include "game/scenes/CatalogueTemplates.h"

#include "game/battle/BattleTemplates.h"
#include "game/cloud/CloudPrefabs.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void RegisterCatalogueTemplates(const PrefabData& prefabs, const std::string& assetsDir) {
    RegisterUiPrefabs(prefabs, assetsDir);
    RegisterBattleTemplates(prefabs);
    RegisterCloudPrefab();
}

}  // namespace game
