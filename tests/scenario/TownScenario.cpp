/*
 * Sets up and takes down the town scene for tests, on a fixed random seed and the shipped content.
 * SetUp installs the content, the manager and an empty record; a test then calls NewRun to fill
 * that record and Enter to load the scene from it. Opened links and curtains are recorded in the
 * fixture.
 */
#include "TownScenario.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Platform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/core/SceneFlow.h"
#include "game/data/JobParams.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/DungeonScene.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/town/TownScene.h"
#include "game/ui/UiLayout.h"
#include "ShippedAtlas.h"

namespace game::scenario {

void TownScenario::SetUp() {
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(23);
    RecordHooks::Reset();
    database = InstallShippedContent();
    ASSERT_TRUE(database);
    // Answers true, so the game takes the link as opened while nothing leaves the test.
    engine::Platform::SetUrlOpener([this](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    });

    manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->SetDatabase(database);
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    stage = &testing::InstallCallbackStage(*manager);
    stage->OnCurtain = [this](SceneName scene, TransitionMode mode) {
        curtainScenes.emplace_back(scene, mode);
        if (loadOnCurtain) SceneFlow::LoadScene(scene);
    };
    // The dungeon is registered too, so that a curtain leading there can be followed when
    // `loadOnCurtain` is set.
    RegisterTownScene(world);
    RegisterDungeonScene(world);
}

// The link opener captures this fixture and must be removed before the fixture is gone.
void TownScenario::TearDown() {
    world.Clear();
    engine::Platform::SetUrlOpener(nullptr);
    RecordHooks::Reset();
    PrefabData::ClearTemplates();
    DatabaseOperator::SetCurrent(nullptr);
    engine::Debug::SetConsoleEnabled(true);
}

void TownScenario::NewRun(int money) {
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    UnitRecord& hero = *team->HeroRecord;
    hero.Init();
    const JobParams* job = database->JobData.GetJobParams(JobCode::Blacksmith);
    // On failure only NewRun is left, with the hero reset but without skills, money or town
    // status.
    ASSERT_NE(job, nullptr);
    for (const std::string& id : job->Skills)
        hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Normal, std::make_shared<SkillRecord>(id, 1, 0, 0), 1,
                                       false);
    team->AddMoney(money);
    team->RewardStatus.reset();
    team->TeamStatus = TeamStatusCode::Town;
    // The tutorial has been declined: the town opens without it.
    GameManager::GameRecord()->TutorialNo = -1;
}

void TownScenario::Enter() {
    world.LoadSceneImmediately(ToString(SceneName::Town));
    driver.Step(1);
    ASSERT_NE(TownDirector::Instance, nullptr);
}

bool TownScenario::Tap(const std::string& path) {
    if (driver.Tap(path)) return true;
    ADD_FAILURE() << path << ": " << driver.lastError();
    return false;
}

// A missing object and an object without a Text component both give the placeholder, which a
// comparison then shows together with the path.
std::string TownScenario::TextOf(const std::string& path) const {
    engine::GameObject* o = driver.Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<missing " + path + ">");
}

}  // namespace game::scenario
