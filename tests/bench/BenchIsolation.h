// What every scene benchmark checks before it starts and puts back when it ends, so the suite gives
// each benchmark the same figure whether it runs whole or alone.
#pragma once
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"

namespace bench {

/// False (and the benchmark marked failed) when an earlier benchmark left a world, a game manager or
/// a run behind: those would change what this one measures.
inline bool StartsClean(benchmark::State& state) {
    const char* left = nullptr;
    if (engine::World::Current()) left = "a world";
    else if (game::GameManager::Instance) left = "a game manager";
    else if (game::RunContext::GetSource()) left = "a run";
    else if (game::DatabaseOperator::Current()) left = "the tables";
    else if (engine::SpriteAtlas::Current()) left = "the sprite atlas";
    if (!left) return true;
    state.SkipWithError((std::string("an earlier benchmark left ") + left + " behind").c_str());
    return false;
}

/// Undoes what a scene benchmark installs globally, on every way out of it.
struct SceneGlobalsGuard {
    ~SceneGlobalsGuard() {
        game::DatabaseOperator::SetCurrent(nullptr);
        engine::SpriteAtlas::SetCurrent(nullptr);
        game::RecordHooks::Reset();
        game::PrefabData::ClearTemplates();
    }
};

}  // namespace bench
