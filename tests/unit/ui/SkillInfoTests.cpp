/*
 * Drives the skill information panel through a scripted scene: the tests open it for a card, tap
 * buttons by their path in the object tree, then check texts, active objects, the card's state and
 * how often the panel called back. The fixture holds the scene, hero and card, and Open builds the
 * panel from them and lets time pass before a test looks at it. Panels are found by the name
 * "SkillInfo", so a test that opens a second one first gets rid of the old one and lets the scene
 * advance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/ConditionParams.h"
#include "game/records/DeckRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/IconController.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/ShotDir.h"

using namespace engine;
using game::GameManager;
using game::SkillInfoMode;
using game::SkillRecordPtr;

namespace {

class SkillInfoTest : public ::testing::Test {
  protected:
    // The run must load before the records are fetched. LoadShippedRun returns an empty string on
    // success; any other text fails the assertion and the test body is not run. The hero's skill
    // list must not be empty, because front() is taken without a check.
    void SetUp() override {
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        hero = GameManager::HeroRecord();
        card = hero->DeckRecord().GetSkillList().front();
    }
    // Uses whatever card holds at the time of the call, so tests alter or replace it first. The
    // callback captures the fixture and counts in rebuilt. The returned pointer is good only until
    // the panel is destroyed.
    game::CanvasSkillInfoController* Open(SkillInfoMode mode) {
        GameObject* root = game::CreateSkillInfo();
        auto* info = root->GetComponent<game::CanvasSkillInfoController>();
        info->ShowInfo(mode, card, hero, [this] { ++rebuilt; });
        scene.driver.RunFor(0.4);
        return info;
    }
    // A running count, so a test reads it before a tap and compares the difference.
    int EffectsPlayed() const { return game::SoundManager::Instance()->SESource->playedSinceStop(); }
    uitest::UiTestScene scene;
    game::UnitRecord* hero = nullptr;
    SkillRecordPtr card;
    int rebuilt = 0;
};

TEST_F(SkillInfoTest, ShowsTheCardsNameEffectAndOneMarkPerLevelAboveTheFirst) {
    struct Case {
        int raise;
        int marks;
    };
    // Marks start above level one: raising by 2 gives level 3 and two marks, raising by 0 gives
    // none.
    for (Case c : {Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.raise);
        // Both rounds share one card, so the reset makes each raise count from the first level.
        card->ResetLevel();
        card->AddLevel(c.raise);
        auto* info = Open(SkillInfoMode::Check);
        EXPECT_EQ(info->LevelMarkCount(), c.marks);
        EXPECT_EQ(info->SkillNameText->text(), card->GetName());
        EXPECT_EQ(info->InfoText->text(), card->GetInfo(hero));
        // Without this, two empty strings would satisfy the comparison above.
        EXPECT_FALSE(info->InfoText->text().empty());
        for (auto* group : {info->LevelupObject, info->DeleteObject, info->TakeoutObject, info->ChangeObject})
            EXPECT_FALSE(group->activeSelf()) << "no action when only looking";
        ASSERT_TRUE(scene.driver.Tap("SkillInfo/Window/CloseButton"));
        // Closing may take several frames, and the next round needs the name free before it opens
        // its own panel.
        ASSERT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("SkillInfo") == nullptr; }, 2.0));
    }
}

TEST_F(SkillInfoTest, EachModeShowsOnlyItsAction) {
    struct Case {
        SkillInfoMode mode;
        bool levelup, remove, takeout, change, mask;
    };
    // Change is the one mode here that expects the mask to be off.
    for (Case c : {Case{SkillInfoMode::Levelup, true, false, false, false, true},
                   Case{SkillInfoMode::Remove, false, true, false, false, true},
                   Case{SkillInfoMode::Takeout, false, false, true, false, true},
                   Case{SkillInfoMode::Change, false, false, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* info = Open(c.mode);
        EXPECT_EQ(info->LevelupObject->activeSelf(), c.levelup);
        EXPECT_EQ(info->DeleteObject->activeSelf(), c.remove);
        EXPECT_EQ(info->TakeoutObject->activeSelf(), c.takeout);
        EXPECT_EQ(info->ChangeObject->activeSelf(), c.change);
        EXPECT_EQ(info->MaskObject->activeSelf(), c.mask);
        GameObject::Destroy(&info->gameObject());
        scene.driver.Step(1);
    }
}

TEST_F(SkillInfoTest, LevellingUpWithoutMoneyKeepsThePanelAndTheCard) {
    auto* team = GameManager::TeamRecord();
    // Empties the purse. The cost must then be above zero, or the first tap would be affordable
    // and prove nothing.
    team->UseMoney(team->GetMoney());
    ASSERT_GT(team->GetCost(game::NpcCode::Levelup), 0);
    card->ResetLevel();
    Open(SkillInfoMode::Levelup);
    const int before = EffectsPlayed();
    ASSERT_TRUE(scene.driver.Tap("SkillInfo/Window/Levelup/LevelupButton")) << scene.driver.lastError();
    EXPECT_EQ(EffectsPlayed(), before + 1) << "the error sound";
    EXPECT_EQ(card->GetLevel(true), 1);
    EXPECT_EQ(rebuilt, 0);
    // Gives a panel that was wrongly closing time to disappear before the check.
    scene.driver.RunFor(0.5);
    EXPECT_NE(GameObject::Find("SkillInfo"), nullptr);

    // The purse now holds exactly the cost, so this also covers the boundary where money equals
    // price. The same panel is tapped again, showing that a refusal leaves it usable.
    team->AddMoney(team->GetCost(game::NpcCode::Levelup));
    ASSERT_TRUE(scene.driver.Tap("SkillInfo/Window/Levelup/LevelupButton"));
    EXPECT_EQ(card->GetLevel(true), 2);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("SkillInfo") == nullptr; }, 2.0));
}

TEST_F(SkillInfoTest, MarkingForTakingOutNeedsAllowanceButUnmarkingIsAlwaysPossible) {
    auto* play = GameManager::PlayRecord();
    ASSERT_NE(play, nullptr);
    play->BaseTakeOut = 0;
    card->SetIsTakeout(false);
    Open(SkillInfoMode::Takeout);
    ASSERT_TRUE(scene.driver.Tap("SkillInfo/Window/Takeout/TakeoutButton"));
    EXPECT_FALSE(card->IsTakeout());
    EXPECT_EQ(rebuilt, 0);
    GameObject::Destroy(GameObject::Find("SkillInfo"));
    scene.driver.Step(1);

    // The mark is set directly on the card while the allowance is still 0, so the tap that clears
    // it cannot depend on having any left.
    card->SetIsTakeout(true);
    auto* info = Open(SkillInfoMode::Takeout);
    EXPECT_FALSE(info->TakeoutInfo->text().empty());
    ASSERT_TRUE(scene.driver.Tap("SkillInfo/Window/Takeout/TakeoutButton"));
    EXPECT_FALSE(card->IsTakeout());
    EXPECT_EQ(rebuilt, 1);
}

TEST_F(SkillInfoTest, TappingACardInTheListOpensItsInformation) {
    GameObject* list = game::CreateSkillList();
    list->GetComponent<game::CanvasSkillListController>()->ShowDeckOriginal(SkillInfoMode::Check, nullptr);
    scene.driver.RunFor(0.4);
    ASSERT_TRUE(scene.driver.Tap("SkillList/Window/View/Content/Card")) << scene.driver.lastError();
    scene.driver.RunFor(0.4);
    GameObject* info = GameObject::Find("SkillInfo");
    ASSERT_NE(info, nullptr);
    const auto& shown = list->GetComponent<game::CanvasSkillListController>()->ShownRecords();
    // The tap path names no particular card, so this also pins down that it reaches the first one
    // shown.
    EXPECT_EQ(info->GetComponent<game::CanvasSkillInfoController>()->SkillNameText->text(),
              shown.front()->GetName());
}

// The rows under the effect text: a condition the card sets, a card it adds.
TEST_F(SkillInfoTest, ShowsTheConditionsACardSetsAndTheCardsItAdds) {
    struct Case {
        const char* skill;
        const char* condition;  // the condition slot's expected row, or null
        const char* added;      // the added card, or null
    };
    for (Case c : {Case{"AcidFlask", "Poison", nullptr}, Case{"Smelt", nullptr, "Slag"}}) {
        SCOPED_TRACE(c.skill);
        card = std::make_shared<game::SkillRecord>(c.skill, 1, 0, 99);
        auto* info = Open(SkillInfoMode::Check);
        // Slots stay in the panel and are switched on as needed, so only active ones are
        // collected. Comparing whole lists makes an extra row fail as well as a missing one.
        std::vector<std::string> conditionCaptions, cardCaptions;
        for (auto* slot : info->ConditionObjects)
            if (slot->gameObject().activeSelf())
                conditionCaptions.push_back(
                    slot->gameObject().GetComponent<game::ButtonInfoController>()->Caption);
        for (auto* slot : info->SkillObjects)
            if (slot->gameObject().activeSelf())
                cardCaptions.push_back(
                    slot->gameObject().GetComponent<game::ButtonInfoController>()->Caption);
        if (c.condition) {
            // The case holds the condition's key, while the row shows its name, so the expected
            // caption is looked up.
            const auto* row = scene.database->ConditionData.GetConditionParams(c.condition);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(conditionCaptions, std::vector<std::string>{row->GetName()});
        } else {
            EXPECT_TRUE(conditionCaptions.empty());
        }
        if (c.added) {
            game::SkillRecord added(c.added, 1, 0, 0);
            // A card with 2 skill points is expected to read as its name followed by ":SP2".
            EXPECT_EQ(cardCaptions, std::vector<std::string>{added.GetName() + ":SP" +
                                                             std::to_string(added.GetSkillPoint())});
        } else {
            EXPECT_TRUE(cardCaptions.empty());
        }
        GameObject::Destroy(&info->gameObject());
        scene.driver.Step(1);
    }
}

TEST_F(SkillInfoTest, ThePanelOpensCompleteInBothLanguages) {
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);  // no graphics driver for the leak checker to trip on
    std::filesystem::create_directories(ShotDir());
    card = std::make_shared<game::SkillRecord>("AcidFlask", 3, 0, 99);
    for (int language : {0, 1}) {
        scene.SetLanguage(language);
        // Cleared after the language switch, so the warnings reported below come from opening this
        // panel.
        scene.ClearWarnings();
        auto* info = Open(SkillInfoMode::Levelup);
        // ADD_FAILURE does not end the test, so the screenshot is still attempted when there are
        // warnings.
        for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
        // Language 0 writes skill_info_ja.png and 1 writes skill_info_en.png, so neither
        // overwrites the other.
        ASSERT_TRUE(
            scene.driver.Screenshot(ShotDir() + "/skill_info" + (language == 0 ? "_ja" : "_en") + ".png"));
        GameObject::Destroy(&info->gameObject());
        scene.driver.Step(1);
    }
}

}  // namespace
