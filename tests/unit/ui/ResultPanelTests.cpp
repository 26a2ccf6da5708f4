/*
 * Drives the panel that ends a run through a simulated scene: a run is loaded, gained fame and a
 * turn count are set, the panel is opened, time is stepped, and buttons are tapped by path.
 * Results are read back from the shown text, the run's records and the saved string. The order
 * matters, because opening the panel already books the fame, so totals are noted and the gain set
 * before that. Requests for another scene are caught in a list instead of being carried out, which
 * lets the tests count them. Tests that open several panels in a loop destroy the old one and step
 * before opening the next, since panels are found by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/records/DeckRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/CanvasConfigController.h"
#include "game/ui/CanvasResultController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/ResultPrefabs.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::CanvasResultController;
using game::GameManager;
using game::ResultKind;
using game::SceneName;

namespace {

// Button names are appended directly to this prefix, so it has to end with the slash.
constexpr const char* ROOT = "ResultPanel/GameOver/Buttons/";

// A shipped run whose hero owns levelled cards, with the result template registered, the scene
// changes caught, a preparation scene to go back to and a simulated ads service.
class ResultPanelTest : public ::testing::Test {
  protected:
    // The run is loaded first because the database and the records used below come from it.
    void SetUp() override {
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        game::RegisterUiPrefabs(scene.database->PrefabData, std::string(TEST_SOURCE_DIR) + "/../assets");
        game::testing::CallbackStage& stage = game::testing::InstallCallbackStage(*scene.manager);
        // The requests are kept in order and compared as a whole list, so a second scene change
        // shows up as an extra entry.
        stage.OnCurtain = [this](SceneName s, game::TransitionMode) { curtains.push_back(s); };
        RegisterReady();
        ads::MobileAds::Reset();
        // A half-second countdown keeps shown advertisements short; tests wait this long plus a
        // margin.
        ads::MobileAds::Settings().countdown = 0.5;
        Platform::SetInternetReachableOverride(true);
        adsManager = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        // These pointers belong to the run just loaded. A test that loads a run again has to fetch
        // them again.
        play = GameManager::PlayRecord();
        team = GameManager::TeamRecord();
        auto& cards = GameManager::HeroRecord()->DeckRecord().SkillList;
        ASSERT_FALSE(cards.empty());
        // A level above 1 gives the deck something to lose when the panel sets the kept cards back
        // to level 1.
        cards.front()->Level = 3;
        scene.ClearWarnings();
    }
    // Both settings are static and would otherwise carry over into the next test.
    void TearDown() override {
        Platform::SetInternetReachableOverride(std::nullopt);
        ads::MobileAds::Reset();
    }
    // The preparation scene is someone else's; an empty one stands in so the way back is offered.
    void RegisterReady() {
        if (withReady) scene.world.RegisterScene("Ready", [](World&) {});
    }
    bool withReady = true;
    // A run of `turns` turns that gained `fame`.
    void Run(int fame, int turns) {
        play->ResetGainFame();
        play->AddGainFame(fame);
        team->SumProgress = turns;
    }
    // Fatal assertions need a void function, so a null panel is only recorded here and callers
    // assert on the result before using it. The single step lets the panel start before it is
    // inspected.
    CanvasResultController* Open(ResultKind kind) {
        CanvasResultController* panel = game::OpenResultPanel(kind);
        EXPECT_NE(panel, nullptr);
        scene.driver.Step(1);
        return panel;
    }
    // Long enough for isFinish to become true. Before that the buttons accept a tap but do nothing
    // with it.
    void WaitForFade() { scene.driver.RunFor(3.2); }
    // A missing object and one hidden by an inactive parent both count as not shown.
    bool Shown(const std::string& button) const {
        GameObject* o = scene.driver.Find(std::string(ROOT) + button);
        return o && o->activeInHierarchy();
    }
    // Returns what the driver reported for the tap itself, not whether the panel acted on it: a
    // tap during the fade returns true although no scene change follows.
    bool Tap(const std::string& button) {
        bool ok = scene.driver.Tap(std::string(ROOT) + button);
        scene.driver.RunFor(0.1);
        return ok;
    }
    // An unknown key gives a question mark, so a missing translation fails a comparison with the
    // shown caption.
    std::string System(const char* key) const {
        return scene.database->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or("?");
    }
    // An empty optional differs from every string, so a missing label fails the comparison as
    // well.
    std::optional<std::string> FameShown() const { return scene.driver.ReadText("ResultPanel/GameOver/Fame/Text"); }
    std::optional<std::string> Message() const { return scene.driver.ReadText("MessageDialog/Window/Info/Text"); }
    // A failed assertion here leaves just this helper, not the calling test, which then goes on
    // without an advertisement.
    void LoadAdvert() {
        adsManager->StartAdsManager();
        scene.driver.RunFor(1.6);
        ASSERT_TRUE(adsManager->IsLoadedRewadad());
    }

    uitest::UiTestScene scene;
    // Borrowed pointers: the component lives on its game object and the records live in the loaded
    // run.
    game::AdsManager* adsManager = nullptr;
    game::PlayRecord* play = nullptr;
    game::TeamRecord* team = nullptr;
    std::vector<SceneName> curtains;
};

// Every outcome books the run the same way; the caption, the music and the way back differ.
TEST_F(ResultPanelTest, EachOutcomeBooksTheFameKeepsTheCardsAndEndsTheRun) {
    struct Case {
        ResultKind kind;
        const char* caption;
        bool returnShown;
    };
    // Of these outcomes only the clear offers no way back to the preparation. The caption doubles
    // as the localization key and the trace name.
    const Case cases[] = {{ResultKind::Failed, "Failed", true},
                          {ResultKind::FoodNothing, "FoodNothing", true},
                          {ResultKind::Retire, "Retire", true},
                          {ResultKind::Clear, "Clear", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Reloading gives each outcome a run that the previous one has not already closed.
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        play = GameManager::PlayRecord();
        team = GameManager::TeamRecord();
        // Starting from Battle makes the later check for Ready prove that the panel changed the
        // status.
        team->TeamStatus = game::TeamStatusCode::Battle;
        // The list is copied but its entries are pointers, so setting the level here changes the
        // hero's own card, and the pointers remain for comparison after the run is closed.
        auto owned = GameManager::HeroRecord()->DeckRecord().SkillList;
        owned.front()->Level = 4;
        const int fameBefore = play->GetFame();
        Run(37, 9);
        CanvasResultController* panel = Open(c.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(scene.driver.ReadText("ResultPanel/Caption/Text"), System(c.caption));
        // Opening moves the 37 pending points into the total and leaves the pending counter at 0,
        // while the panel keeps 37 of its own to display.
        EXPECT_EQ(play->GetFame(), fameBefore + 37);
        EXPECT_EQ(play->GetGainFame(), 0);
        EXPECT_EQ(panel->gainFame, 37);
        EXPECT_EQ(FameShown(), "37");
        EXPECT_EQ(team->TeamStatus, game::TeamStatusCode::Ready) << "the title must not resume the run";
        // Asserted because the loop indexes the kept cards by the size of the owned list.
        ASSERT_EQ(play->TakeOutSkills.size(), owned.size());
        for (size_t i = 0; i < owned.size(); ++i) {
            EXPECT_EQ(play->TakeOutSkills[i], owned[i]) << "the same cards the hero owned";
            // The cards keep their identity but lose their levels; the first one drops from 4 to
            // 1.
            EXPECT_EQ(play->TakeOutSkills[i]->Level, 1);
        }
        // Booked into the save at once.
        scene.driver.Step(1);
        const std::string saved = Prefs::GetString(GameManager::SaveKey(), "");
        // The pending gain must be 0 in the saved text too, or a reload would bring back fame that
        // was already booked.
        EXPECT_NE(saved.find("\"_gainFame\":0"), std::string::npos);
        WaitForFade();
        EXPECT_EQ(Shown("ReturnButton"), c.returnShown);
        EXPECT_TRUE(Shown("TitleButton"));
        game::SoundManager* sound = game::SoundManager::Instance();
        // The music is checked for lost runs, and skipped where no sound manager or music list is
        // present.
        if (sound && !sound->BGMParamsList.empty() && c.kind != ResultKind::Clear) {
            EXPECT_TRUE(sound->BGMSource->isPlaying()) << "the music of a lost run plays";
        }
        GameObject::Destroy(&panel->gameObject());
        // The step lets the removal take effect before another panel of the same name is opened.
        scene.driver.Step(1);
    }
}

TEST_F(ResultPanelTest, TheClearReleasesTheNextDifficultyOnlyFromTheHighestOne) {
    struct Case {
        int selected, released, expected;
    };
    // The cases fit one rule: the released value rises to selected + 1 but is not lowered.
    // Selected 1 with 1 released gives 2, selected 0 with 1 released stays at 1, and selected 3
    // with 0 released gives 4.
    for (const Case c : {Case{1, 1, 2}, Case{0, 1, 1}, Case{3, 0, 4}}) {
        SCOPED_TRACE(c.selected);
        game::GameRecord* record = GameManager::GameRecord();
        record->SelectDifficulty = c.selected;
        record->ReleaseDifficuly = c.released;
        CanvasResultController* panel = Open(ResultKind::Clear);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(record->ReleaseDifficuly, c.expected);
        GameObject::Destroy(&panel->gameObject());
        scene.driver.Step(1);
    }
}

// The buttons wait for the fade; then the return goes to the preparation and the title button to the
// title, each with a fresh run saved; a build without the preparation goes to the title instead.
class ResultPanelWithoutReady : public ResultPanelTest {
  protected:
    // The flag has to be cleared before the base setup runs, because that is where the scene would
    // be registered.
    void SetUp() override {
        withReady = false;
        ResultPanelTest::SetUp();
    }
};

TEST_F(ResultPanelWithoutReady, TheReturnGoesToTheTitleWhenThereIsNoPreparation) {
    Run(10, 2);
    CanvasResultController* panel = Open(ResultKind::Failed);
    ASSERT_NE(panel, nullptr);
    WaitForFade();
    // The return button is still there to be tapped; the missing scene changes only where it
    // leads.
    ASSERT_TRUE(Tap("ReturnButton"));
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Title});
}

TEST_F(ResultPanelTest, TheButtonsActAfterTheFadeAndLeadOnWithAFreshRun) {
    struct Case {
        const char* button;
        bool readyBuilt;
        SceneName expected;
    };
    for (const Case c : {Case{"ReturnButton", true, SceneName::Ready}, Case{"TitleButton", true, SceneName::Title}}) {
        SCOPED_TRACE(std::string(c.button) + (c.readyBuilt ? "" : " without Ready"));
        // Guards the premise of the case. The run without a preparation scene has its own fixture,
        // as registration happens during setup.
        ASSERT_EQ(scene.world.HasScene("Ready"), c.readyBuilt);
        curtains.clear();
        Run(10, 2);
        // Food at 3 and two turns of progress give the reset something to undo.
        team->Food = 3;
        CanvasResultController* panel = Open(ResultKind::Failed);
        ASSERT_NE(panel, nullptr);
        // Kept just to compare addresses after the reset. The team record is still read through
        // its old pointer below, so the reset has to refill that object in place.
        auto* heroBefore = GameManager::HeroRecord();
        // This tap lands while the panel is still fading, so it must leave the list of scene
        // changes empty.
        ASSERT_TRUE(Tap(c.button));
        EXPECT_TRUE(curtains.empty()) << "the fade has not finished";
        WaitForFade();
        ASSERT_TRUE(panel->isFinish);
        ASSERT_TRUE(Tap(c.button));
        // The second tap still reaches the button but must not ask for another scene change or
        // reset the run again.
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(curtains, std::vector<SceneName>{c.expected}) << "one scene change, however often tapped";
        EXPECT_NE(GameManager::HeroRecord(), heroBefore) << "the run was reset";
        EXPECT_EQ(team->Food, play->BaseFood);
        EXPECT_EQ(team->SumProgress, 0);
        GameObject::Destroy(&panel->gameObject());
        scene.driver.Step(1);
        scene.ClearWarnings();
    }
}

TEST_F(ResultPanelTest, TheAdvertisementIsOfferedOnlyForFameAfterMoreThanFourTurns) {
    struct Case {
        int fame, turns;
        bool offered;
    };
    // The pairs sit on the borders: 5 turns qualify and 4 do not, 1 fame is enough, and 0 fame
    // gets no offer even after 30 turns.
    for (const Case c : {Case{37, 5, true}, Case{37, 4, false}, Case{0, 30, false}, Case{1, 20, true}}) {
        SCOPED_TRACE(std::to_string(c.fame) + " fame, " + std::to_string(c.turns) + " turns");
        Run(c.fame, c.turns);
        CanvasResultController* panel = Open(ResultKind::Failed);
        ASSERT_NE(panel, nullptr);
        WaitForFade();
        EXPECT_EQ(Shown("AdButton"), c.offered);
        GameObject::Destroy(&panel->gameObject());
        scene.driver.Step(1);
    }
}

TEST_F(ResultPanelTest, AWatchedAdvertisementDoublesTheFameOnce) {
    // Loaded before the panel opens, so that the button can be pressed once the fade is over.
    LoadAdvert();
    // Noted before the panel books anything. Opening adds 37 and the watched advertisement another
    // 37, which gives the 74 expected below.
    const int before = play->GetFame();
    Run(37, 9);
    CanvasResultController* panel = Open(ResultKind::Failed);
    ASSERT_NE(panel, nullptr);
    WaitForFade();
    ASSERT_TRUE(panel->AdButtonObject->interactable);
    ASSERT_TRUE(Tap("AdButton"));
    EXPECT_TRUE(panel->IsAdShowing());
    // Called directly, so it is the panel's own guard that holds the player back and not the
    // advertisement covering the button.
    panel->ButtonReturn();
    EXPECT_TRUE(curtains.empty()) << "no way out while the advertisement plays";
    // With the countdown at 0.5 this waits 0.9 seconds, enough for the reward to arrive and the
    // panel to update.
    scene.driver.RunFor(ads::MobileAds::Settings().countdown + 0.4);
    EXPECT_EQ(play->GetFame(), before + 74);
    EXPECT_EQ(FameShown(), "74");
    EXPECT_FALSE(Shown("AdButton"));
    EXPECT_TRUE(panel->AdEffectObject->activeInHierarchy());
    EXPECT_FALSE(panel->IsAdShowing());
    scene.driver.Step(1);
    EXPECT_NE(Prefs::GetString(GameManager::SaveKey(), "").find("\"_fame\":" + std::to_string(before + 74)),
              std::string::npos);
    // The way out opens again once the advertisement has ended.
    EXPECT_TRUE(Tap("ReturnButton"));
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Ready});
}

// A show that fails tells its code; without an advertisement ready the button cannot be pressed, and a
// direct call says so with -1. Either way the fame stays booked once and the offer stays.
TEST_F(ResultPanelTest, AFailedAdvertisementTellsItsCodeAndLosesNothing) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "show fails" : "nothing loaded");
        // The service is reset and the manager replaced, so an advertisement loaded in the first
        // pass cannot make the second one look ready.
        ads::MobileAds::Reset();
        ads::MobileAds::Settings().countdown = 0.5;
        ads::MobileAds::Settings().failShows = loaded;
        GameObject::Destroy(&adsManager->gameObject());
        scene.driver.Step(1);
        adsManager = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        if (loaded) LoadAdvert();
        const int before = play->GetFame();
        Run(37, 9);
        CanvasResultController* panel = Open(ResultKind::Retire);
        ASSERT_NE(panel, nullptr);
        WaitForFade();
        EXPECT_EQ(panel->AdButtonObject->interactable, loaded);
        // A button that is not interactable cannot be tapped, so the case without an advertisement
        // calls the handler itself.
        if (loaded)
            ASSERT_TRUE(Tap("AdButton"));
        else
            panel->ButtonAd();
        scene.driver.RunFor(0.6);
        const int code = loaded ? ads::Simulation::SHOW_ERROR_CODE : -1;
        EXPECT_EQ(Message(), scene.database->LocalizeData.GetSystemLocalize("AdsError", std::to_string(code)));
        EXPECT_EQ(play->GetFame(), before + 37);
        EXPECT_EQ(FameShown(), "37");
        EXPECT_TRUE(Shown("AdButton"));
        EXPECT_FALSE(panel->IsAdShowing());
        EXPECT_FALSE(panel->AdEffectObject->activeInHierarchy());
        // Left open, this dialog would still answer when the next pass reads its message.
        if (GameObject* dialog = GameObject::Find("MessageDialog")) GameObject::Destroy(dialog);
        GameObject::Destroy(&panel->gameObject());
        scene.driver.Step(2);
    }
}

// Retiring from the configuration panel ends on the result panel as a retirement.
TEST_F(ResultPanelTest, RetiringFromTheConfigurationPanelShowsTheRetirement) {
    Run(12, 6);
    GameObject* config = game::CreateConfigPanel();
    config->GetComponent<game::CanvasConfigController>()->Setup(false, "Dungeon");
    scene.driver.RunFor(0.4);
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/Buttons/RetireButton")) << scene.driver.lastError();
    // Retiring takes two taps: the first opens a question, and the yes button confirms it.
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/RetireCheck/Window/YesButton")) << scene.driver.lastError();
    // The result panel is not there at once; this leaves time for the change from one panel to the
    // other.
    scene.driver.RunFor(1.1);
    auto* panel = GameObject::Find("ResultPanel") ? GameObject::Find("ResultPanel")->GetComponent<CanvasResultController>()
                                                  : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(scene.driver.ReadText("ResultPanel/Caption/Text"), System("Retire"));
    EXPECT_EQ(panel->gainFame, 12);
    EXPECT_EQ(GameObject::Find("ConfigPanel"), nullptr);
}

// The autoplay answer taps through the panel and ends in the preparation, watching the advertisement
// on some seeds.
TEST_F(ResultPanelTest, TheBotTapsItsWayBackToThePreparation) {
    LoadAdvert();
    int watched = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding makes the bot's choices repeatable, so the number of watched advertisements does
        // not vary between test runs.
        Random::InitState(seed);
        curtains.clear();
        Run(20, 9);
        const int before = play->GetFame();
        CanvasResultController* panel = Open(ResultKind::Failed);
        ASSERT_NE(panel, nullptr);
        // At 0.35 seconds a move, 40 moves give the bot about 14 seconds to find its way out
        // before the test fails.
        for (int move = 0; move < 40 && curtains.empty(); ++move) {
            game::PanelBots::Move();
            scene.driver.RunFor(0.35);
        }
        EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Ready});
        const int gained = play->GetFame() - before;
        // The gain is 20 when the bot declined and 40 when it watched; anything else means the
        // fame was booked a wrong number of times.
        EXPECT_TRUE(gained == 20 || gained == 40) << gained;
        watched += gained == 40;
        GameObject::Destroy(&panel->gameObject());
        scene.driver.Step(1);
        scene.driver.RunFor(2);  // the next advertisement loads
    }
    // Together the two checks require between 1 and 5 watched advertisements in six seeds, so both
    // choices are exercised.
    EXPECT_GT(watched, 0) << "the bot never tried the advertisement";
    EXPECT_LT(watched, 6) << "the bot always watched";
}

// The panel in both languages: a lost run with the advertisement offered, the doubled fame, a clear.
TEST_F(ResultPanelTest, ScreenshotsInBothLanguages) {
    if (!scene.HasArt()) GTEST_SKIP() << "the sprite sheets are not built";
    TempDir temp;
    const char* env = std::getenv("RESULT_SHOTS_DIR");
    // Without the environment variable the pictures go into the temporary folder.
    const std::string dir = env ? env : temp.path();
    LoadAdvert();
    for (int lang : {0, 1}) {
        const std::string tag = lang == 0 ? "ja" : "en";
        scene.SetLanguage(lang);
        struct Shot {
            ResultKind kind;
            bool watch;
            const char* name;
        };
        for (const Shot s : {Shot{ResultKind::Failed, false, "failed"}, Shot{ResultKind::FoodNothing, true, "doubled"},
                             Shot{ResultKind::Clear, false, "clear"}}) {
            Run(37, 9);
            CanvasResultController* panel = Open(s.kind);
            ASSERT_NE(panel, nullptr);
            WaitForFade();
            if (s.watch) {
                ASSERT_TRUE(Tap("AdButton"));
                scene.driver.RunFor(ads::MobileAds::Settings().countdown + 0.4);
            }
            ASSERT_TRUE(scene.driver.Screenshot(dir + "/result_" + tag + "_" + s.name + ".png"))
                << scene.driver.lastError();
            GameObject::Destroy(&panel->gameObject());
            scene.driver.Step(1);
            // Gives the ads manager time to load another advertisement after one was watched.
            scene.driver.RunFor(2);
        }
    }
    // Warnings from both languages are gathered and reported as failures after the last picture.
    for (const auto& w : scene.Warnings()) ADD_FAILURE() << "warning: " << w;
}

}  // namespace
