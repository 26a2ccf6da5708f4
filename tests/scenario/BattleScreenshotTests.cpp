#include <string>
#include <vector>

#include "BattleScenario.h"
#include "game/ui/ButtonCardController.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DeckRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"

namespace game::scenario {
namespace {

// Screens of the battle in both languages at the moments a player sees most; the pictures go to
// BATTLE_SHOTS_DIR when set (for looking at them), else to the test's temporary folder.
class BattleScreens : public BattleScenario {
  protected:
    TempDir temp;
    void Shot(const std::string& name) {
        // The field (monsters on the tiled floor before the wall) and the status bar are drawn.
        testing::TakeAndCheckShot(driver, "BATTLE_SHOTS_DIR", temp, name,
                                  {{{0, 300, 720, 400}, 40}, {{0, 20, 720, 140}, 10}});
    }
};

TEST_F(BattleScreens, DealingAimingHittingWinningAndLosingInBothLanguages) {
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        manager->SystemJapanese = japanese;
        SetField({"FieldSlime", "HornedRabbit", "Crow"});
        Enter();
        driver.RunFor(0.25);
        Shot("battle_" + lang + "_dealing");
        WaitForHand();
        ASSERT_TRUE(driver.Tap("Monster0_2"));
        Shot("battle_" + lang + "_aiming");
        Hero().AddPoint(PointCode::SkillPoint, 5);
        Director().ButtonCards.front()->ButtonDown();
        Director().ButtonCards.front()->ButtonUp();
        driver.StepUntil([&] { return Monster(2).GetLP() < Monster(2).GetMaxLP(); }, 3);
        driver.RunFor(0.1);
        Shot("battle_" + lang + "_hit");
        WaitIdle();
        Director().ButtonCards.front()->ButtonDown();
        driver.RunFor(1.2);  // the panel opens at half a second and then fades in
        ASSERT_NE(Director().InfoObject(), nullptr);
        EXPECT_TRUE(Director().InfoObject()->activeInHierarchy());
        EXPECT_NE(Director().InfoObject()->GetComponent<CanvasSkillInfoController>(), nullptr);
        Shot("battle_" + lang + "_info");
        Director().ButtonCards.front()->ButtonUp();
        for (int i = 0; i < 3; ++i) Monster(i).SetDamage(999, true);
        Director().UpdataStatus();
        driver.RunFor(1.5);
        Shot("battle_" + lang + "_victory");

        world.Clear();
        SetUp();
        manager->SystemJapanese = japanese;
        SetField({"Boulderback"});
        Enter();
        WaitForHand();
        Hero().SetLP(1);
        for (int turn = 0; turn < 3 && Hero().GetLP() > 0; ++turn) {
            ASSERT_TRUE(driver.Tap("EndTurnButton"));
            driver.StepUntil([&] { return Hero().GetLP() <= 0 || Director().IsHeroCommand(); }, 10);
        }
        driver.RunFor(0.3);
        Shot("battle_" + lang + "_defeat");
        world.Clear();
        SetUp();
    }
}


// The monster panels of the three- and four-monster layouts in both languages, carrying guard,
// conditions and their next skill, with a condition's window and a next skill's card held open.
TEST_F(BattleScreens, MonsterPanelsInBothLanguages) {
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        for (const std::vector<std::string>& field :
             {std::vector<std::string>{"FieldSlime", "HornedRabbit", "Crow"},
              std::vector<std::string>{"FieldSlime", "HornedRabbit", "Crow", "FieldSlime"}}) {
            const std::string name = "battle_" + lang + "_panels" + std::to_string(field.size());
            manager->SystemJapanese = japanese;
            SetField(field);
            Enter();
            WaitForHand();
            Monster(0).AddStance(StanceCode::Guard, 12);
            Monster(0).ConditionRecord().SetCondition("Poison", 4);
            Monster(0).ConditionRecord().SetCondition("Weakened", 2);
            Monster(0).ConditionRecord().SetCondition("Exposed", 1);
            Monster(1).ConditionRecord().SetCondition("Asleep", 1);
            Monster(2).SetDamage(3, true);
            // A reward of money and a meal eaten, as their changes float from the bar.
            GameManager::TeamRecord()->AddMoney(25);
            GameManager::TeamRecord()->EatFood(1);
            Director().UpdataStatus();
            driver.RunFor(0.4);
            Shot(name);
            const std::string next = "BattleCanvas/Safe/MonsterPanels/MonsterStatus" + std::to_string(field.size() == 4 ? 2 : 0) + "_1/NextSkill";
            auto point = driver.ScreenPoint(next);
            ASSERT_TRUE(point) << next;
            events.PointerDown(*point);
            driver.RunFor(0.8);
            EXPECT_NE(driver.Find("SkillInfo"), nullptr);
            Shot(name + "_nextskill");
            events.PointerUp(*point);
            driver.RunFor(0.5);
            world.Clear();
            SetUp();
        }
    }
}

// The deck button's list over the battle, on the discard pile, with the three piles' tabs.
TEST_F(BattleScreens, ThePileListOverTheBattleInBothLanguages) {
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        manager->SystemJapanese = japanese;
        SetField({"FieldSlime", "HornedRabbit", "Crow", "FieldSlime"});
        Enter();
        WaitForHand();
        DeckRecord& deck = Hero().DeckRecord();
        ASSERT_GE(deck.DeckCards.size(), 2u);
        deck.DisCards.assign(deck.DeckCards.begin(), deck.DeckCards.begin() + 2);
        deck.DeckCards.erase(deck.DeckCards.begin(), deck.DeckCards.begin() + 2);
        ASSERT_TRUE(driver.Tap("DeckButton")) << driver.lastError();
        driver.RunFor(0.5);
        ASSERT_TRUE(driver.Tap("SkillList/Window/Tabs/DiscardTab")) << driver.lastError();
        driver.RunFor(0.3);
        Shot("battle_" + lang + "_piles");
        world.Clear();
        SetUp();
    }
}

}  // namespace
}  // namespace game::scenario
