/*
 * Drives the message dialog, the configuration panel and the condition window through a test
 * scene, tapping buttons by their object path and reading back texts, sounds, stored settings and
 * warnings. A test typically builds its own scene, creates a panel, waits until the opening
 * animation is over, acts on it and then steps the scene until the expected result shows. Data
 * such as localized texts, stored volumes and templates has to be in place before the call that
 * reads it. Closing is checked by looking the panel up by name until it is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiTestScene.h"
#include "game/ui/AdsErrorDialog.h"
#include "tests/support/CallbackStage.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio_ads/SoundManager.h"
#include "game/data/ConditionParams.h"
#include "game/data/PrefabData.h"
#include "game/records/ConditionStatus.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasConditionInfoController.h"
#include "game/ui/CanvasConfigController.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/UiPrefabs.h"

using namespace engine;
using game::SoundManager;

namespace {

// Steps the scene until the dialog is open and no longer moving, and returns false if that takes
// longer than the limit. Tests call it before tapping, so that the buttons are in their final
// place.
bool Opened(uitest::UiTestScene& scene, GameObject* root) {
    auto* dialog = root->GetComponent<game::AnimatedDialog>();
    return scene.driver.StepUntil([&] { return dialog->IsOpen() && !dialog->IsTransition; }, 2.0);
}

// The counter runs on from whatever was played earlier, so a test takes its value before an action
// and compares the difference.
int EffectsPlayed() {
    return SoundManager::Instance()->SESource->playedSinceStop();
}

TEST(MessageDialogTest, ShowsItsTextAndGoesAwayOnClose) {
    uitest::UiTestScene scene;
    GameObject* root = game::CreateMessageDialog();
    root->GetComponent<game::CanvasDialogController>()->ShowInfo("A crate of iron");
    ASSERT_TRUE(Opened(scene, root));
    EXPECT_EQ(scene.driver.ReadText("MessageDialog/Window/Info/Text"), "A crate of iron");
    EXPECT_EQ(scene.driver.Find("MessageDialog/Window/Icon"), nullptr) << "no icon was given";
    EXPECT_EQ(scene.driver.ReadText("MessageDialog/Window/CloseButton/Text"), "閉じる");
    // Read after the dialog has opened, so that a sound played while opening is not counted as the
    // cancel sound.
    const int before = EffectsPlayed();
    ASSERT_TRUE(scene.driver.Tap("MessageDialog/Window/CloseButton")) << scene.driver.lastError();
    EXPECT_EQ(EffectsPlayed(), before + 1) << "the cancel sound";
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("MessageDialog") == nullptr; }, 2.0));
}

TEST(MessageDialogTest, AFailedAdvertIsToldWithItsCode) {
    uitest::UiTestScene scene;
    game::LocalizeParams text;
    text.ID = "AdsError";
    // The {0} takes the error code: with language 1 and code 3, "Advert failed ({0})" becomes
    // "Advert failed (3)".
    text.Localizes = {"広告エラー {0}", "Advert failed ({0})"};
    scene.database->LocalizeData.SystemLocalizeList.push_back(text);
    scene.SetLanguage(1);
    game::ShowAdsErrorDialog(3);
    scene.driver.RunFor(0.5);
    EXPECT_EQ(scene.driver.ReadText("MessageDialog/Window/Info/Text"), "Advert failed (3)");
    ASSERT_TRUE(scene.driver.Tap("MessageDialog/Window/CloseButton")) << scene.driver.lastError();
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("MessageDialog") == nullptr; }, 2.0));
}

TEST(MessageDialogTest, AKeptDialogIsOnlyHiddenAndCanOpenAgain) {
    uitest::UiTestScene scene;
    GameObject* root = game::CreateMessageDialog();
    auto* controller = root->GetComponent<game::CanvasDialogController>();
    // These two flags turn closing into hiding: the root object survives the close, and the same
    // dialog can be opened a second time.
    controller->_isDestroy = false;
    controller->_isDenable = true;
    ASSERT_TRUE(Opened(scene, root));
    ASSERT_TRUE(scene.driver.Tap("MessageDialog/Window/CloseButton"));
    auto* dialog = root->GetComponent<game::AnimatedDialog>();
    ASSERT_TRUE(scene.driver.StepUntil([&] { return !dialog->IsOpen(); }, 2.0));
    // The extra steps give a late destruction time to happen, so the check below would notice it.
    scene.driver.Step(2);
    EXPECT_FALSE(root->IsDestroyed());
    dialog->Open();
    EXPECT_TRUE(Opened(scene, root));
}

// What the configuration panel offers depends on the build and the scene.
TEST(ConfigPanelTest, ShowsOnlyTheButtonsTheBuildAndSceneAllow) {
    // The expected values follow simple rules: save and developer need a debug build, clear needs
    // a debug build on the title scene, and retire needs the battle scene in either build. The
    // title button shows in all four cases, and the retire question starts hidden.
    struct Case {
        bool debug;
        const char* scene;
        bool save, clear, retire, developer;
    };
    for (Case c :
         {Case{false, "Title", false, false, false, false}, Case{false, "Battle", false, false, true, false},
          Case{true, "Title", true, true, false, true}, Case{true, "Battle", true, false, true, true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.debug ? " debug" : " release"));
        uitest::UiTestScene scene;
        GameObject* root = game::CreateConfigPanel();
        auto* config = root->GetComponent<game::CanvasConfigController>();
        config->Setup(c.debug, c.scene);
        EXPECT_EQ(config->SaveButtonObject->activeSelf(), c.save);
        EXPECT_EQ(config->ClearButtonObject->activeSelf(), c.clear);
        EXPECT_EQ(config->RetireButtonObject->activeSelf(), c.retire);
        EXPECT_EQ(config->DebugObject->activeSelf(), c.developer);
        EXPECT_TRUE(config->TitleButtonObject->activeSelf());
        EXPECT_FALSE(config->RetireCheckObject->activeSelf());
    }
}

TEST(ConfigPanelTest, SlidersStartFromTheStoredVolumesWriteAtOnceAndSaveOnClose) {
    uitest::UiTestScene scene;
    // Both volumes are stored before the panel exists, because the sliders take their starting
    // position from them. The two values differ, so swapped sliders would be noticed.
    Prefs::SetFloat("BGMVOLUME", 0.8f);
    Prefs::SetFloat("SEVOLUME", 0.3f);
    GameObject* root = game::CreateConfigPanel();
    auto* config = root->GetComponent<game::CanvasConfigController>();
    ASSERT_TRUE(Opened(scene, root));
    EXPECT_FLOAT_EQ(config->BGMVolumeSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(config->SEVolumeSlider->value(), 0.3f);

    // Drag the music knob to the left end and tap the effect slider three quarters along.
    ASSERT_TRUE(scene.driver.Drag("ConfigPanel/Window/BGMVolumeSlider", {-600, 0}))
        << scene.driver.lastError();
    SoundManager* sound = SoundManager::Instance();
    // The drag goes far past the left end of the slider, so the value stops at exactly 0 instead
    // of depending on the knob's pixel position.
    EXPECT_FLOAT_EQ(config->BGMVolumeSlider->value(), 0.0f);
    // The slider's value has to reach both the manager's current volume and the playing source
    // without the panel being closed.
    EXPECT_FLOAT_EQ(sound->CurrentBGMVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound->BGMSource->volume(), 0.0f);
    config->SEVolumeSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(sound->SESource->volume(), 0.75f);
    // The fallback of -1 is no valid volume, so a missing key could not be mistaken for a stored
    // one.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVOLUME", -1), 0.8f) << "nothing is stored before closing";

    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/CloseButton"));
    // Checked straight after the tap, before waiting for the panel to disappear: storing belongs
    // to the close button, not to the end of the closing animation.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVOLUME", -1), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SEVOLUME", -1), 0.75f);
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("ConfigPanel") == nullptr; }, 2.0));
}

TEST(ConfigPanelTest, RetireAsksFirstAndNoKeepsThePanel) {
    uitest::UiTestScene scene;
    GameObject* root = game::CreateConfigPanel();
    auto* config = root->GetComponent<game::CanvasConfigController>();
    config->Setup(true, "Battle");
    ASSERT_TRUE(Opened(scene, root));
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/Buttons/RetireButton")) << scene.driver.lastError();
    EXPECT_TRUE(config->RetireCheckObject->activeSelf());
    // The question covers the panel: its buttons cannot be reached meanwhile.
    scene.driver.Tap("ConfigPanel/Window/CloseButton");  // lands on the question's backdrop
    // Had the tap reached the close button, the panel would be closing by now; the wait gives that
    // time to show.
    scene.driver.RunFor(0.5);
    ASSERT_NE(GameObject::Find("ConfigPanel"), nullptr);
    EXPECT_TRUE(config->RetireCheckObject->activeSelf());
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/RetireCheck/Window/NoButton"));
    EXPECT_FALSE(config->RetireCheckObject->activeSelf());
    // Long enough for a retirement to run its course, since that takes about one second, so a
    // wrongly started one would not go unnoticed.
    scene.driver.RunFor(2.0);
    EXPECT_NE(GameObject::Find("ConfigPanel"), nullptr);
}

TEST(ConfigPanelTest, RetiringStopsTheMusicAndOpensTheResultPanelOneSecondLater) {
    uitest::UiTestScene scene;
    int created = 0;
    // The template counts its own calls, which lets the test tell when the result panel is created
    // and that it happens only once.
    game::PrefabData::RegisterTemplate("ResultPanel", [&](Transform*) {
        ++created;
        return GameObject::Create("ResultPanel");
    });
    GameObject* handed = nullptr;
    game::CanvasConfigController::OnRetireResult = [&](GameObject* result) { handed = result; };
    SoundManager* sound = SoundManager::Instance();
    if (sound->BGMParamsList.empty()) GTEST_SKIP() << "the shipped clips are not built";
    sound->PlayBGM(sound->BGMParamsList.front().Code);

    GameObject* root = game::CreateConfigPanel();
    root->GetComponent<game::CanvasConfigController>()->Setup(false, "Battle");
    ASSERT_TRUE(Opened(scene, root));
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/Buttons/RetireButton"));
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/RetireCheck/Window/YesButton"));
    // The music stops with the answer itself, while the result panel is still a second away.
    EXPECT_FALSE(sound->BGMSource->isPlaying());
    // The two waits bracket the one-second delay: at 0.9 nothing has been created yet, at 1.1 the
    // panel is there.
    scene.driver.RunFor(0.9);
    EXPECT_EQ(created, 0);
    scene.driver.RunFor(0.2);
    EXPECT_EQ(created, 1);
    // The hook must receive the very object that the template made, not just a notice that one
    // exists.
    EXPECT_EQ(handed, GameObject::Find("ResultPanel"));
    scene.driver.Step(1);
    EXPECT_EQ(GameObject::Find("ConfigPanel"), nullptr);
    // The hook is a static member and outlives this test, while its lambda refers to the local
    // variable that receives the panel.
    game::CanvasConfigController::OnRetireResult = nullptr;
}

// This test registers no result panel template. Answering yes must then change nothing: the music
// plays on, the configuration panel stays, and a single warning names what is lacking.
TEST(ConfigPanelTest, RetiringWithoutAResultPanelSaysSoAndLeavesTheRunAlone) {
    uitest::UiTestScene scene;
    SoundManager* sound = SoundManager::Instance();
    if (sound->BGMParamsList.empty()) GTEST_SKIP() << "the shipped clips are not built";
    sound->PlayBGM(sound->BGMParamsList.front().Code);
    GameObject* root = game::CreateConfigPanel();
    root->GetComponent<game::CanvasConfigController>()->Setup(false, "Battle");
    ASSERT_TRUE(Opened(scene, root));
    // Cleared once the panel is open, so the count of one below covers only what the retirement
    // itself reports.
    scene.ClearWarnings();
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/Buttons/RetireButton"));
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/RetireCheck/Window/YesButton"));
    // Outlasts the one-second delay of a normal retirement, so a late stop or close would still be
    // caught.
    scene.driver.RunFor(2.0);
    EXPECT_TRUE(sound->BGMSource->isPlaying());
    EXPECT_NE(GameObject::Find("ConfigPanel"), nullptr);
    ASSERT_EQ(scene.Warnings().size(), 1u);
    EXPECT_NE(scene.Warnings()[0].find("result panel"), std::string::npos);
}

TEST(ConfigPanelTest, TheTitleButtonAsksTheGameManagerForTheTitleBehindTheCurtain) {
    uitest::UiTestScene scene;
    std::vector<std::pair<game::SceneName, game::TransitionMode>> asked;
    // The callback only notes what was asked for, so the test can check the scene, the transition
    // mode and that one tap makes one request.
    game::testing::InstallCallbackStage(*scene.manager).OnCurtain = [&](game::SceneName s, game::TransitionMode m) {
        asked.push_back({s, m});
    };
    GameObject* root = game::CreateConfigPanel();
    ASSERT_TRUE(Opened(scene, root));
    ASSERT_TRUE(scene.driver.Tap("ConfigPanel/Window/Buttons/TitleButton"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, game::SceneName::Title);
    EXPECT_EQ(asked[0].second, game::TransitionMode::Normal);
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("ConfigPanel") == nullptr; }, 2.0));
}

// A small condition of our own: its name, icon and effect sentence in both languages.
void AddBrawn(game::DatabaseOperator& db) {
    game::ConditionParams brawn;
    brawn.ID = "Brawn";
    brawn.Names = {"力こぶ", "Brawn"};
    brawn.Icon = "cond_strength_up";
    brawn.Category = game::ConditionCategory::Good;
    brawn.Dicrease = game::DicreaseCode::Before;
    brawn.DicreaseAmount = game::DicreaseAmountCode::All;
    brawn.conditionCodes = {game::ConditionCode::AttackUp};
    db.ConditionData.GoodConditionList.push_back(brawn);
    // The localized entries are looked up by the name of the code they describe. Power 3 gives
    // "Attack +3. ", the amount "ends" fills the second sentence, and together they read "Attack
    // +3. Before each turn it ends." The English effect text carries the space between the
    // sentences; the Japanese one needs none.
    db.LocalizeData.ConditionLocalizeList.push_back({"AttackUp", {"攻撃+{0}。", "Attack +{0}. "}});
    db.LocalizeData.DicreaseLocalizeList.push_back(
        {"Before", {"行動の前に{0}。", "Before each turn it {0}."}});
    db.LocalizeData.AmountLocalizeList.push_back({"All", {"消える", "ends"}});
}

TEST(ConditionInfoTest, ShowsTheConditionsIconNameAndEffectInEitherLanguage) {
    struct Case {
        int language;
        const char* name;
        const char* info;
    };
    for (Case c : {Case{0, "力こぶ", "攻撃+3。行動の前に消える。"},
                   Case{1, "Brawn", "Attack +3. Before each turn it ends."}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, because AddBrawn appends to the database lists and would
        // otherwise add the condition twice.
        uitest::UiTestScene scene;
        scene.SetLanguage(c.language);
        AddBrawn(*scene.database);
        GameObject* root = game::CreateConditionInfo();
        game::ConditionStatus status("Brawn", 3);
        root->GetComponent<game::CanvasConditionInfoController>()->ShowInfo(nullptr, status);
        ASSERT_TRUE(Opened(scene, root));
        EXPECT_EQ(scene.driver.ReadText("ConditionInfo/Window/Name/Text"), c.name);
        EXPECT_EQ(scene.driver.ReadText("ConditionInfo/Window/Info/Text"), c.info);
        auto* icon = scene.driver.Find("ConditionInfo/Window/IconSlot/Icon")->GetComponent<Image>();
        // The sprite can only be compared when the art index is built; the texts are checked
        // either way.
        if (scene.HasArt()) EXPECT_EQ(icon->sprite, SpriteAtlas::Current()->Get("cond_strength_up"));
        ASSERT_TRUE(scene.driver.Tap("ConditionInfo/Window/CloseButton"));
        EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("ConditionInfo") == nullptr; }, 2.0));
    }
}

// The window still opens for an ID the database does not hold. Its name stays blank, and the one
// warning quotes the ID so that the bad record can be traced.
TEST(ConditionInfoTest, AnUnknownConditionLeavesTheWindowEmptyWithAWarning) {
    uitest::UiTestScene scene;
    GameObject* root = game::CreateConditionInfo();
    scene.ClearWarnings();
    root->GetComponent<game::CanvasConditionInfoController>()->ShowInfo(nullptr,
                                                                        game::ConditionStatus("Nope", 1));
    ASSERT_TRUE(Opened(scene, root));
    EXPECT_EQ(scene.driver.ReadText("ConditionInfo/Window/Name/Text"), "");
    ASSERT_EQ(scene.Warnings().size(), 1u);
    EXPECT_NE(scene.Warnings()[0].find("Nope"), std::string::npos);
}

}  // namespace
