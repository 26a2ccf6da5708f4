#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleScenario.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "game/battle/BattleBot.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/TeamRecord.h"

namespace game::scenario {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<GameRecord> LoadSave(const std::string& name) {
    auto record = std::make_shared<GameRecord>();
    const std::string text = ReadFile(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/" + name);
    EXPECT_FALSE(text.empty()) << name;
    auto error = engine::FromJson(text, *record);
    EXPECT_FALSE(error) << (error ? error->message : "");
    return record;
}

std::vector<std::string> Codes(const DungeonRecord& field) {
    std::vector<std::string> codes;
    for (const auto& m : field.Monsters) codes.push_back(m ? m->UnitCode() : "");
    return codes;
}

// The example save at the top of the Tower, played by the bot through both phases to the ending.
// The script keeps every foe on its last few points and the hero on its feet, so the bot's own taps
// land every blow and the fight stays short; the rows, the roster and the phase changes are the
// shipped ones.
TEST_F(BattleScenario, TheBotBeatsTheLastBossFromTheExampleSaveAndReachesTheEnding) {
    GameManager::SetGameRecord(LoadSave("last_boss.json"));
    DungeonRecord* field = GameManager::DungeonRecord();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Code, DungeonCode::Tower);
    ASSERT_EQ(field->BattleCategory, BattleCategory::LastBoss1);
    // The second phase replaces slots 0, 1 and 2, so the first must fill all three.
    ASSERT_EQ(field->Monsters.size(), 3u);

    Enter();
    WaitForHand();
    std::vector<std::vector<std::string>> phases = {Codes(*field)};
    bool descended = false;
    double next = 0;
    driver.StepUntil(
        [&] {
            if (Codes(*field) != phases.back()) phases.push_back(Codes(*field));
            if (field->BattleCategory == BattleCategory::LastBoss2 && !manager->IsBattleFinish) descended = true;
            for (auto& m : field->Monsters)
                if (m && m->GetLP() > 3) m->SetLP(3);
            if (Hero().GetLP() < Hero().GetMaxLP() / 2) Hero().SetLP(Hero().GetMaxLP());
            if (engine::Time::timeAsDouble() >= next) {
                BattleBot::Move();
                next = engine::Time::timeAsDouble() + 0.3;
            }
            return !curtainScenes.empty() || !results.empty();
        },
        400);

    ASSERT_EQ(curtainScenes.size(), 1u) << "the battle did not end in the time given";
    EXPECT_EQ(curtainScenes[0], SceneName::Ending);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(descended) << "the dragon never came down for the second phase";
    EXPECT_EQ(field->BattleCategory, BattleCategory::LastBoss2);
    // The egg and its warders, then the dragon alone in the middle, then the dragon unbound between
    // its two guards.
    auto seen = [&](const std::vector<std::string>& codes) {
        return std::find(phases.begin(), phases.end(), codes) != phases.end();
    };
    EXPECT_EQ(phases.front(), (std::vector<std::string>{"TamagoSaurus1", "TamagoEgg", "TamagoSaurus1"}));
    EXPECT_TRUE(seen({"TamagoSaurus1", "TamagoDragon1", "TamagoSaurus1"}));
    EXPECT_TRUE(seen({"TamagoSaurus2", "TamagoDragon2", "TamagoSaurus3"}));
    for (const auto& m : field->Monsters) EXPECT_LE(m->GetLP(), 0) << m->UnitCode();
}

// A run saved in the second phase resumes there: the dragon unbound between its guards, the battle
// undecided, and the three of them beaten it is the game's final battle, not a floor's.
TEST_F(BattleScenario, AFinalBattleSavedInItsSecondPhaseResumesThereAndEndsTheGame) {
    GameManager::SetGameRecord(LoadSave("last_boss_second.json"));
    DungeonRecord* field = GameManager::DungeonRecord();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->BattleCategory, BattleCategory::LastBoss2);
    ASSERT_EQ(Codes(*field), (std::vector<std::string>{"TamagoSaurus2", "TamagoDragon2", "TamagoSaurus3"}));
    Enter();
    WaitForHand();
    EXPECT_FALSE(manager->IsBattleFinish);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(Director().Sprite(slot)->gameObject().activeSelf()) << slot;
        EXPECT_EQ(Director().Sprite(slot)->UnitRecord, &Monster(slot)) << slot;
    }
    for (int i = 0; i < 3; ++i) Monster(i).SetDamage(99999, true);
    Director().UpdataStatus();
    driver.RunFor(3.1);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], SceneName::Ending);
    EXPECT_EQ(field->BattleCategory, BattleCategory::LastBoss2);
}

}  // namespace
}  // namespace game::scenario
