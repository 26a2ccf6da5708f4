/*
 * Drives a dungeon run for tests from database loading to single button taps. SetUp points the
 * event panel names at test templates and installs a stage whose callbacks record curtains and
 * results. NewRun or LoadFixture then fills the game record, Enter builds the scene from it, and
 * WalkToJunction and Turn tap a button and step until the director's moveMode shows the move is
 * done. They need that order, because Director() dereferences an instance that Enter is the first
 * to check.
 */
#include "DungeonScenario.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/JobParams.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/DungeonScene.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"
#include "ShippedAtlas.h"

namespace game::scenario {

namespace {

// The lambda runs later, when a panel is opened, so it copies name and kind. It keeps calls as a
// bare pointer, which must outlive the registered template.
void RegisterPanel(const std::string& name, TestEventPanel::Kind kind, TestEventPanel::Calls* calls) {
    PrefabData::RegisterTemplate(name, [name, kind, calls](engine::Transform* parent) {
        engine::GameObject* root = UiFactory::Stretch(name, parent);
        auto* panel = root->AddComponent<TestEventPanel>();
        panel->kind = kind;
        panel->calls = calls;
        return root;
    });
}

}  // namespace

// Some tests call this again in a loop after world.Clear(). It does not empty calls, curtainScenes
// or results, so entries from an earlier pass stay unless the test clears them.
void DungeonScenario::SetUp() {
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(11);
    RecordHooks::Reset();
    std::vector<std::string> problems;
    database = DatabaseOperator::LoadFrom(ASSETS_DIR, problems);
    ASSERT_TRUE(database) << (problems.empty() ? "" : problems.front());
    // The event panels are the test's own; the catalogue names them as the content will.
    database->PrefabData.QuestPrefab = "TestQuestPanel";
    database->PrefabData.RewardPrefab = "TestRewardPanel";
    // The first entry of an ID wins, so the shipped entries are replaced rather than shadowed.
    auto& entries = database->PrefabData.EffectPrefabList;
    std::erase_if(entries, [](const PrefabParams& e) { return e._id == "CanvasNPC" || e._id == "CanvasFood"; });
    entries.push_back(PrefabParams{"CanvasNPC", "TestNpcPanel"});
    // Keep this entry last: a test swaps the food panel's template through
    // EffectPrefabList.back().
    entries.push_back(PrefabParams{"CanvasFood", "TestFoodPanel"});
    // Only a raw pointer is handed over; the fixture's shared_ptr keeps the database alive until
    // TearDown resets it.
    DatabaseOperator::SetCurrent(database.get());
    engine::SpriteAtlas::SetCurrent(&Atlas());
    UiLayout::Load(std::string(ASSETS_DIR) + "/ui", nullptr);
    RegisterCatalogueTemplates(database->PrefabData, ASSETS_DIR);
    RegisterPanel("TestQuestPanel", TestEventPanel::Kind::Quest, &calls);
    RegisterPanel("TestRewardPanel", TestEventPanel::Kind::Reward, &calls);
    RegisterPanel("TestNpcPanel", TestEventPanel::Kind::Npc, &calls);
    RegisterPanel("TestFoodPanel", TestEventPanel::Kind::Food, &calls);

    manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->SetDatabase(database);
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    stage = &testing::InstallCallbackStage(*manager);
    stage->OnCurtain = [this](SceneName scene, TransitionMode mode) { curtainScenes.emplace_back(scene, mode); };
    stage->OnResult = [this](bool foodNothing) { results.push_back(foodNothing); };
    RegisterDungeonScene(world);
}

void DungeonScenario::TearDown() {
    // The scene objects go first, while the templates and the current database are still in place.
    world.Clear();
    RecordHooks::Reset();
    PrefabData::ClearTemplates();
    DatabaseOperator::SetCurrent(nullptr);
    engine::Debug::SetConsoleEnabled(true);
}

void DungeonScenario::NewRun() {
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    UnitRecord& hero = *team->HeroRecord;
    hero.Init();
    const JobParams* job = database->JobData.GetJobParams(JobCode::Blacksmith);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(job, nullptr);
    for (const std::string& id : job->Skills)
        hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Normal, std::make_shared<SkillRecord>(id, 1, 0, 0), 1,
                                       false);
    team->SetStartDungeon(DungeonCode::Plain);
    // Reset after the start dungeon is set, so a test that wants a reward must add it after
    // NewRun.
    team->RewardStatus.reset();
    team->TeamStatus = TeamStatusCode::Dungeon;
}

void DungeonScenario::LoadFixture(const std::string& name) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A missing file also reads as empty text, so this catches both cases.
    ASSERT_FALSE(text.str().empty()) << name;
    auto record = std::make_shared<GameRecord>();
    auto error = engine::FromJson(text.str(), *record);
    ASSERT_FALSE(error) << error->message;
    // Reached only after a successful parse; a bad fixture leaves the previous record in place.
    GameManager::SetGameRecord(record);
}

void DungeonScenario::Enter() {
    world.LoadSceneImmediately(ToString(SceneName::Dungeon));
    driver.Step(1);
    ASSERT_NE(DungeonDirector::Instance, nullptr);
}

bool DungeonScenario::WalkToJunction() {
    if (!driver.Tap(FORWARD)) {
        // ASSERT macros need a void function, hence the recorded failure and the false return.
        ADD_FAILURE() << driver.lastError();
        return false;
    }
    // A finished dungeon also ends the walk. With 10 floors, the walk at progress 9 stops in mode
    // 2; after the turn to 10, the next one stops through IsCleared.
    return driver.StepUntil([&] { return Director().moveMode == 2 || Director().IsCleared(); }, 5);
}

bool DungeonScenario::Turn(int direct) {
    if (!driver.Tap(direct == 0 ? LEFT : RIGHT)) {
        ADD_FAILURE() << driver.lastError();
        return false;
    }
    // The turn leaves mode 2 and passes through 4 and 5 before 0 marks the new floor as current.
    return driver.StepUntil([&] { return Director().moveMode == 0; }, 10);
}

bool DungeonScenario::Shown(const std::string& path) const {
    return driver.Find(path) != nullptr;
}

TestEventPanel* DungeonScenario::OpenPanel() const {
    return world.FindObjectOfType<TestEventPanel>();
}

}  // namespace game::scenario
