/*
 * Checks code enums against their name tables and pins chosen numbers by hand. The template walks
 * a set's own table and parses each name back, so by itself it cannot notice an entry that is
 * absent from the table; the fixed member counts cover that side for five sets. The remaining
 * tests settle what zero-initialised, aliased and unknown codes give.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/GameCodes.h"

namespace game {
namespace {

// Every member keeps its name and value both ways; a set that loses a member or renames one fails here.
template <typename E>
void ExpectRoundTrip() {
    // Holds distinct integers, so the two names of 1070 in SkillCode leave a single entry.
    std::set<int32_t> values;
    for (const auto& entry : CodeNames<E>()) {
        E parsed{};
        // A failed assertion returns from this helper only; the calling test still goes on to the
        // next set.
        ASSERT_TRUE(TryParse(entry.Name, parsed)) << CodeSetName<E>() << "." << entry.Name;
        EXPECT_EQ(parsed, entry.Value) << CodeSetName<E>() << "." << entry.Name;
        values.insert(static_cast<int32_t>(entry.Value));
        // A value read back from its integer names the same member.
        EXPECT_EQ(static_cast<E>(static_cast<int32_t>(entry.Value)), entry.Value);
    }
    for (int32_t value : values) EXPECT_TRUE(IsDefined<E>(value));
}

TEST(GameCodes, EveryMemberParsesFromItsNameToItsValue) {
    ExpectRoundTrip<SceneName>();
    ExpectRoundTrip<SECode>();
    ExpectRoundTrip<JobCode>();
    ExpectRoundTrip<SpecCode>();
    ExpectRoundTrip<SkillCode>();
    ExpectRoundTrip<PowerCode>();
    ExpectRoundTrip<SkillActionCode>();
    ExpectRoundTrip<ConditionCode>();
    ExpectRoundTrip<DicreaseCode>();
    ExpectRoundTrip<ResultCode>();
    ExpectRoundTrip<EquipmentCode>();
}

TEST(GameCodes, SetsHoldTheirMemberCounts) {
    // These sizes count names, not distinct values, so adding an alias changes them as well.
    EXPECT_EQ(CodeNames<ConditionCode>().size(), 44u);
    EXPECT_EQ(CodeNames<EquipmentCode>().size(), 27u);
    EXPECT_EQ(CodeNames<SkillCode>().size(), 25u);  // 1070 counted under both names
    EXPECT_EQ(CodeNames<SkillActionCode>().size(), 27u);
    EXPECT_EQ(CodeNames<SECode>().size(), 25u);
}

TEST(GameCodes, SelectedValuesAndNames) {
    struct Case {
        int32_t actual;
        int32_t expected;
        std::string name;
        std::string expectedName;
    };
    // Odd spellings such as Exprosion and Rycycling are expected letter for letter, because the
    // member's spelling is the text that gets parsed and printed.
    const Case cases[] = {
        {int32_t(SceneName::NONE), -1, ToString(SceneName::NONE), "NONE"},
        {int32_t(JobCode::None), -1, ToString(JobCode::None), "None"},
        {int32_t(SpecCode::None), -1, ToString(SpecCode::None), "None"},
        {int32_t(JobCode::Winged), 1100, ToString(JobCode::Winged), "Winged"},
        {int32_t(ConditionCode::ExprosionDamgeUp), 3200, ToString(ConditionCode::ExprosionDamgeUp),
         "ExprosionDamgeUp"},
        {int32_t(ConditionCode::Disable_BadCondition_Song), 5020,
         ToString(ConditionCode::Disable_BadCondition_Song), "Disable_BadCondition_Song"},
        {int32_t(ConditionCode::Charge), 9020, ToString(ConditionCode::Charge), "Charge"},
        {int32_t(SkillCode::Rycycling), 1040, ToString(SkillCode::Rycycling), "Rycycling"},
        {int32_t(AttributeCode::Exprosion), 20, ToString(AttributeCode::Exprosion), "Exprosion"},
        {int32_t(EquipmentCode::PowerJwel_STR), 25, ToString(EquipmentCode::PowerJwel_STR), "PowerJwel_STR"},
        {int32_t(EquipmentCode::FULL), 26, ToString(EquipmentCode::FULL), "FULL"},
        {int32_t(PowerCode::SKillPower), 310, ToString(PowerCode::SKillPower), "SKillPower"},
        {int32_t(DicreaseCode::Move), 1000, ToString(DicreaseCode::Move), "Move"},
        {int32_t(TeamStatusCode::Battle), 40, ToString(TeamStatusCode::Battle), "Battle"},
        {int32_t(BGMCode::Ending), 900, ToString(BGMCode::Ending), "Ending"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.expectedName;
        EXPECT_EQ(c.name, c.expectedName);
    }
}

TEST(GameCodes, ZeroInitialisedFieldsHoldTheZeroMember) {
    // A value-initialised enum is 0, while None is -1 in JobCode and SpecCode. A field nobody set
    // therefore reads as a real job or spec, not as None.
    EXPECT_EQ(JobCode{}, JobCode::Blacksmith);
    EXPECT_EQ(SpecCode{}, SpecCode::Str);
    EXPECT_EQ(SceneName{}, SceneName::Load);
}

TEST(GameCodes, CureSkillAndClinchAreOneCode) {
    static_assert(SkillCode::CureSkill == SkillCode::Clinch);
    EXPECT_EQ(int32_t(SkillCode::Clinch), 1070);
    EXPECT_EQ(ParseCode<SkillCode>("CureSkill"), SkillCode::Clinch);
    EXPECT_EQ(ParseCode<SkillCode>("Clinch"), SkillCode::CureSkill);
    // Both names parse, but one value can print as only one name: text made from Clinch comes back
    // as CureSkill.
    EXPECT_EQ(ToString(SkillCode::Clinch), "CureSkill");
}

TEST(GameCodes, UnknownNamesAndValues) {
    SkillCode code = SkillCode::Drain;
    EXPECT_FALSE(TryParse("damage", code));  // names are case-sensitive
    EXPECT_FALSE(TryParse("", code));
    // The failed parses above must leave the output argument untouched, which is why it starts as
    // a real member.
    EXPECT_EQ(code, SkillCode::Drain);
    // Exprosion is a member of AttributeCode; parsing looks only in the set it is asked for.
    EXPECT_FALSE(ParseCode<ConditionCode>("Exprosion").has_value());
    // For the same undefined number, ToString falls back to its decimal digits while NameOf gives
    // an empty name.
    EXPECT_EQ(ToString(static_cast<SkillCode>(1234)), "1234");
    EXPECT_TRUE(NameOf(static_cast<SkillCode>(1234)).empty());
    EXPECT_FALSE(IsDefined<SkillCode>(1234));
}

}  // namespace
}  // namespace game
