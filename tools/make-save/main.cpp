// Writes a save document that resumes a run in a battle of a dungeon, for trying a battle straight
// from the title (anvildeep --save FILE) and as fixtures for tests. Built through the real records,
// so the document always matches what the game itself writes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"
#include "game/records/PlayRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "Usage: make-save --assets DIR --out FILE [--dungeon CODE] [--floor N] [--boss] [--exp N] [--seed N]\n"
        "Writes a save that resumes in a battle on floor N (default 1) of the dungeon (default Plain);\n"
        "--boss makes it the floor's boss battle; --exp gives the hero that much experience first.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out, dungeonName = "Plain";
    int floor = 1;
    int exp = 0;
    bool boss = false;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--assets")
            assets = value();
        else if (arg == "--out")
            out = value();
        else if (arg == "--dungeon")
            dungeonName = value();
        else if (arg == "--floor")
            floor = std::atoi(value().c_str());
        else if (arg == "--boss")
            boss = true;
        else if (arg == "--exp")
            exp = std::atoi(value().c_str());
        else if (arg == "--seed")
            seed = std::strtoull(value().c_str(), nullptr, 10);
        else
            return Usage();
    }
    game::DungeonCode dungeon;
    if (assets.empty() || out.empty() || floor < 0 || exp < 0 || !game::TryParse(dungeonName, dungeon)) return Usage();

    std::vector<std::string> problems;
    std::shared_ptr<game::DatabaseOperator> database = game::DatabaseOperator::LoadFrom(assets, problems);
    if (!database) {
        for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        return 1;
    }
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(seed);
    engine::Prefs::UseMemoryBackend();
    engine::World world;
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    manager->SetDatabase(database);
    manager->LoadData();  // an empty store: a new record

    game::TeamRecord* team = game::GameManager::TeamRecord();
    team->Init();
    if (exp > 0) {
        // As if the hero had fought its way down: the levels come with full life.
        game::UnitRecord* hero = game::GameManager::HeroRecord();
        hero->AddGainExp(exp);
        hero->ChangeExp();
        hero->CheckLevelup();
        hero->RecoveryHP(hero->GetMaxLP());
    }
    team->SetStartDungeon(dungeon);
    for (int i = 0; i < floor; ++i) team->AddProgress();
    team->DungeonRecord = std::make_shared<game::DungeonRecord>(dungeon, floor);
    if (boss)
        team->DungeonRecord->SetBossField(floor);
    else
        team->DungeonRecord->SetNormalBattle(nullptr);
    if (team->DungeonRecord->GetMosnterCount() == 0) {
        std::fprintf(stderr, "The roster of %s has no %s group for floor %d.\n", dungeonName.c_str(),
                     boss ? "boss" : "normal", floor);
        return 1;
    }
    team->TeamStatus = game::TeamStatusCode::Battle;

    std::ofstream file(out, std::ios::binary);
    file << manager->SaveText();
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("Wrote %s: %s floor %d, %d monster(s)%s, hero level %d\n", out.c_str(), dungeonName.c_str(), floor,
                team->DungeonRecord->GetMosnterCount(), boss ? ", boss battle" : "",
                game::GameManager::HeroRecord()->GetLevel());
    return 0;
}
