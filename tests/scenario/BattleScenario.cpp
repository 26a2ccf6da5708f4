/*
 * Stands up a real battle for the tests and moves it forward one fixed step at a time. SetUp
 * publishes the database and atlas as the current ones and wires a manager whose curtain and
 * result callbacks just append to the fixture's vectors. A test then calls SetField, Enter and
 * usually WaitForHand in that order, since the records must be filled before the scene loads. The
 * waiting helpers poll shared state, the director, the skill engine and the hero's deck, between
 * steps.
 */
#include "tests/support/CallbackStage.h"
#include "BattleScenario.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteAtlas.h"
#include "game/battle/BattleScene.h"
#include "game/ui/ButtonCardController.h"
#include "game/battle/SkillDirector.h"
#include "game/records/GameRecord.h"
#include "game/data/JobParams.h"
#include "game/data/MonsterParams.h"
#include "game/data/PrefabData.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/ui/UiLayout.h"
#include "ShippedAtlas.h"

namespace game::scenario {

void BattleScenario::SetUp() {
    engine::Debug::SetConsoleEnabled(false);
    // Fixes the random sequence, so a test draws the same numbers whatever ran before it.
    engine::Random::InitState(11);
    RecordHooks::Reset();
    std::vector<std::string> problems;
    database = DatabaseOperator::LoadFrom(ASSETS_DIR, problems);
    ASSERT_TRUE(database) << (problems.empty() ? "" : problems.front());
    // Room for the fixture rows, so rows looked up earlier never move.
    database->MonsterData.MonsterList.reserve(database->MonsterData.MonsterList.size() + 8);
    // Only a raw pointer is published; the fixture's shared pointer keeps the database alive until
    // TearDown sets the current one back to null.
    DatabaseOperator::SetCurrent(database.get());
    engine::SpriteAtlas::SetCurrent(&Atlas());
    UiLayout::Load(std::string(ASSETS_DIR) + "/ui", nullptr);
    // The templates, as the game registers them at start.
    RegisterCatalogueTemplates(database->PrefabData, ASSETS_DIR);

    manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->SetDatabase(database);
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    testing::CallbackStage& stage = testing::InstallCallbackStage(*manager);
    stage.OnCurtain = [this](SceneName scene, TransitionMode) {
        curtainScenes.push_back(scene);
    };
    stage.OnResult = [this](bool foodNothing) { results.push_back(foodNothing); };
    RegisterBattleScene(world);
}

void BattleScenario::TearDown() {
    world.Clear();
    RecordHooks::Reset();
    PrefabData::ClearTemplates();
    DatabaseOperator::SetCurrent(nullptr);
    engine::Debug::SetConsoleEnabled(true);
}

MonsterParams& BattleScenario::AddMonsterRow(const std::string& code, const std::string& copyOf) {
    const MonsterParams* source = database->MonsterData.GetMonsterParams(copyOf);
    EXPECT_NE(source, nullptr) << copyOf;
    auto& list = database->MonsterData.MonsterList;
    // Growing past the reserved capacity would move the rows and leave earlier references and
    // pointers to them dangling.
    EXPECT_LT(list.size(), list.capacity());
    MonsterParams& row = list.emplace_back(source ? *source : MonsterParams{});
    row.UnitCode = code;
    row.MonsterNames = {code, code};
    return row;
}

void BattleScenario::SetField(const std::vector<std::string>& monsters, BattleCategory category) {
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    UnitRecord& hero = *team->HeroRecord;
    hero.Init();
    const JobParams* job = database->JobData.GetJobParams(JobCode::Blacksmith);
    // A fatal assertion returns from this helper only; the calling test carries on.
    ASSERT_NE(job, nullptr);
    for (const std::string& id : job->Skills)
        hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Normal,
                                       std::make_shared<SkillRecord>(id, 1, 0, 0), 1, false);
    team->SetStartDungeon(DungeonCode::Plain);
    team->DungeonRecord->SetNormalBattle(&monsters);
    team->DungeonRecord->BattleCategory = category;
    hero.InitBattle(static_cast<int>(monsters.size()));
}

void BattleScenario::Enter() {
    world.LoadSceneImmediately(ToString(SceneName::Battle));
    driver.Step(1);
    ASSERT_NE(BattleDirector::Instance, nullptr);
}

void BattleScenario::WaitForHand() {
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            // An empty deal counter alone is not enough: the turn must be the hero's and the
            // director must accept a card.
            return Director().IsHeroCommand() && Hero().DeckRecord().DealNum == 0 && Director().IsSkillable();
        },
        5));
    WaitIdle();
}

void BattleScenario::WaitIdle(double seconds) {
    driver.StepUntil(
        [] {
            SkillDirector* engine = SkillDirector::Instance;
            // A missing engine counts as idle. Both other checks are needed, because the queue can
            // be empty while its last skill still resolves.
            return !engine || (!engine->IsBooting() && engine->QueuedCount() == 0);
        },
        seconds);
}

SkillRecordPtr BattleScenario::GiveCard(const std::string& id) {
    auto card = std::make_shared<SkillRecord>(id, 1, 0, 900);
    EXPECT_NE(card->SkillParams(), nullptr) << id;
    // The record and the view share one pointer, which is how ViewOf finds the view again, even
    // among cards with equal ids.
    Hero().DeckRecord().DealCards.push_back(card);
    Director().CreateCard(card, false);
    driver.Step(1);
    return card;
}

ButtonCardController* BattleScenario::ViewOf(const SkillRecordPtr& card) const {
    for (ButtonCardController* view : Director().ButtonCards)
        if (view->SkillRecord == card) return view;
    return nullptr;
}

std::string BattleScenario::PathOf(const ButtonCardController* view) const {
    return "BattleCanvas/Safe/Hand/SkillLayout/" + view->gameObject().name();
}

bool BattleScenario::WaitNextHeroTurn(double seconds) {
    // Waits for the current hero turn to end first; otherwise the second wait would succeed at
    // once on the turn just being left.
    driver.StepUntil([&] { return !Director().IsHeroCommand(); }, 1);
    return driver.StepUntil([&] { return Director().IsHeroCommand(); }, seconds);
}

}  // namespace game::scenario
