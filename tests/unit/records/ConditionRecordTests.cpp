/*
 * Checks how a unit's conditions stack, act, wear off and describe themselves. SetCondition adds
 * power to a status; BootCondition sums the power behind one code and, when not a preview, wears
 * the statuses that acted; DecreaseCondition wears those matching an event and removes the spent
 * ones. A status can therefore sit in the list at power 0 between a query and the next wear-off
 * event. The tests use catalogue rows by ID and watch effects through the shared RecordHooks
 * callback.
 */
#include "game/records/ConditionRecord.h"

#include "RecordFixture.h"

namespace game::testing {
namespace {

class ConditionRecordTest : public RecordTest {
  protected:
    // Returns -999 when no status has the ID, so a removed status can be told from a spent one
    // that is still listed with power 0.
    int PowerOf(const ConditionRecord& record, const std::string& id) {
        for (const auto& status : record.ConditionStatuses)
            if (status->ID == id) return status->Power;
        return -999;
    }
    UnitRecord unit{"Goblin", 0, 1, 1};
};

TEST_F(ConditionRecordTest, SameIdStacksIntoOneStatus) {
    ConditionRecord record;
    record.SetCondition("Poison", 3);
    record.SetCondition("Critical", 1);
    record.SetCondition("Poison", 2);
    ASSERT_EQ(record.ConditionStatuses.size(), 2u);
    EXPECT_EQ(record.ConditionStatuses[0]->ID, "Poison");
    // Repeated IDs add their power, 3 + 2 = 5, and the status keeps its first place in the list.
    EXPECT_EQ(record.ConditionStatuses[0]->Power, 5);
}

TEST_F(ConditionRecordTest, EveryWearOffAmount) {
    // Rows with each amount, all wearing off on Before.
    auto& rows = Db().ConditionData.NeutralConditionList;
    // Half rounds down: 5 leaves 2, and 1 leaves 0, so a halving status does run out. None leaves
    // the power as it was.
    struct Case {
        DicreaseAmountCode amount;
        int power, expected;
    } cases[] = {{DicreaseAmountCode::All, 7, 0},   {DicreaseAmountCode::Half, 5, 2},
                 {DicreaseAmountCode::Half, 1, 0},  {DicreaseAmountCode::Half, 8, 4},
                 {DicreaseAmountCode::Minus, 3, 2}, {DicreaseAmountCode::None, 3, 3}};
    for (const auto& c : cases) {
        // The list grows on each pass, so its size gives each row a new ID. The row goes in before
        // the status that refers to it by that ID.
        rows.push_back(Condition("Wear" + std::to_string(rows.size()), ConditionCategory::Neutral, {},
                                 DicreaseCode::Before, c.amount));
        ConditionStatus status(rows.back().ID, c.power);
        ConditionRecord::Decease(status);
        EXPECT_EQ(status.Power, c.expected) << ToString(c.amount) << " of " << c.power;
    }
}

TEST_F(ConditionRecordTest, DecreaseWearsMatchingCodeAndRemovesAnySpentStatus) {
    ConditionRecord record;
    record.SetCondition("Poison", 2);        // Before, Minus
    record.SetCondition("Critical", 3);      // Boot, All
    record.SetCondition("Fading", 1);        // Before, Half
    record.ConditionStatuses[1]->Power = 0;  // spent earlier in the turn by a Boot query
    // Poison drops from 2 to 1 and stays. Fading halves from 1 to 0 and goes. Critical does not
    // wear on Before, but its power is already 0, so the same call removes it.
    record.DecreaseCondition(DicreaseCode::Before, "");
    ASSERT_EQ(record.ConditionStatuses.size(), 1u);
    EXPECT_EQ(record.ConditionStatuses[0]->ID, "Poison");
    EXPECT_EQ(record.ConditionStatuses[0]->Power, 1);
    record.SetCondition("Fading", 4);
    // Fading was removed above, so it starts again at 4 and halves to 2. Naming an ID limits the
    // wear-off to that status, even though Poison matches Before too.
    record.DecreaseCondition(DicreaseCode::Before, "Fading");
    EXPECT_EQ(PowerOf(record, "Poison"), 1) << "a named wear-off leaves other statuses alone";
    EXPECT_EQ(PowerOf(record, "Fading"), 2);
}

TEST_F(ConditionRecordTest, BootQueryWearsOnlyStatusesThatActed) {
    ConditionRecord& record = unit.ConditionRecord();
    record.SetCondition("Critical", 4);  // AttackUp, Boot, All
    record.SetCondition("Guarded", 2);   // GuardUp, Boot, All
    std::vector<std::string> shown;
    // The callback holds a reference to the local list, so it must not be called once this test
    // has returned.
    RecordHooks::Get().ShowEffect = [&](const std::string& id, engine::Vector3) { shown.push_back(id); };

    // The last argument decides whether the query counts as a use: false only reads the sum, true
    // also shows effects and wears the statuses.
    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::AttackUp, false), 4);
    EXPECT_TRUE(shown.empty()) << "a preview shows nothing";
    EXPECT_EQ(PowerOf(record, "Critical"), 4) << "a preview wears nothing";

    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::AttackUp, true), 4);
    EXPECT_EQ(PowerOf(record, "Critical"), 0);
    EXPECT_EQ(PowerOf(record, "Guarded"), 2);
    EXPECT_EQ(shown, std::vector<std::string>{"fx_attack_up"}) << "the view gets the catalogue's template";
    EXPECT_EQ(record.ConditionStatuses.size(), 2u) << "spent statuses stay until the next wear-off event";
    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::AttackUp, true), 0) << "spent status counts 0";
}

