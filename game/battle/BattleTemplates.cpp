#include "game/battle/BattleTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/BattleWindows.h"
#include "game/ui/ButtonCardController.h"
#include "game/data/PrefabData.h"

namespace game {

namespace {

// Effects over a unit in the 3D view; each plays the frames drawn under its own name.
constexpr const char* WORLD_EFFECTS[] = {"fx_hit",       "fx_heal",          "fx_charge",   "fx_poison",
                                         "fx_guard",     "fx_use",           "fx_attack_up", "fx_guard_up",
                                         "fx_ward",      "fx_revive",        "fx_immune",    "fx_perfect_guard",
                                         "fx_sleep",     "fx_attack_down",   "fx_crack"};
// Effects that play where a card was, on the card's own canvas.
constexpr const char* CARD_EFFECTS[] = {"fx_consume", "fx_vanish"};
constexpr float WORLD_EFFECT_SIZE = 1.4f;

void Add(const std::string& name, PrefabFactory factory) {
    if (name.empty() || PrefabData::IsRegistered(name)) return;
    PrefabData::RegisterTemplate(name, std::move(factory));
}

}  // namespace

void RegisterBattleTemplates(const PrefabData& prefabs) {
    for (const char* id : WORLD_EFFECTS) {
        const std::string name = id;
        Add(name, [name](engine::Transform* parent) { return WorldEffect(name, parent, WORLD_EFFECT_SIZE); });
    }
    for (const char* id : CARD_EFFECTS) {
        const std::string name = id;
        Add(name, [name](engine::Transform* parent) { return CardEffect(name, parent); });
    }
    Add(prefabs.DefeatPrefab, [](engine::Transform* parent) { return WorldEffect("fx_defeat", parent, 1.8f); });
    Add(prefabs.DefeatBossPrefab,
        [](engine::Transform* parent) { return WorldEffect("fx_defeat_boss", parent, 3.0f); });
    // The card views belong to the panels' layer; a battle started without them still gets them.
    RegisterCardPrefabs(prefabs);
}

}  // namespace game
