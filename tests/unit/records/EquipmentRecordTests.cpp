/*
 * Pins down how an equipment record keeps its list, adds up rates and picks the skills due for an
 * action. The interval test works on the current run's hero, because the turn and physical-attack
 * counts live in the team and hero records; the other tests use free-standing records. The
 * expected numbers come from the fixture's catalogue rows.
 */
#include "game/records/EquipmentRecord.h"

#include "RecordFixture.h"

namespace game::testing {
namespace {

class EquipmentRecordTest : public RecordTest {
  protected:
    static EquipmentStatusPtr Gear(const std::string& code) {
        return std::make_shared<EquipmentStatus>(code, 1);
    }
    static std::vector<std::string> Codes(const std::vector<EquipmentStatusPtr>& list) {
        std::vector<std::string> codes;
        for (const auto& e : list) codes.push_back(e->EquipmentCode);
        return codes;
    }
};

TEST_F(EquipmentRecordTest, RegainingReplacesAndMovesToTheEnd) {
    EquipmentRecord record(UnitCategory::Hero);
    // The second Stone removes the first and goes to the back, giving Sack, Drag, Stone before
    // Gloves arrives.
    for (const char* code : {"Stone", "Sack", "Drag", "Stone", "Gloves"}) record.AddEquipment(Gear(code));
    EXPECT_EQ(Codes(record.GetEquipmentList()), (std::vector<std::string>{"Sack", "Drag", "Stone", "Gloves"}))
        << "four kept although three slots are reported";
    EXPECT_EQ(record.GetEquipableNum(), 3);
    // The second argument is a list position: Belt is then found at index 0, where Sack stood.
    record.SetEquipment(Gear("Belt"), 0);
    EXPECT_EQ(Codes(record.GetEquipmentList())[0], "Belt");
}

TEST_F(EquipmentRecordTest, RatesAndSpecRates) {
    EquipmentRecord record(UnitCategory::Hero);
    EXPECT_EQ(record.GetEquipmentRate(EquipmentCode::Stone), 0);
    EXPECT_FALSE(record.IsEquipment(EquipmentCode::Stone));
    record.AddEquipment(Gear("Stone"));
    record.AddEquipment(Gear("Gloves"));
    record.AddEquipment(Gear("Belt"));
    EXPECT_TRUE(record.IsEquipment(EquipmentCode::Stone));
    EXPECT_EQ(record.GetEquipmentRate(EquipmentCode::Stone), 50);
    // Gloves and Belt are both Str rows, with 10 and 15, so 25 percent comes back as 0.25. Stone's
    // 50 has no spec code and stays out.
    EXPECT_FLOAT_EQ(record.GetEquipmentSpecRate(SpecCode::Str), 0.25f);
    EXPECT_FLOAT_EQ(record.GetEquipmentSpecRate(SpecCode::Vit), 0.0f);
}

TEST_F(EquipmentRecordTest, IntervalsCountRunTurnsAndPhysicalAttacks) {
    UnitRecord& hero = NewHero();
    hero.EquipmentRecord().AddEquipment(Gear("Map"));     // every 3rd battle turn, on TurnStart
    hero.EquipmentRecord().AddEquipment(Gear("Cannon"));  // every 2nd physical attack card, on Attack
    hero.EquipmentRecord().AddEquipment(Gear("Flute"));   // counts used skills: nothing counts them
    hero.EquipmentRecord().AddEquipment(Gear("Box"));     // no interval, on Attack
    auto& team = *RunContext::TeamRecord();
    std::vector<int> mapTurns;
    // Turn 0 is a multiple of 3 but must not trigger Map, so the first due turn is 3.
    for (int turn = 0; turn <= 9; ++turn) {
        team.SumBattleTurn = turn;
        if (!hero.EquipmentRecord().GetEquipmentSkill(SkillActionCode::TurnStart).empty())
            mapTurns.push_back(turn);
    }
    EXPECT_EQ(mapTurns, (std::vector<int>{3, 6, 9}));

    std::vector<std::vector<std::string>> attacks;
    for (int used = 0; used <= 4; ++used) {
        hero.AttackPhysicaNum = used;
        attacks.push_back(Codes(hero.EquipmentRecord().GetEquipmentSkill(SkillActionCode::Attack)));
    }
    using V = std::vector<std::string>;
    // Cannon is due at 2 and 4 but not at 0. When both are due they keep the order in which they
    // were added.
    EXPECT_EQ(attacks,
              (std::vector<V>{V{"Box"}, V{"Box"}, V{"Cannon", "Box"}, V{"Box"}, V{"Cannon", "Box"}}));
}

TEST_F(EquipmentRecordTest, DeveloperEquipmentOnlyForTheHeroAndNeverStored) {
    EquipmentRecord hero(UnitCategory::Hero);
    EquipmentRecord monster(UnitCategory::Enemy);
    // The records exist before the switches change, so the list has to consult the run when asked,
    // not at construction.
    run->Cheat.equipment = {EquipmentCode::Sack, EquipmentCode::Drag};
    EXPECT_TRUE(hero.GetEquipmentList().empty()) << "master switch off";
    run->Cheat.IsDebug = true;
    EXPECT_EQ(Codes(hero.GetEquipmentList()), (std::vector<std::string>{"Sack", "Drag"}));
    EXPECT_TRUE(monster.GetEquipmentList().empty());
    EXPECT_TRUE(hero.GetStoredList().empty());
    // FULL alone stands for the whole catalogue list.
    run->Cheat.equipment = {EquipmentCode::FULL};
    EXPECT_EQ(hero.GetEquipmentList().size(), Db().EquipmentData.GetAllList().size());
}

}  // namespace
}  // namespace game::testing
