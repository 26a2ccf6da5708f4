/*
 * Resolves an effect ID to an object factory in two steps: the instance's effect list gives a
 * template name, then a registry shared by the whole process gives the factory. Templates must be
 * registered before they are looked up.
 */
#include "game/data/PrefabData.h"

#include <map>

namespace game {

namespace {

std::map<std::string, PrefabFactory, std::less<>>& Registry() {
    // Built on first use, so it exists whenever a registration runs; std::less<> lets find take a
    // string_view without building a string.
    static std::map<std::string, PrefabFactory, std::less<>> registry;
    return registry;
}

}  // namespace

PrefabFactory PrefabParams::Prefab() const {
    return PrefabData::GetTemplate(_prefab);
}

PrefabFactory PrefabData::GetPrefab(PrefabCode code) const {
    return GetPrefab(NameOf(code));
}

PrefabFactory PrefabData::GetPrefab(std::string_view id) const {
    const PrefabParams* entry = GetEffectEntry(id);
    // An unknown ID and an entry whose template is not registered give the same empty function.
    return entry ? entry->Prefab() : PrefabFactory{};
}

const PrefabParams* PrefabData::GetEffectEntry(std::string_view id) const {
    for (const auto& entry : EffectPrefabList)
        if (entry._id == id) return &entry;
    return nullptr;
}

PrefabFactory PrefabData::GetTemplate(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? PrefabFactory{} : it->second;
}

void PrefabData::RegisterTemplate(std::string name, PrefabFactory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool PrefabData::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::set<std::string> PrefabData::RegisteredNames() {
    std::set<std::string> names;
    for (const auto& [name, factory] : Registry()) names.insert(name);
    return names;
}

void PrefabData::ClearTemplates() {
    Registry().clear();
}

}  // namespace game
