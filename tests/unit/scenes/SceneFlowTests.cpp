/*
 * Runs the boot, title and preparation scenes frame by frame in a test world, and checks save
 * import and example saves against the shipped content. A scene case usually boots to the title,
 * edits the record reached through the manager singleton, triggers a start by tap or direct call,
 * then steps until the active scene or a dialog shows the outcome. The content tables are loaded
 * once and shared between cases, so a case that edits them has to put the old value back. The
 * current database and the log listener are process-wide as well, and the fixture sets them before
 * each case and withdraws them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/app/TestDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/InfoManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/ManagerTemplates.h"
#include "game/scenes/ReadyDirector.h"
#include "game/scenes/ReadyScene.h"
#include "game/scenes/SaveImport.h"
#include "game/scenes/TitleDirector.h"
#include "game/scenes/TitleScene.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/ShotDir.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

// The static is filled on the first call and its result kept, even when loading fails and it is
// null. The lambda returns a value, so it can use EXPECT but not ASSERT; callers that need the
// tables have to check the pointer themselves.
std::shared_ptr<DatabaseOperator> Content() {
    static std::shared_ptr<DatabaseOperator> database = [] {
        std::vector<std::string> problems;
        std::shared_ptr<DatabaseOperator> d = DatabaseOperator::LoadFrom(ASSETS_DIR, problems);
        EXPECT_TRUE(d) << (problems.empty() ? "" : problems.front());
        return d;
    }();
    return database;
}

// Boots the real boot scene into the title, with every scene the title may open stood in by an empty one.
class SceneFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Prefs::UseMemoryBackend();
        Platform::SetInternetReachableOverride(false);
        ads::MobileAds::Reset();
        // The listener captures this, so it must be removed in TearDown before the fixture is
        // destroyed. A message logged twice keeps only its latest frame in loggedAt, while log
        // holds every occurrence in order.
        _token = Debug::AddListener([this](const std::string& m, const std::string&, LogType t) {
            log.push_back(m);
            if (t == LogType::Error) errors.push_back(m);
            loggedAt[m] = Time::frameCount();
        });
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Content());
        DatabaseOperator::SetCurrent(Content().get());
        RegisterUiPrefabs(Content()->PrefabData, ASSETS_DIR);
        RegisterBootScene(world, RegisterManagerTemplates(Content(), "/nonexistent-audio"));
        // Scenes past the title are added by the cases that want them. The case about a scene that
        // is not built yet relies on Ready staying unregistered here.
        RegisterTitleScene(world);
    }
    void TearDown() override {
        // The world goes first, while the database and the listener are still in place for
        // anything its objects do or log as they are destroyed.
        world.Clear();
        Debug::RemoveListener(_token);
        Debug::SetConsoleEnabled(true);
        Platform::SetInternetReachableOverride(std::nullopt);
        DatabaseOperator::SetCurrent(nullptr);
    }
    // Lets a scene change succeed without building the real scene; reaching it proves the
    // destination and nothing about what the scene does.
    void StandIn(const std::string& scene) {
        world.RegisterScene(scene, [](World& w) { w.CreateObject("StandIn"); });
    }
    bool Logged(const std::string& m) const { return std::find(log.begin(), log.end(), m) != log.end(); }
    // A failed ASSERT in here leaves this helper only, not the test that called it, so the caller
    // carries on with whatever scene is active.
    void BootToTitle() {
        world.LoadSceneImmediately("Load");
        ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Title"; }, 5.0));
        driver.Step(2);
    }
    // Looked up afresh on each call, because loading the title again replaces its objects and a
    // kept pointer would dangle.
    TitleDirector* Title() { return world.FindObjectOfType<TitleDirector>(); }

    // Declaration order matters: events and driver are constructed from the world, so it has to be
    // built before them and destroyed after them.
    World world;
    EventSystem events{world};
    TestDriver driver{world, events};
    std::vector<std::string> log, errors;
    std::map<std::string, int64_t> loggedAt;
    int _token = 0;
};

TEST_F(SceneFlowTest, BootCreatesTheFourManagersOneFrameApartAfterASecondThenOpensTheTitle) {
    world.LoadSceneImmediately("Load");
    // Stops just short of the one second the boot waits. GameManager is the first of the four to
    // load, so its absence stands for the others too.
    driver.RunFor(0.95);
    EXPECT_EQ(GameManager::Instance, nullptr);
    ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Title"; }, 3.0));
    const char* order[] = {"GameManager", "SoundManager", "AdsManager", "InfoManager"};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Logged(std::string(order[i]) + " is loaded.")) << order[i];
    // Each manager must log exactly one frame after the one before it: if the first logs in frame
    // 60, the rest log in 61, 62 and 63. Indexing the map would insert a zero for a message that
    // was not logged, which is why all four are asserted present first.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(loggedAt[std::string(order[i]) + " is loaded."],
                  loggedAt[std::string(order[i - 1]) + " is loaded."] + 1);
    EXPECT_TRUE(Logged("Start Ads."));
    EXPECT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(AdsManager::Instance(), nullptr);
    EXPECT_NE(InfoManager::instance, nullptr);
    // The managers survive the change to the title.
    EXPECT_TRUE(GameManager::Instance->gameObject().IsPersistent());
}

TEST_F(SceneFlowTest, OpeningTheTitleWithoutManagersBootsFirst) {
    world.LoadSceneImmediately("Title");
    driver.Step(2);
    EXPECT_EQ(world.ActiveSceneName(), "Load");
    ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Title"; }, 3.0));
}

TEST_F(SceneFlowTest, FirstStartCreatesAndSavesARecordAndGoesStraightToPreparation) {
    RegisterReadyScene(world);
    BootToTitle();
    ASSERT_TRUE(driver.Tap("StartButton")) << driver.lastError();
    EXPECT_TRUE(Logged("New Game."));
    // Checked before waiting for the scene change, so the record has to be saved by the start
    // itself and not by the preparation scene.
    EXPECT_TRUE(Prefs::HasKey(GameManager::SaveKey()));
    ASSERT_NE(GameManager::GameRecord(), nullptr);
    EXPECT_TRUE(GameManager::GameRecord()->IsLoaded);
    EXPECT_FALSE(Title()->animatedDifficulty->IsOpen());  // one difficulty: no choice offered
    ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Ready"; }, 5.0))
        << (errors.empty() ? world.ActiveSceneName() : errors.back());
    EXPECT_EQ(GameManager::TeamRecord()->TeamStatus, TeamStatusCode::Ready);
    driver.Step(2);
    // The real preparation is up and working: its job page shows the one released job.
    auto* ready = world.FindObjectOfType<ReadyDirector>();
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->JobObject->activeInHierarchy());
    EXPECT_EQ(driver.ReadText("ReadyCanvas/Safe/JobPage/JobInfo/JobName/Text"),
              Content()->JobData.GetJobParams(JobCode::Blacksmith)->GetName());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneFlowTest, ReleasedDifficultiesDecideWhichButtonsTheDialogOffers) {
    BootToTitle();
    // LoadData has to come first, since the next line writes into the record it provides.
    GameManager::Instance->LoadData();
    GameManager::GameRecord()->ReleaseDifficuly = 2;
    Title()->ButtonStart();
    driver.RunFor(0.5);
    ASSERT_TRUE(Title()->animatedDifficulty->IsOpen());
    // The released value is the highest difficulty on offer, counted from zero: 2 shows buttons 0,
    // 1 and 2 and hides button 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Title()->difficultyButtons[i]->activeSelf(), i <= 2) << i;

    Title()->ButtonCloseDifficulty();
    driver.RunFor(0.5);
    EXPECT_FALSE(Title()->animatedDifficulty->IsOpen());
    // The record still releases only up to 2, so a fourth button after the next start can come
    // only from these cheat flags.
    GameManager::Instance->Cheat.IsDebug = true;
    GameManager::Instance->Cheat.fullDifficulty = true;
    Title()->ButtonStart();
    driver.RunFor(0.5);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Title()->difficultyButtons[i]->activeSelf()) << i;
}

TEST_F(SceneFlowTest, ARunResumesWhereItStoodAndASecondStartChangesNothing) {
    StandIn("Dungeon");
    StandIn("Battle");
    BootToTitle();
    GameManager::Instance->LoadData();
    // Two released difficulties make the start open the dialog instead of going straight on, which
    // gives the tap below a Button1 to press.
    GameManager::GameRecord()->ReleaseDifficuly = 1;
    GameManager::GameRecord()->SelectDifficulty = 1;
    GameManager::TeamRecord()->TeamStatus = TeamStatusCode::Dungeon;
    Title()->ButtonStart();
    driver.RunFor(0.5);
    ASSERT_TRUE(driver.Tap("TitleCanvas/Difficulty/Window/Button1")) << driver.lastError();
    // Difficulty 0 differs from the stored 1, so an accepted second choice would show in the check
    // of SelectDifficulty below.
    Title()->SelectDifficulty(0);  // a second choice while the first is under way
    ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Dungeon"; }, 5.0))
        << (errors.empty() ? world.ActiveSceneName() : errors.back());
    EXPECT_EQ(GameManager::GameRecord()->SelectDifficulty, 1);
    // A fresh start would have set the status to Ready, as the first-start case shows; an
    // unchanged Dungeon means the run was resumed.
    EXPECT_EQ(GameManager::TeamRecord()->TeamStatus, TeamStatusCode::Dungeon);
}

TEST_F(SceneFlowTest, AStartTowardsASceneNotBuiltYetLogsAndKeepsTheTitleRunning) {
    BootToTitle();
    ASSERT_TRUE(driver.Tap("StartButton"));
    // A fixed time is used because success here means the active scene does not change, which
    // leaves no condition to step until.
    driver.RunFor(2.0);
    EXPECT_EQ(world.ActiveSceneName(), "Title");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("'Ready' is not built yet"), std::string::npos);
    EXPECT_EQ(GameObject::Find("Curtain"), nullptr);  // no curtain left closed over the title
}

// The end of a run opens the result panel, whose title button leads back; a build whose catalogue names
// no result panel still tells the player in a message that leads to the title.
TEST_F(SceneFlowTest, TheEndOfARunIsToldOnScreenAndLeadsBackToTheTitle) {
    // foodNothing picks which ending is triggered, panel whether the catalogue names a result
    // panel, and key the text the player should then read. The same ending uses a different key in
    // each form, for example FoodNothing on the panel and RunOverFood in the message.
    struct Case {
        bool foodNothing;
        bool panel;
        const char* key;
    } cases[] = {{false, true, "Failed"},
                 {true, true, "FoodNothing"},
                 {false, false, "RunOverLost"},
                 {true, false, "RunOverFood"}};
    // Kept because the loop overwrites this entry in the shared content; it is written back after
    // the last case.
    const std::string catalogued = Content()->PrefabData.ResultPrefab;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Content()->PrefabData.ResultPrefab = c.panel ? catalogued : std::string();
        BootToTitle();
        StandIn("Dungeon");
        world.LoadScene("Dungeon");
        driver.Step(1);
        // Pins English before the run ends, since the message check below searches for an English
        // phrase and the expected text is looked up under the same setting.
        GameManager::Instance->SystemJapanese = false;
        GameManager::Instance->Cheat.IsDebug = false;
        if (c.foodNothing)
            GameManager::Instance->FoodNothing();
        else
            GameManager::Instance->Lost();
        const char* shown = c.panel ? "ResultPanel" : "MessageDialog";
        // Nothing may show after 0.9 seconds, and the result must appear within one more, so the
        // accepted delay lies between 0.9 and 1.9 seconds.
        driver.RunFor(0.9);
        EXPECT_EQ(GameObject::Find(shown), nullptr) << "the result waits a second";
        ASSERT_TRUE(driver.StepUntil([shown] { return GameObject::Find(shown) != nullptr; }, 1.0));
        // An absent key yields a marker that cannot match what is on screen, so a missing
        // translation fails the comparison.
        const std::string expected =
            Content()->LocalizeData.GetSystemLocalize(c.key, std::nullopt).value_or("(missing)");
        if (c.panel) {
            driver.RunFor(3.2);  // the panel's buttons act once it has faded in
            EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"), expected);
            ASSERT_TRUE(driver.Tap("ResultPanel/GameOver/Buttons/TitleButton")) << driver.lastError();
        } else {
            driver.RunFor(0.5);
            EXPECT_NE(driver.ReadText("MessageDialog/Window/Info/Text").value_or("").find("journey ends here"),
                      std::string::npos);
            EXPECT_EQ(driver.ReadText("MessageDialog/Window/Info/Text"), expected);
            ASSERT_TRUE(driver.Tap("MessageDialog/Window/CloseButton")) << driver.lastError();
        }
        ASSERT_TRUE(driver.StepUntil([this] { return world.ActiveSceneName() == "Title"; }, 5.0));
    }
    Content()->PrefabData.ResultPrefab = catalogued;
}

// Import is exercised with a file and the preferences alone, without a world or content tables.
// The memory backend keeps the imported saves out of the real preferences.
class SaveImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemoryBackend();
        dir = temp.path();
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the importer.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    TempDir temp{"save-import"};
    std::filesystem::path dir;
};

TEST_F(SaveImportTest, AGoodDocumentIsStoredCompactAndABadOneChangesNothing) {
    std::string error;
    ASSERT_TRUE(
        ImportSaveFile(Write("good.json", "{ \"IsLoaded\": false, \"ReleaseDifficuly\": 2 }"), &error))
        << error;
    std::string stored = Prefs::GetString(GameManager::SaveKey());
    // The input contains spaces, so a stored text without them shows that the document was written
    // out anew and not copied.
    EXPECT_EQ(stored.find(' '), std::string::npos);
    EXPECT_NE(stored.find("\"ReleaseDifficuly\":2"), std::string::npos);

    struct Case {
        std::string file, text, mentions;
    };
    // The first text breaks off inside a literal and is not valid JSON; the second is valid JSON
    // with a string where a number belongs. Both must be refused with the same message and leave
    // the earlier good save as it was.
    const Case cases[] = {{"broken.json", "{\"IsLoaded\": tru", "not a save document"},
                          {"wrong.json", "{\"ReleaseDifficuly\": \"two\"}", "not a save document"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ImportSaveFile(Write(c.file, c.text), &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(Prefs::GetString(GameManager::SaveKey()), stored);
    }
    EXPECT_FALSE(ImportSaveFile((dir / "missing.json").string(), &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

}  // namespace

namespace {

// The example saves under tests/fixtures/saves resume a run in a battle of the real content.
TEST(ExampleSaves, EachBattleSaveReadsBackIntoABattleWithKnownMonsters) {
    const char* files[] = {"plain_first_battle.json", "plain_battle.json", "plain_boss.json"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/" + name, std::ios::binary);
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        GameRecord record;
        auto error = engine::FromJson(text.str(), record);
        ASSERT_FALSE(error) << error->message;
        PlayRecord& play = record.GetPlayRecord();
        // The pointers are asserted from the outside in, because each later line dereferences the
        // one before.
        ASSERT_TRUE(play.TeamRecord);
        EXPECT_EQ(play.TeamRecord->TeamStatus, TeamStatusCode::Battle);
        ASSERT_TRUE(play.TeamRecord->DungeonRecord);
        // Without at least one monster the loop below would pass without checking anything.
        ASSERT_GT(play.TeamRecord->DungeonRecord->GetMosnterCount(), 0);
        for (auto& monster : play.TeamRecord->DungeonRecord->Monsters)
            EXPECT_NE(Content()->MonsterData.GetMonsterParams(monster->UnitCode()), nullptr)
                << monster->UnitCode();
        ASSERT_TRUE(play.TeamRecord->HeroRecord);
        EXPECT_GT(play.TeamRecord->HeroRecord->DeckRecord().GetSkillList().size(), 0u);
    }
}

// Each difficulty's button carries what it changes, in the language the title was opened in; a
// locked difficulty hides its words with its button.
TEST_F(SceneFlowTest, TheDifficultyDialogSaysWhatEachDifficultyChangesInBothLanguages) {
    // The last argument replaces a value already in the environment, and the setting stays in
    // force for the rest of the process.
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    const std::string shots = ShotDir() + "/title";
    std::filesystem::create_directories(shots);
    // The artist's sheets when they are built, so the picture shows the dialog as shipped.
    SpriteAtlas atlas;
    // The current atlas is a pointer to this local object, so it has to be withdrawn before the
    // test returns.
    if (atlas.Load(std::string(GENERATED_ASSETS_DIR) + "/art/sprites.json", nullptr)) SpriteAtlas::SetCurrent(&atlas);
    BootToTitle();
    std::array<std::array<std::string, 4>, 2> seen;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Set before the title is loaded again, because its labels take their language on opening.
        // The managers from the first boot persist, so this direct load stays on the title instead
        // of going back through the boot scene.
        GameManager::Instance->SystemJapanese = language == 0;
        world.LoadSceneImmediately("Title");
        driver.Step(2);
        GameManager::Instance->LoadData();
        GameManager::GameRecord()->ReleaseDifficuly = 2;
        Title()->ButtonStart();
        driver.RunFor(0.5);
        ASSERT_TRUE(Title()->animatedDifficulty->IsOpen());
        for (int i = 0; i < 4; ++i) {
            const std::string path = "TitleCanvas/Difficulty/Window/Button" + std::to_string(i) + "/Info/Text";
            const auto text = driver.ReadText(path);
            EXPECT_EQ(text.has_value(), i <= 2) << i;
            // Collected for all four difficulties, including the locked one whose label cannot be
            // read on screen, so the comparison after the loop covers every text.
            seen[static_cast<size_t>(language)][static_cast<size_t>(i)] =
                Content()->LocalizeData.GetUILocalize("DifficultyInfo" + std::to_string(i)).value_or("");
            EXPECT_FALSE(seen[static_cast<size_t>(language)][static_cast<size_t>(i)].empty()) << i;
            if (text) EXPECT_EQ(*text, seen[static_cast<size_t>(language)][static_cast<size_t>(i)]) << i;
        }
        ASSERT_TRUE(driver.Screenshot(shots + (language == 0 ? "/difficulty_ja.png" : "/difficulty_en.png")))
            << driver.lastError();
    }
    // Equal texts would mean that one language is showing the other's wording.
    for (int i = 0; i < 4; ++i) EXPECT_NE(seen[0][static_cast<size_t>(i)], seen[1][static_cast<size_t>(i)]) << i;
    // Cleared here and not left to TearDown, which runs after the local atlas is gone; the scene's
    // objects go before the atlas they may draw from is withdrawn.
    world.Clear();
    SpriteAtlas::SetCurrent(nullptr);
}

}  // namespace
