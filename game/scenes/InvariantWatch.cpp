/*
 * Runs the rule check once per frame and stops the process at the first frame that fails it. Each
 * Update queues a callback for the frame's end, which collects the broken rules as text and, if
 * there are some, prints them and aborts. The two counters are static, so they belong to the class
 * rather than to one watch object, and they are reported when the object is destroyed.
 */
#include "game/scenes/InvariantWatch.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/GameCodes.h"
#include "game/records/RunInvariants.h"
#include "game/records/TeamRecord.h"

namespace game {

void InvariantWatch::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void InvariantWatch::Update() {
    // At the frame's end everything the frame did (updates, routines, destruction) has happened.
    engine::World::Current()->CallAtFrameEnd([this] { CheckAtFrameEnd(); });
}

void InvariantWatch::OnDestroy() {
    // The soak counts what was checked from this line.
    std::printf("Invariants held over %lld frames and %lld battle ends.\n", _frames, _battleEnds);
}

// More than a query: it raises _battleEnds when it finds the battle being left, so an extra call
// in such a frame adds to the count.
std::vector<std::string> InvariantWatch::Check() {
    std::vector<std::string> broken;
    if (game::TeamRecord* team = GameManager::TeamRecord()) broken = CheckRunInvariants(*team);
    engine::World* world = engine::World::Current();
    // A pending Town while Battle is active counts as leaving; a battle followed by another battle
    // does not.
    const bool leavingBattle = world && world->ActiveSceneName() == ToString(SceneName::Battle) &&
                               world->PendingScene() && *world->PendingScene() != ToString(SceneName::Battle);
    if (leavingBattle && SkillDirector::Instance) {
        ++_battleEnds;
        const SkillDirector& skills = *SkillDirector::Instance;
        if (skills.QueuedCount() > 0 || skills.IsBooting())
            broken.push_back("the battle ends with " + std::to_string(skills.QueuedCount()) +
                             " skill request(s) queued" + (skills.IsBooting() ? " and one resolving" : ""));
    }
    return broken;
}

void InvariantWatch::CheckAtFrameEnd() {
    ++_frames;
    const std::vector<std::string> broken = Check();
    if (broken.empty()) return;
    engine::World* world = engine::World::Current();
    std::fprintf(stderr, "Invariant broken at frame %lld (%.2f s of game time), scene \"%s\":\n",
                 static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
                 world ? world->ActiveSceneName().c_str() : "");
    for (const std::string& rule : broken) std::fprintf(stderr, "  %s\n", rule.c_str());
    // abort() need not flush open streams, so the report is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void CreateInvariantWatch() {
    engine::GameObject* o = engine::GameObject::Create("InvariantWatch");
    o->AddComponent<InvariantWatch>();
}

}  // namespace game
