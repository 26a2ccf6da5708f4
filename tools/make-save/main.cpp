// Writes a save document that resumes a run in a battle of a dungeon or on a floor of its walk, for
// trying a scene straight from the title (anvildeep --save FILE) and as fixtures for tests. Built through the real records,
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
#include "game/records/DeckRecord.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "Usage: make-save --assets DIR --out FILE [--dungeon CODE] [--floor N] [--boss] [--last-boss] [--exp N]\n"
        "                 [--seed N] [--at battle|corridor|junction|quest|reward|town|ready] [--job CODE] [--money N]\n"
        "                 [--card-level N]\n"
        "Writes a save that resumes in a battle on floor N (default 1) of the dungeon (default Plain);\n"
        "--boss makes it the floor's boss battle; --exp gives the hero that much experience first.\n"
        "--last-boss is the top of the Tower: floor 30, the first phase of the last boss; with\n"
        "--second-form the battle is already in its second phase, the dragon unbound between its guards.\n"
        "--at puts the run on floor N of the walk instead: corridor (the floor's event done, the forward\n"
        "button offered), junction (the corridor walked, the hero at the junction with the food bag\n"
        "empty, so the food event comes before the turn), quest (the floor's quest offered) or reward\n"
        "(a won battle's reward waiting); town puts the run in town before its first dungeon; ready\n"
        "leaves no run, so the title opens the preparation.\n"
        "--job makes the hero of that job (default Blacksmith), released on the save's difficulty.\n"
        "--money N sets the purse; --card-level N (1-9) raises every card of the deck to level N.\n");
    return 2;
}