TEST_F(ConditionRecordTest, CodeListedTwiceCountsTwiceAndWearsOncePerQuery) {
    ConditionRecord& record = unit.ConditionRecord();
    record.SetCondition("TwinStrike", 3);  // AttackUp twice, Boot, Minus
    int shows = 0;
    RecordHooks::Get().ShowEffect = [&](const std::string&, engine::Vector3) { ++shows; };
    // Each listing of the code adds the full power, so 3 counts as 3 + 3 = 6 and shows two
    // effects. Wear comes once, after the sum: power falls to 2, and the next query gives 2 + 2 =
    // 4.
    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::AttackUp, true), 6);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(PowerOf(record, "TwinStrike"), 2);
    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::AttackUp, true), 4);
    EXPECT_EQ(PowerOf(record, "TwinStrike"), 1);
}

TEST_F(ConditionRecordTest, AnEffectShowsOnlyForCodesWithATemplateButEveryUseWears) {
    ConditionRecord& record = unit.ConditionRecord();
    record.SetCondition("Guarded", 2);  // GuardUp has no effect template
    std::vector<std::string> shown;
    RecordHooks::Get().ShowEffect = [&](const std::string& id, engine::Vector3) { shown.push_back(id); };
    // The power counts in the result although no effect is shown; wear depends on the status
    // having acted, not on the display.
    EXPECT_EQ(record.BootCondition(&unit, ConditionCode::GuardUp, true), 2);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PowerOf(record, "Guarded"), 0) << "it acted, so it wears, shown or not";
}

TEST_F(ConditionRecordTest, CategoriesSkillsAndDungeonReset) {
    ConditionRecord record;
    record.SetCondition("Poison", 1);
    record.SetCondition("Thorns", 2);
    record.SetCondition("Camp", 1);
    record.SetCondition("Critical", 1);
    EXPECT_EQ(record.GetCountCondition(ConditionCategory::Good), 2);
    EXPECT_TRUE(record.IsConditionCategory(ConditionCategory::Bad));
    EXPECT_FALSE(record.IsConditionCategory(ConditionCategory::Song));
    // Only statuses whose skill answers the given action are returned: Thorns fires when its
    // holder is damaged, and nothing here fires on Attack.
    auto fired = record.GetConditionSkill(SkillActionCode::DefenseDamaged);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->ID, "Thorns");
    EXPECT_TRUE(record.GetConditionSkill(SkillActionCode::Attack).empty());

    record.RemoveConditionCategory(ConditionCategory::Bad);
    EXPECT_EQ(PowerOf(record, "Poison"), -999);
    // Thorns, Camp and Critical are left at this point. The reset drops the first and the last and
    // keeps Camp.
    record.ResetDungeonCondition();
    ASSERT_EQ(record.ConditionStatuses.size(), 1u);
    EXPECT_EQ(record.ConditionStatuses[0]->ID, "Camp");
}

TEST_F(ConditionRecordTest, DescriptionOfChargeAndWearOff) {
    auto& loc = Db().LocalizeData;
    loc.ConditionLocalizeList = {Text("Charge", "Stored {0}."), Text("AttackUp", "Attack +{0}."),
                                 Text("DamagedHalf", "")};
    loc.DicreaseLocalizeList = {Text("Boot", " Wears {0} on use."), Text("None", " Lasts.")};
    loc.AmountLocalizeList = {Text("All", "all"), Text("None", "nothing")};
    loc.SkillActionLocalizeList = {Text("DefenseDamaged", " When hit: ")};
    Db().ConditionData.NeutralConditionList[1].conditionCodes = {ConditionCode::AttackUp};

    ConditionStatus charge("Charge", 3);
    // The parts are joined with no separator: the stored text with its placeholder left in, the
    // code sentence filled with power 3, then the wear-off sentence. Any space must come from the
    // texts themselves.
    EXPECT_EQ(charge.GetInfo(nullptr), "Stored {0}.Attack +3. Lasts.") << "the charge text is taken raw";
    ConditionStatus critical("Critical", 2);
    // The wear-off placeholder takes the word for the amount, here "all", and not the power of 2.
    EXPECT_EQ(critical.GetInfo(nullptr), "Attack +2. Wears all on use.");
    ConditionStatus halving("Halving", 1);
    EXPECT_EQ(halving.GetInfo(nullptr), " Lasts.") << "an empty code sentence is skipped";

    Db().ConditionData.PersonaConditionList[0].isInsertInfo = true;
    ConditionStatus thorns("Thorns", 5);
    EXPECT_EQ(thorns.GetInfo(nullptr), "") << "inserted descriptions leave out the wear-off";
    // A find at position 0 that returns 0 means the text starts with this prefix; what follows it
    // is left open.
    EXPECT_EQ(thorns.GetInfo(&unit).rfind(" When hit: ", 0), 0u) << "with a unit the fired skill follows";
}

}  // namespace
}  // namespace game::testing
