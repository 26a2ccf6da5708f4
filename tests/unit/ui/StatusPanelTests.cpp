/*
 * Checks the hero's status panel, the smaller monster panel and the windows they open, against a
 * saved run. A test usually changes the records of a unit or the team, calls SetStatus to give the
 * panel its unit, calls UpdateStatus to refresh it, and then reads texts, icons and active flags.
 * SetStatus also fixes the values from which later changes are shown, so what is changed between
 * it and UpdateStatus is counted down or floats off as an effect. Taps, reading by path and the
 * passing of time go through the scene's driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/InfoManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/EquipmentRecord.h"
#include "game/records/EquipmentStatus.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/ButtonStatusController.h"
#include "game/ui/CanvasConditionInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/IconConditionController.h"
#include "game/ui/IconController.h"
#include "game/ui/IconNextSkillController.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/UIShake.h"
#include "game/ui/UiFactory.h"
#include "tests/support/ShotDir.h"

using namespace engine;
using game::CanvasUnitStatusController;
using game::GameManager;

namespace {

// The shipped tables and a saved run that stands in a battle of the Plain dungeon.
class StatusPanelTest : public ::testing::Test {
  protected:
    // Leaves every test with a loaded run and a hero panel that has been through one frame but has
    // no unit yet: each test calls SetStatus itself, after preparing the records.
    void SetUp() override {
        const std::string failure = scene.LoadShippedRun("plain_battle.json");
        ASSERT_EQ(failure, "");
        hero = GameManager::HeroRecord();
        ASSERT_NE(hero, nullptr);
        panel = game::CreateHeroStatusPanel();
        scene.driver.Step(1);
    }
    // Reads a text below the hero's bar. A missing text reads as "?", which fails the comparison
    // with a clear message instead of ending the test.
    std::string Read(const std::string& path) {
        return scene.driver.ReadText("HeroStatus/Bar/" + path).value_or("?");
    }
    uitest::UiTestScene scene;
    // Neither pointer is owned here: the hero belongs to the loaded run and the panel to the
    // scene. After a test destroys the panel's object it must not use the panel any more.
    game::UnitRecord* hero = nullptr;
    CanvasUnitStatusController* panel = nullptr;
};

// Prepares known life, stances and conditions, then checks the bar after one refresh. The life
// points are set before SetStatus, so the bar starts at 17 and does not have to count down to it.
TEST_F(StatusPanelTest, ShowsLifePointsAndConditionsOfTheHeroAndSavesOnRefresh) {
    hero->SetLP(17);
    hero->SetStance(game::StanceCode::Guard, 0);
    hero->ConditionRecord().ConditionStatuses.clear();
    hero->ConditionRecord().SetCondition("Poison", 3);
    // Set after the poison, so the charge icon cannot come first merely because it was added
    // first.
    hero->SetStance(game::StanceCode::Charge, 2);
    const int sp = hero->GetPoint(game::PointCode::SkillPoint);
    const int ap = hero->GetPoint(game::PointCode::ArrowPoint);
    panel->SetStatus(hero);
    // Deleted right before the refresh, so the key found at the end must have been written by
    // UpdateStatus.
    Prefs::DeleteKey(GameManager::SaveKey());
    panel->UpdateStatus();
    scene.driver.Step(1);

    EXPECT_EQ(Read("Life/Text"), "17/" + std::to_string(hero->GetMaxLP()));
    EXPECT_EQ(Read("Level/Text"), "Lv" + std::to_string(hero->GetLevelStatus()[0]));
    EXPECT_EQ(Read("SkillPoint/Value/Text"), std::to_string(sp));
    EXPECT_EQ(Read("ArrowPoint/Value/Text"), std::to_string(ap) + "/2");
    EXPECT_FALSE(panel->GuardObject->activeSelf()) << "no guard, no guard element";
    ASSERT_EQ(panel->ConditionLayout->childCount(), 2);
    // Fetches the icon from the layout on each call, because a refresh replaces the icons and a
    // kept pointer would go stale.
    auto icon = [&](int i) {
        return panel->ConditionLayout->children()[i]
            ->gameObject()
            .GetComponent<game::IconConditionController>();
    };
    EXPECT_EQ(icon(0)->Condition().ID, "Charge") << "the charge stance comes first";
    EXPECT_EQ(icon(0)->InfoText->text(), "2");
    EXPECT_EQ(icon(1)->Condition().ID, "Poison");
    EXPECT_EQ(icon(1)->InfoText->text(), "3");
    EXPECT_TRUE(Prefs::HasKey(GameManager::SaveKey())) << "every refresh saves the run";

    // A second refresh replaces the icons rather than adding to them.
    panel->UpdateStatus();
    EXPECT_EQ(panel->ConditionLayout->childCount(), 2);
}

// Opens and closes an icon's window once per language. With the charge stance at zero the poison
// has the only icon, so it is child 0.
TEST_F(StatusPanelTest, HoldingAConditionShowsItsWindowInEitherLanguage) {
    hero->ConditionRecord().ConditionStatuses.clear();
    hero->ConditionRecord().SetCondition("Poison", 3);
    hero->SetStance(game::StanceCode::Charge, 0);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language is changed before the refresh, and the icon is fetched after it, since each
        // refresh makes new icons.
        scene.SetLanguage(language);
        panel->SetStatus(hero);
        panel->UpdateStatus();
        scene.driver.Step(1);
        auto* icon =
            panel->ConditionLayout->children()[0]->gameObject().GetComponent<game::IconConditionController>();
        icon->ShowInfo();
        scene.driver.RunFor(0.4);
        const auto* params = icon->Condition().ConditionParams();
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(scene.driver.ReadText("ConditionInfo/Window/Name/Text"), params->Names[language]);
        EXPECT_FALSE(scene.driver.ReadText("ConditionInfo/Window/Info/Text").value_or("").empty());
        // The window is gone one frame after the icon is let go, which also clears the way for the
        // next language.
        icon->HideInfo();
        scene.driver.Step(1);
        EXPECT_EQ(GameObject::Find("ConditionInfo"), nullptr);
    }
}

// SetStatus takes 40 as the shown value, and the drop to 0 comes after it, so the refresh has a
// gap to close frame by frame.
TEST_F(StatusPanelTest, LifeCountsDownByATenthOfTheGapEachFrame) {
    hero->SetLP(40);
    panel->SetStatus(hero);
    hero->SetLP(0);
    panel->UpdateStatus();
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        scene.driver.Step(1);
        shown.push_back(panel->HpDisplay);
    }
    // Each step is a tenth of the remaining gap, rounded up: 40 loses 4, 36 loses 3.6 taken as 4,
    // 32 loses 4, 28 loses 3, 25 loses 3, 22 loses 3. Rounding up is what lets the display reach
    // zero at all, since a gap of 1 still closes by 1.
    EXPECT_EQ(shown, (std::vector<int>{36, 32, 28, 25, 22, 19}));
    // At this rate 40 points are gone in about twenty frames, so three seconds are ample and serve
    // as a limit against an endless wait.
    EXPECT_TRUE(scene.driver.StepUntil([&] { return panel->HpDisplay == 0; }, 3.0));
    EXPECT_EQ(Read("Life/Text"), "0/" + std::to_string(hero->GetMaxLP()));
    EXPECT_FLOAT_EQ(panel->HPBar->fillAmount, 0.0f);
}

// Walks food around zero: -4 and 0 both show "0" in red, and 1 shows in the normal colour. A
// negative store is never shown as such.
TEST_F(StatusPanelTest, FoodIsRedWhenItRunsOut) {
    auto* team = GameManager::TeamRecord();
    struct Case {
        int food;
        std::string shown;
        bool red;
    };
    for (const Case& c : {Case{-4, "0", true}, Case{0, "0", true}, Case{1, "1", false}}) {
        SCOPED_TRACE(c.food);
        team->AddFood(1000);                      // surely above zero, where the stored value shows as is ...
        // With 1010 in store and the case -4 this eats 1014. The amount is worked out from GetFood
        // after the top-up, because below zero that value may not be the stored one.
        team->EatFood(team->GetFood() - c.food);  // ... then exactly to the case's value
        panel->SetStatus(hero);
        panel->UpdateStatus();
        EXPECT_EQ(Read("Food/Value/Text"), c.shown);
        const SDL_Color colour = panel->FoodText->color;
        EXPECT_EQ(colour.g == 0 && colour.b == 0 && colour.r == 255, c.red);
    }
}

// Checks a monster's panel: its next skill, its life, and the card window that opens while the
// skill icon is held.
TEST_F(StatusPanelTest, AMonsterPanelShowsTheSkillItWillUseNext) {
    auto* dungeon = GameManager::DungeonRecord();
    ASSERT_NE(dungeon, nullptr);
    ASSERT_FALSE(dungeon->Monsters.empty()) << "the fixture stands in a battle";
    game::UnitRecord* monster = dungeon->Monsters.front().get();
    // This local panel hides the fixture's member of the same name, so the hero's panel, used here
    // as the parent, has to be reached through this->.
    auto* panel = game::CreateMonsterStatusPanel(&this->panel->gameObject().transform());
    panel->SetStatus(monster);
    panel->UpdateStatus();
    game::SkillRecordPtr next = monster->GetNextSkill(false);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(panel->NextSkill->gameObject().activeSelf());
    // Compares IDs rather than pointers, so the test does not demand that the panel and the
    // monster hand out the same object.
    EXPECT_EQ(panel->NextSkill->Skill()->GetID(), next->GetID());
    EXPECT_EQ(panel->HPText->text(),
              std::to_string(monster->GetLP()) + "/" + std::to_string(monster->GetMaxLP()));
    // Holding the icon shows the card; letting go removes it.
    panel->NextSkill->ShowInfo();
    scene.driver.RunFor(0.4);
    EXPECT_EQ(scene.driver.ReadText("SkillInfo/Window/Name/Text"), next->GetName());
    panel->NextSkill->HideInfo();
    scene.driver.Step(1);
    EXPECT_EQ(GameObject::Find("SkillInfo"), nullptr);
}

// SetStatus alone is enough for the button: no refresh is needed before the tap. The list must
// hold the hero's deck and the cards of the dungeon deck together.
TEST_F(StatusPanelTest, TheDeckButtonOpensTheWholeDeck) {
    panel->SetStatus(hero);
    ASSERT_TRUE(scene.driver.Tap("HeroStatus/DeckButton")) << scene.driver.lastError();
    scene.driver.RunFor(0.4);
    auto* list = GameObject::Find("SkillList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponent<game::CanvasSkillListController>()->ShownRecords().size(),
              hero->DeckRecord().GetSkillList().size() + hero->DeckRecord().DungeonDeckCards.size());
}

// Slots below the maximum show even when empty; a slot beyond it shows only while it holds an
// item. The first half checks an empty bag, the second an overfull one.
TEST_F(StatusPanelTest, TheBagShowsEverySlotUpToTheMaximumAndAnyFilledSlotBeyond) {
    const int max = hero->GetMaxItemNum();
    ASSERT_LT(max, static_cast<int>(panel->ItemIcons.size()));
    hero->ItemList.clear();
    panel->SetStatus(hero);
    panel->UpdateStatus();
    EXPECT_EQ(panel->ItemNumText->text(), "0/" + std::to_string(max));
    for (int no = 0; no < static_cast<int>(panel->ItemIcons.size()); ++no)
        EXPECT_EQ(panel->ItemIcons[no]->gameObject().activeSelf(), no < max) << no;

    // One more item than the bag holds (as a lost sack leaves it): the extra slot shows too.
    for (int i = 0; i <= max; ++i)
        hero->ItemList.push_back(std::make_shared<game::SkillRecord>("RecoveryPortion", 1, 0, i));
    panel->UpdateStatus();
    EXPECT_EQ(panel->ItemNumText->text(), std::to_string(max + 1) + "/" + std::to_string(max));
    EXPECT_TRUE(panel->ItemIcons[max]->gameObject().activeSelf());
    EXPECT_FALSE(panel->ItemIcons[max + 1]->gameObject().activeSelf());
    // The help of a slot is filled by the refresh, so slot 0 must now carry the name of the item
    // put there.
    auto* help = panel->ItemIcons[0]->gameObject().GetComponent<game::ButtonInfoController>();
    EXPECT_EQ(help->Caption, hero->ItemList[0]->GetName());
    EXPECT_FALSE(help->Info.empty());
}

// Taps the first slot and expects the item to stay in the bag and one sound to be played.
TEST_F(StatusPanelTest, UsingAnItemOutsideABattleFailsAndKeepsIt) {
    hero->ItemList = {std::make_shared<game::SkillRecord>("RecoveryPortion", 1, 0, 0)};
    panel->SetStatus(hero);
    panel->UpdateStatus();
    // The bag has to be open before its slot can be tapped; the frame after it lets the change
    // take effect.
    panel->ButtonBag();
    scene.driver.Step(1);
    // The counter runs on from earlier sounds, so the test compares the difference across the tap
    // and not an absolute number.
    const int before = game::SoundManager::Instance()->SESource->playedSinceStop();
    ASSERT_TRUE(scene.driver.Tap("HeroStatus/Bag/Items/Item0")) << scene.driver.lastError();
    EXPECT_EQ(hero->ItemList.size(), 1u);
    EXPECT_EQ(game::SoundManager::Instance()->SESource->playedSinceStop(), before + 1) << "the error sound";
}

// Presses the status bar's buttons in several team states and checks which window appears. Button
// 2 opens the settings and button 0 a skill list: the draw pile in battle, the whole deck in town.
// While an information window is up, button 0 opens nothing.
TEST_F(StatusPanelTest, StatusBarButtonsOpenTheirPanelsOnlyWhileNoInformationIsShown) {
    auto* info = GameObject::Create("InfoManager")->AddComponent<game::InfoManager>();
    auto* buttons = GameObject::Create("StatusButtons")->AddComponent<game::ButtonStatusController>();
    auto* team = GameManager::TeamRecord();
    // One card in the battle pile, so that the battle list (1 card) and the town list (the whole
    // deck) differ in size.
    hero->DeckRecord().DeckCards = {hero->DeckRecord().GetSkillList().front()};
    struct Case {
        int no;
        game::TeamStatusCode status;
        bool infoShown;
        const char* opened;
        size_t cards;
    };
    const size_t deck = hero->DeckRecord().GetSkillList().size() + hero->DeckRecord().DungeonDeckCards.size();
    for (Case c : {Case{2, game::TeamStatusCode::Battle, false, "ConfigPanel", 0},
                   Case{0, game::TeamStatusCode::Battle, false, "SkillList", 1},
                   Case{0, game::TeamStatusCode::Town, false, "SkillList", deck},
                   Case{0, game::TeamStatusCode::Town, true, nullptr, 0},
                   Case{1, game::TeamStatusCode::Town, false, nullptr, 0}}) {
        SCOPED_TRACE(c.no);
        team->TeamStatus = c.status;
        if (c.infoShown)
            info->ShowInfo("Life", "", {0, 0});
        else
            info->HideInfo();
        // The information window is shown or hidden for every case before the press, so the state
        // left by the case before does not carry over.
        buttons->ButtonTouch(c.no);
        scene.driver.Step(1);
        for (const char* name : {"ConfigPanel", "SkillList"}) {
            GameObject* o = GameObject::Find(name);
            // Both names are checked in each case, so a wrong window counts as a failure too. When
            // opened is null neither may exist; the && stops before a string is built from the
            // null pointer.
            EXPECT_EQ(o != nullptr, c.opened && std::string(c.opened) == name) << name;
            if (o && std::string(name) == "SkillList")
                EXPECT_EQ(o->GetComponent<game::CanvasSkillListController>()->ShownRecords().size(), c.cards);
            // An open window would be found again in the next case and pass for its result, so it
            // is destroyed and a frame is run.
            if (o) GameObject::Destroy(o);
        }
        scene.driver.Step(1);
    }
}

// Icons are added as the equipment list grows and are neither removed nor changed when it shrinks.
// An effect then finds its icon by the equipment's ID.
TEST_F(StatusPanelTest, EquipmentIconsAreMadeOnlyWhenTheListGrowsAndFlashWhenTheirEffectFires) {
    auto& equipment = hero->EquipmentRecord();
    const size_t start = equipment.GetEquipmentList().size();
    panel->SetStatus(hero);
    panel->UpdateStatus();
    EXPECT_EQ(panel->EquipmentIcons.size(), start);
    equipment.AddEquipment(std::make_shared<game::EquipmentStatus>("Gloves", 1));
    equipment.AddEquipment(std::make_shared<game::EquipmentStatus>("Box", 1));
    panel->UpdateStatus();
    ASSERT_EQ(panel->EquipmentIcons.size(), start + 2);
    // The icons follow the order of the list, so the first new piece stands at index start and the
    // second at start + 1.
    game::IconController* gloves = panel->EquipmentIcons[start];
    EXPECT_EQ(gloves->IconID(), "Gloves");
    auto* help = gloves->gameObject().GetComponent<game::ButtonInfoController>();
    EXPECT_EQ(help->Caption, scene.database->EquipmentData.GetEquipmentParams("Gloves")->GetName());
    EXPECT_FALSE(help->Info.empty());

    // A shorter list leaves the icons as they are.
    auto kept = panel->EquipmentIcons;
    hero->EquipmentRecord() = game::EquipmentRecord(game::UnitCategory::Hero);
    panel->UpdateStatus();
    EXPECT_EQ(panel->EquipmentIcons, kept);
    EXPECT_EQ(panel->EquipmentIcons[start + 1]->IconID(), "Box");

    // The record was replaced above, yet the icon still flashes, because the search goes over the
    // icons and their IDs and not over what is worn now.
    panel->BootEffectEquipment("Box");
    EXPECT_TRUE(panel->EquipmentIcons[start + 1]->IsEmphasis);
    EXPECT_FALSE(gloves->IsEmphasis);
    panel->BootEffectEquipment("Cannon");  // not worn: nothing
}

// The window starts hidden; a tap on the face opens it and the close button hides it again. The
// texts are compared with the job's own parameters and the hero's values, so changed tables do not
// break the test.
TEST_F(StatusPanelTest, TheFaceOpensTheSpecWindowWithTheJobAndEverySpec) {
    panel->SetStatus(hero);
    panel->UpdateStatus();
    EXPECT_FALSE(panel->SpecObject->activeSelf());
    ASSERT_TRUE(scene.driver.Tap("HeroStatus/Bar/Face")) << scene.driver.lastError();
    ASSERT_TRUE(panel->SpecObject->activeSelf());
    const auto* job = scene.database->JobData.GetJobParams(hero->JobCode());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(panel->jobText->text(), job->GetName());
    EXPECT_EQ(panel->infoText->text(), job->GetInfo());
    // Nine texts, one for each index that GetSpec is asked for below; the fatal check keeps the
    // loop in range.
    ASSERT_EQ(panel->SpecTexts.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(panel->SpecTexts[i]->text(), std::to_string(hero->GetSpec(i))) << i;
    ASSERT_TRUE(scene.driver.Tap("HeroStatus/Spec/CloseButton"));
    EXPECT_FALSE(panel->SpecObject->activeSelf());
}

// A picture of the hero's bar and a monster panel in both languages, for review; the labels must exist.
TEST_F(StatusPanelTest, BothPanelsOpenCompleteInBothLanguages) {
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);  // no graphics driver for the leak checker to trip on
    std::filesystem::create_directories(ShotDir());
    // The test builds its own panels in each language. The fixture's panel would stand in the same
    // picture, so it goes first, and from here on the member must not be used.
    GameObject::Destroy(&panel->gameObject());
    scene.driver.Step(1);
    hero->ConditionRecord().ConditionStatuses.clear();
    hero->ConditionRecord().SetCondition("Poison", 3);
    hero->SetStance(game::StanceCode::Guard, 5);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        scene.SetLanguage(language);
        scene.ClearWarnings();
        // Assigned anew, so the bag holds one item in both rounds. The gloves on the next line are
        // added to the record instead, so the second round wears a pair more.
        hero->ItemList = {std::make_shared<game::SkillRecord>("RecoveryPortion", 1, 0, 0)};
        hero->EquipmentRecord().AddEquipment(std::make_shared<game::EquipmentStatus>("Gloves", 1));
        auto* bar = game::CreateHeroStatusPanel();
        bar->SetStatus(hero);
        bar->UpdateStatus();
        bar->ButtonBag();
        scene.driver.RunFor(0.1);
        ASSERT_TRUE(
            scene.driver.Screenshot(ShotDir() + "/status_bag" + (language == 0 ? "_ja" : "_en") + ".png"));
        // The bag has had its picture; it is closed so that the spec window can be shown together
        // with the monster panel in the second one.
        bar->ButtonCloseBag();
        bar->ButtonSpecWindow(true);
        auto* canvas = &bar->gameObject().transform();
        auto* monster = game::CreateMonsterStatusPanel(canvas);
        monster->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -440});
        // The monster panel is given the hero as its unit, so it shows the poison and guard set
        // above and needs no monster.
        monster->SetStatus(hero);
        monster->UpdateStatus();
        scene.driver.RunFor(0.5);
        for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
        const std::string file = ShotDir() + "/status" + (language == 0 ? "_ja" : "_en") + ".png";
        ASSERT_TRUE(scene.driver.Screenshot(file)) << scene.driver.lastError();
        // Destroying the bar is the only clean-up here, as the monster panel was created under the
        // bar's transform.
        GameObject::Destroy(&bar->gameObject());
        scene.driver.Step(1);
    }
}

}  // namespace

// A change of money or food floats from just above its value: a gain "+n" rising, a loss "-n"
// sinking (food below zero counts as zero); each effect goes away after its second.
TEST_F(StatusPanelTest, MoneyAndFoodChangesFloatFromTheirValues) {
    auto* team = GameManager::TeamRecord();
    struct Case {
        const char* what;
        int money, food;  // changes
        const char* moneyText;
        const char* foodText;  // nullptr: no effect
    };
    for (const Case& c : {Case{"money gained", 30, 0, "+30", nullptr}, Case{"money spent", -12, 0, "-12", nullptr},
                          Case{"food gained", 0, 5, nullptr, "+5"}, Case{"food eaten", 0, -1, nullptr, "-1"},
                          Case{"food eaten past zero", 0, -500, nullptr, "-0"}, Case{"nothing", 0, 0, nullptr, nullptr}}) {
        SCOPED_TRACE(c.what);
        // Money and food are raised before SetStatus, so this gain belongs to the starting values
        // and must not float. The changes made after it are the ones the refresh has to show.
        team->AddMoney(100);
        team->AddFood(20);
        panel->SetStatus(hero);
        const int food = team->GetFood();
        team->AddMoney(c.money);
        team->AddFood(c.food);
        panel->UpdateStatus();
        // One row per value: the reference to its current effect, the place where the effect
        // hangs, and the text expected. A null text means that the anchor must stay without
        // children.
        struct Anchor {
            engine::ObjectRef<GameObject>& effect;
            Transform* anchor;
            const char* text;
        };
        for (const Anchor& a : {Anchor{panel->MoneyEffectObject, panel->MoneyEffect, c.moneyText},
                                Anchor{panel->FoodEffectObject, panel->FoodEffect, c.foodText}}) {
            ASSERT_NE(a.anchor, nullptr);
            if (!a.text) {
                EXPECT_EQ(a.anchor->children().size(), 0u);
                continue;
            }
            std::string text = a.text;
            if (text == "-0") text = "-" + std::to_string(food);  // shown as the food there was, to zero
            GameObject* effect = a.effect.Get();
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->transform().parent(), a.anchor);
            EXPECT_EQ(effect->GetComponentInChildren<Text>()->text(), text);
            const float y = effect->transform().localPosition.y;
            scene.driver.RunFor(0.5);
            const float moved = effect->transform().localPosition.y - y;
            // The two checks work together: a gain must rise by more than 3 and a loss must sink
            // by more than 3, so an effect that stays in place fails whichever sign it has.
            EXPECT_EQ(moved > 3, text[0] == '+') << moved;
            EXPECT_EQ(moved < -3, text[0] == '-') << moved;
        }
        // With the half second spent above, an effect is now 1.1 seconds old and so past its one
        // second. The reference must read as null and the anchor must be empty, so that effects do
        // not pile up.
        scene.driver.RunFor(0.6);
        EXPECT_EQ(panel->MoneyEffectObject.Get(), nullptr);
        EXPECT_EQ(panel->FoodEffectObject.Get(), nullptr);
        EXPECT_EQ(panel->MoneyEffect->children().size(), 0u);
        EXPECT_EQ(panel->FoodEffect->children().size(), 0u);
    }
}

// Of the spec window's difficulty badges only the run's is shown, named in the player's language.
TEST_F(StatusPanelTest, TheSpecWindowShowsOnlyTheRunsDifficulty) {
    auto* record = GameManager::GameRecord();
    ASSERT_EQ(panel->difficultyIcons.size(), 4u);
    // The run's difficulty is the index of its badge: for 2, badge 2 is active, the other three
    // are not, and its label is the text for "Difficulty2". The spec window stays closed here, so
    // the refresh sets the badges without it being opened, and activeSelf tells a badge's own
    // flag.
    for (int selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected);
        record->SelectDifficulty = selected;
        panel->SetStatus(hero);
        panel->UpdateStatus();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->difficultyIcons[i]->activeSelf(), i == selected) << i;
        EXPECT_EQ(panel->difficultyIcons[selected]->GetComponentInChildren<Text>(true)->text(),
                  game::UiFactory::UiText("Difficulty" + std::to_string(selected)));
    }
}

// A monster's panel: level, life, guard only while there is some, and one icon per condition with an
// icon (the charge stance first).
TEST_F(StatusPanelTest, AMonsterPanelShowsLevelLifeGuardAndConditions) {
    game::UnitRecord* monster = GameManager::DungeonRecord()->Monsters.front().get();
    auto* small = game::CreateMonsterStatusPanel(&panel->gameObject().transform());
    struct Case {
        int guard, charge;
        std::vector<std::pair<std::string, int>> conditions;
        size_t icons;
    };
    // The icon count is one per condition plus one for a charge: charge 3 with two conditions
    // gives 3. Guard has its own element and adds no icon, as the second case shows with guard 6
    // and one condition.
    for (const Case& c : {Case{0, 0, {}, 0}, Case{6, 0, {{"Poison", 2}}, 1},
                          Case{0, 3, {{"Poison", 2}, {"Weakened", 1}}, 3}}) {
        SCOPED_TRACE(c.icons);
        monster->SetStance(game::StanceCode::Guard, c.guard);
        monster->SetStance(game::StanceCode::Charge, c.charge);
        // The same monster serves all cases, so the conditions of the last case are removed before
        // the new ones are set.
        monster->ConditionRecord().ConditionStatuses.clear();
        for (const auto& [id, power] : c.conditions) monster->ConditionRecord().SetCondition(id, power);
        small->SetStatus(monster);
        small->UpdateStatus();
        scene.driver.Step(1);
        EXPECT_EQ(small->LevelText->text(), "Lv" + std::to_string(monster->GetLevelStatus()[0]));
        EXPECT_EQ(small->HPText->text(),
                  std::to_string(monster->GetLP()) + "/" + std::to_string(monster->GetMaxLP()));
        EXPECT_EQ(small->GuardObject->activeSelf(), c.guard > 0);
        if (c.guard > 0) EXPECT_EQ(small->GuardText->text(), std::to_string(c.guard));
        ASSERT_EQ(small->ConditionLayout->children().size(), c.icons);
        // The first child is read only when there is a charge; in the first case the layout has no
        // children at all.
        if (c.charge > 0)
            EXPECT_EQ(small->ConditionLayout->children()[0]->gameObject().GetComponent<game::IconConditionController>()
                          ->InfoText->text(),
                      std::to_string(c.charge));
    }
}

// Two hits a tenth of a second apart give one shake of half a second: the bar moves and is red, then
// it is back in place, and its own colour returns within the next half second.
TEST_F(StatusPanelTest, TheHeroBarShakesOnceAndFlashesRed) {
    auto* shake = panel->gameObject().GetComponent<game::UIShake>();
    ASSERT_NE(shake, nullptr);
    GameObject* bar = GameObject::Find("HeroStatus/Bar");
    ASSERT_EQ(shake->uiObject, bar);
    // Copied before the first hit, as the colour to compare with once the flash is over.
    const SDL_Color colour = shake->uiImage->color;
    shake->Damage();
    bool moved = false;
    for (int frame = 0; frame < 6; ++frame) {
        scene.driver.Step(1);
        const Vector3 at = bar->transform().localPosition;
        // Gathered over six frames, because the offset of a single frame may happen to be zero.
        moved = moved || at.x != 0 || at.y != 0;
        // The bar may stray by half the strength to either side on each axis, measured from its
        // resting place at zero.
        EXPECT_LE(std::abs(at.x), shake->shakeStrength / 2);
        EXPECT_LE(std::abs(at.y), shake->shakeStrength / 2);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(shake->uiImage->color.r, 255);
    EXPECT_EQ(shake->uiImage->color.g, 0);
    shake->Damage();  // still shaking: ignored
    // Six frames, a tenth of a second, have passed since the first hit, so this reaches 0.55
    // seconds and the half-second shake is over. Had the second hit started it again, it would run
    // until 0.6 and IsShaking would still be true.
    scene.driver.RunFor(0.45);
    EXPECT_FALSE(shake->IsShaking()) << "the second hit restarted the shake";
    EXPECT_EQ(bar->transform().localPosition.x, 0.0f);
    EXPECT_EQ(bar->transform().localPosition.y, 0.0f);
    // The colour takes longer than the movement, so it is given another half second before its
    // green and blue are compared with the old values.
    scene.driver.RunFor(0.5);
    EXPECT_EQ(shake->uiImage->color.g, colour.g);
    EXPECT_EQ(shake->uiImage->color.b, colour.b);
}
