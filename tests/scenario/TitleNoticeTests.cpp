// The real title scene telling the player what became of the store and the save, in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedAtlas.h"
#include "engine/app/TestDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/TitleScene.h"
#include "game/ui/UiLayout.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"

namespace game::scenario {
namespace {

// Paths of the notice's text and close button; the tests tell whether a notice is up by whether
// the text can be read.
constexpr const char* NOTICE_TEXT = "NoticeDialog/Window/Info/Text";
constexpr const char* NOTICE_CLOSE = "NoticeDialog/Window/CloseButton";

// Runs the title scene on the shipped content with an in-memory store. Curtains are only recorded,
// never followed, so the title stays loaded and a test can see where the game wanted to go.
class TitleNoticeScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        engine::Prefs::UseMemoryBackend();
        RecordHooks::Reset();
        database = InstallShippedContent();
        // A fatal failure here ends SetUp early, with `manager` and `stage` still null; TearDown
        // runs all the same.
        ASSERT_TRUE(database);
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->SetDatabase(database);
        manager->SystemJapanese = false;
        stage = &testing::InstallCallbackStage(*manager);
        stage->OnCurtain = [this](SceneName scene, TransitionMode) { curtains.push_back(scene); };
        RegisterTitleScene(world);
    }
    // The world goes first, while the database and templates its objects may use are still in
    // place; the globals are reset after it.
    void TearDown() override {
        world.Clear();
        RecordHooks::Reset();
        PrefabData::ClearTemplates();
        DatabaseOperator::SetCurrent(nullptr);
        engine::Prefs::UseMemoryBackend();
        engine::Debug::SetConsoleEnabled(true);
    }
    void EnterTitle() {
        world.LoadSceneImmediately(ToString(SceneName::Title));
        driver.RunFor(0.5);
    }
    // An unknown ID gives a visible placeholder such as "<missing StoreReadOnly>", so a gap in the
    // tables shows up in the failed comparison.
    std::string System(const std::string& id, const std::string& argument = "") const {
        return database->LocalizeData.GetSystemLocalize(id, argument).value_or("<missing " + id + ">");
    }
    std::optional<std::string> Notice() const { return driver.ReadText(NOTICE_TEXT); }
    // The assertion leaves only this helper, so a test goes on after a failed tap. The 0.6 seconds
    // give the scene time to react before the next check.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path)) << path << ": " << driver.lastError();
        driver.RunFor(0.6);
    }

    // Declared before the event system and the driver, which are built on references to it.
    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    testing::CallbackStage* stage = nullptr;
    std::vector<SceneName> curtains;
};

TEST_F(TitleNoticeScenario, AStoreThatCannotBeWrittenOrWasMovedAsideIsToldOnceInEitherLanguage) {
    using Result = engine::PrefsOpenReport::Result;
    struct Case {
        engine::PrefsOpenReport report;
        std::string id, argument;
    };
    // In the last case the report carries a full path, but the notice is expected to name only its
    // final part, "prefs.db.broken.2".
    const Case cases[] = {
        {{Result::ReadOnly, "attempt to write a readonly database", ""}, "StoreReadOnly", ""},
        {{Result::Unavailable, "unable to open database file", ""}, "StoreUnavailable", ""},
        {{Result::Opened, "", "/home/player/.local/share/prefs.db.broken.2"},
         "StoreMovedAside",
         "prefs.db.broken.2"},
    };
    for (const Case& c : cases) {
        for (bool japanese : {false, true}) {
            SCOPED_TRACE(c.id + (japanese ? " ja" : " en"));
            manager->SystemJapanese = japanese;
            // The manager outlives the scene loads, so the flag is reset for each of the six
            // passes, three reports in two languages. Without this, only the first pass would see
            // a notice.
            manager->StoreNoticeShown = false;
            engine::Prefs::SetOpenReport(c.report);
            EnterTitle();
            const std::string expected = System(c.id, c.argument);
            // Guards against a missing text: the placeholder for these three IDs contains neither
            // word, so it fails here.
            EXPECT_NE(expected.find(japanese ? "セーブ" : "save"), std::string::npos) << expected;
            EXPECT_EQ(Notice(), expected);
            Tap(NOTICE_CLOSE);
            EXPECT_FALSE(Notice()) << "closed by a tap";
            // The flag is left alone this time, and the same report must now stay silent.
            EnterTitle();
            EXPECT_FALSE(Notice()) << "said once a session, not at every return to the title";
        }
    }
    // With the flag reset, silence can only come from the default report and not from a notice
    // already given.
    manager->StoreNoticeShown = false;
    engine::Prefs::SetOpenReport({});
    EnterTitle();
    EXPECT_FALSE(Notice()) << "a store that opened well says nothing";
}

TEST_F(TitleNoticeScenario, AnUnreadableSaveIsToldAtStartAndThePlayGoesOnAfterTheNotice) {
    struct Case {
        std::string stored;
        std::string id, argument;
    };
    // The first text is not JSON at all. The second parses, but two of its values do not fit their
    // fields, and the notice is expected with the argument "2".
    const Case cases[] = {
        {"{this is no save", "SaveKeptAside", ""},
        {R"({"TutorialNo":"eight","Review":null})", "SaveRecovered", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        curtains.clear();
        engine::Prefs::UseMemoryBackend();
        engine::Prefs::SetString(GameManager::SaveKey(), c.stored);
        // With no record in memory, the tap on the start button has to go to the stored text.
        GameManager::SetGameRecord(nullptr);
        EnterTitle();
        // Entering the title says nothing about the save yet; the notice comes with the tap on the
        // start button.
        EXPECT_FALSE(Notice());
        Tap("StartButton");
        EXPECT_EQ(Notice(), System(c.id, c.argument));
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), c.stored)
            << "nothing is written before the player has read it";
        // The copy under ".broken" must already exist while the notice is up, since closing it
        // lets the new game overwrite the main key.
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey() + ".broken"), c.stored);
        EXPECT_TRUE(curtains.empty());
        Tap(NOTICE_CLOSE);
        driver.RunFor(0.5);
        EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Ready}) << "on to the new game";
        EXPECT_NE(engine::Prefs::GetString(GameManager::SaveKey()), c.stored) << "the new game is saved";
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey() + ".broken"), c.stored);
    }
}

TEST_F(TitleNoticeScenario, TheNoticesFitTheScreenInBothLanguages) {
    TempDir temp;
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        manager->SystemJapanese = japanese;
        for (const char* id : {"StoreReadOnly", "SaveRecovered"}) {
            manager->StoreNoticeShown = false;
            engine::Prefs::SetOpenReport({engine::PrefsOpenReport::Result::ReadOnly, "refused", ""});
            EnterTitle();
            // The read-only store notice comes up first in both rounds. For the save notice it is
            // closed, then a save with one unfitting value is planted and started, so the shot
            // shows the second dialog.
            if (std::string(id) == "SaveRecovered") {
                Tap(NOTICE_CLOSE);
                engine::Prefs::SetString(GameManager::SaveKey(), R"({"TutorialNo":"x"})");
                GameManager::SetGameRecord(nullptr);
                Tap("StartButton");
            }
            ASSERT_TRUE(Notice()) << id;
            testing::TakeAndCheckShot(driver, "TITLE_SHOTS_DIR", temp,
                                      std::string("notice_") + id + "_" + lang, {{{120, 400, 480, 480}, 20}});
            Tap(NOTICE_CLOSE);
        }
    }
}

}  // namespace
}  // namespace game::scenario