int Write(game::GameManager& manager, const std::string& out) {
    std::ofstream file(out, std::ios::binary);
    file << manager.SaveText();
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// Walks the run to floor `floor` the way the dungeon does (a step and a turn into the left branch
// per floor), with each floor's event taken care of, then sets up the state asked for.
int WriteWalk(game::GameManager& manager, const game::DatabaseOperator& database, const std::string& at, int floor,
              const std::string& out, const std::string& dungeonName) {
    game::TeamRecord* team = game::GameManager::TeamRecord();
    for (int i = 0; i < floor; ++i) {
        team->AddProgress();
        team->EatFood(1);
        team->ChangeDungeonToNextDungeon(0);
        team->DungeonRecord->Monsters.clear();
        team->DungeonRecord->QuestID.clear();
        team->DungeonRecord->NpcID = game::NpcCode::None;
    }
    if (team->FoodBag <= 0) team->SetFoodBag();
    // The town shows the run's first reward before the dungeon; a floor reached on foot has none left.
    team->RewardStatus.reset();
    if (at == "junction") {
        team->IsJunction = true;
        team->FoodBag = 0;
    }
    if (at == "quest") {
        if (database.QuestData.QuestList.empty()) {
            std::fprintf(stderr, "The content has no quest to offer.\n");
            return 1;
        }
        team->DungeonRecord->QuestID = database.QuestData.QuestList.front().Code();
    }
    if (at == "reward") {
        // What a won battle leaves: the field's reward waiting in the run, the monsters gone.
        team->DungeonRecord->SetNormalBattle(nullptr);
        team->RewardStatus = game::RewardStatus::SpoilsOf(team->DungeonRecord->RewardStatus.get());
        team->DungeonRecord->Monsters.clear();
    }
    team->TeamStatus = game::TeamStatusCode::Dungeon;
    if (int failed = Write(manager, out)) return failed;
    std::printf("Wrote %s: %s floor %d, %s, food %d, food bag %d\n", out.c_str(), dungeonName.c_str(), floor,
                at.c_str(), team->GetFood(), team->FoodBag);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out, dungeonName = "Plain", jobName = "Blacksmith";
    int floor = 1;
    int exp = 0;
    int money = -1;
    int cardLevel = 1;
    bool boss = false;
    bool secondForm = false;
    std::string at = "battle";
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
        else if (arg == "--last-boss") {
            // Floor 30 is where the boss field turns into the two-phase final battle.
            dungeonName = "Tower";
            floor = 30;
            boss = true;
        }
        else if (arg == "--second-form")
            secondForm = true;
        else if (arg == "--exp")
            exp = std::atoi(value().c_str());
        else if (arg == "--at")
            at = value();
        else if (arg == "--money")
            money = std::atoi(value().c_str());
        else if (arg == "--card-level")
            cardLevel = std::atoi(value().c_str());
        else if (arg == "--job")
            jobName = value();
        else if (arg == "--seed")
            seed = std::strtoull(value().c_str(), nullptr, 10);
        else
            return Usage();
    }
    game::DungeonCode dungeon;
    game::JobCode job;
    if (assets.empty() || out.empty() || floor < 0 || exp < 0 || cardLevel < 1 || cardLevel > 9 || !game::TryParse(dungeonName, dungeon) ||
        !game::TryParse(jobName, job) || job < game::JobCode::Blacksmith || job > game::JobCode::Savant)
        return Usage();
    const bool walk = at == "corridor" || at == "junction" || at == "quest" || at == "reward";
    if (!walk && at != "battle" && at != "town" && at != "ready") return Usage();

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

    game::PlayRecord* play = game::GameManager::PlayRecord();
    if (!database->JobData.GetJobParams(job)) {
        std::fprintf(stderr, "The content has no job %s.\n", jobName.c_str());
        return 1;
    }
    if (!play->GetIsJobRelease(job)) play->ReleaseJobList.push_back(job);
    play->SelectJobCode = job;
    game::TeamRecord* team = game::GameManager::TeamRecord();
    team->Init();
    if (at == "ready") {
        team->TeamStatus = game::TeamStatusCode::None;
        game::GameManager::GameRecord()->TutorialNo = -1;  // the job page itself, not the first-time pages
        if (int failed = Write(*manager, out)) return failed;
        std::printf("Wrote %s: no run, %s chosen for the next one\n", out.c_str(), jobName.c_str());
        return 0;
    }
    if (exp > 0) {
        // As if the hero had fought its way down: the levels come with full life.
        game::UnitRecord* hero = game::GameManager::HeroRecord();
        hero->AddGainExp(exp);
        hero->ChangeExp();
        hero->CheckLevelup();
        hero->RecoveryHP(hero->GetMaxLP());
    }
    if (cardLevel > 1)
        // As the town's training and the rewards would have raised them over a long run.
        for (const auto& card : game::GameManager::HeroRecord()->DeckRecord().GetSkillList())
            if (card) card->AddLevel(cardLevel - card->GetLevel(false));
    if (money >= 0) team->AddMoney(money - team->GetMoney());
    if (at == "town") {
        // The run as the preparation hands it over: no dungeon entered yet.
        team->TeamStatus = game::TeamStatusCode::Town;
        if (int failed = Write(*manager, out)) return failed;
        std::printf("Wrote %s: in town, %dG\n", out.c_str(), team->GetMoney());
        return 0;
    }
    team->SetStartDungeon(dungeon);
    if (walk) return WriteWalk(*manager, *database, at, floor, out, dungeonName);
    for (int i = 0; i < floor; ++i) team->AddProgress();
    team->DungeonRecord = std::make_shared<game::DungeonRecord>(dungeon, floor);
    if (boss)
        team->DungeonRecord->SetBossField(floor);
    else
        team->DungeonRecord->SetNormalBattle(nullptr);
    if (secondForm) {
        auto& field = *team->DungeonRecord;
        if (field.BattleCategory != game::BattleCategory::LastBoss1 || field.Monsters.size() != 3) {
            std::fprintf(stderr, "--second-form needs --last-boss.\n");
            return 1;
        }
        // What the battle leaves once the first form has fallen and changed: the same slots, new units.
        const char* codes[] = {"TamagoSaurus2", "TamagoDragon2", "TamagoSaurus3"};
        for (int slot = 0; slot < 3; ++slot) {
            if (!database->MonsterData.GetMonsterParams(codes[slot])) {
                std::fprintf(stderr, "The content has no %s.\n", codes[slot]);
                return 1;
            }
            field.Monsters[slot] =
                std::make_shared<game::UnitRecord>(codes[slot], slot, field.GetFloorLevel(), slot);
        }
        field.BattleCategory = game::BattleCategory::LastBoss2;
    }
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
    const auto category = team->DungeonRecord->BattleCategory;
    const bool last = category == game::BattleCategory::LastBoss1 || category == game::BattleCategory::LastBoss2;
    std::printf("Wrote %s: %s floor %d, %d monster(s)%s, hero level %d\n", out.c_str(), dungeonName.c_str(), floor,
                team->DungeonRecord->GetMosnterCount(), last ? (secondForm ? ", the last boss's second form" : ", the last boss") : boss ? ", boss battle" : "",
                game::GameManager::HeroRecord()->GetLevel());
    return 0;
}
