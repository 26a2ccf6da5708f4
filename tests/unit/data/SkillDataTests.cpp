/*
 * Tests how skill rows are joined, found, offered at random and read. Several ids occur in more
 * than one list on purpose, so the tests can tell which list wins, often by comparing row
 * addresses because the ids are equal. Random offers are seeded and checked by their properties,
 * such as membership and distinctness, and not by an exact sequence. The last tests read single
 * rows: their first element, level-up codes, points and options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "DataTestSupport.h"
#include "engine/core/Random.h"

namespace game {
namespace {

using test::Fixture;

// Keeps order and duplicates, since the order of the joined lists is what the callers compare.
std::vector<std::string> Ids(const std::vector<const SkillParams*>& rows) {
    std::vector<std::string> ids;
    for (const auto* row : rows) ids.push_back(row->ID);
    return ids;
}

TEST(SkillData, HeroSkillsJoinTheFourHeroListsInOrder) {
    const std::vector<std::string> expected = {"Strike", "Hammer", "Plane",      "Heavy",
                                               "Shield", "Toxin",  "Lumberjack", "Hunter",
                                               "Tinker", "Singer", "Chemist",    "Doctor"};
    EXPECT_EQ(Ids(Fixture().SkillData.GetHeroSkillParams()), expected);
}

TEST(SkillData, AllSkillsPutEquipmentBeforeDebug) {
    const auto ids = Ids(Fixture().SkillData.GetAllSkillParamList());
    // Taking four from the end needs at least four rows in the list.
    const std::vector<std::string> tail(ids.end() - 4, ids.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"RecoveryPortion", "Twin", "Spark", "Twin"}));
    // Two rows at the end share the id "Twin", so only the address shows that the earlier one,
    // third from the end, is the first equipment row.
    EXPECT_EQ(Fixture().SkillData.GetAllSkillParamList().at(ids.size() - 3),
              &Fixture().SkillData.EquipmentSkillList.at(0));
}

TEST(SkillData, LookupTakesTheFirstRowInLookupOrder) {
    const auto& skills = Fixture().SkillData;
    test::LanguageScope english(1);
    // "Strike" is both a hero and a monster skill: the hero list comes first.
    ASSERT_NE(skills.GetSkillParams("Strike"), nullptr);
    EXPECT_EQ(skills.GetSkillParams("Strike")->GetName(), "Strike");
    // "Twin" is a debug and an equipment skill: equipment is searched before debug.
    ASSERT_NE(skills.GetSkillParams("Twin"), nullptr);
    EXPECT_EQ(skills.GetSkillParams("Twin")->GetName(), "Equipment Twin");
    EXPECT_EQ(skills.GetSkillParams("Nothing"), nullptr);
    // Ids are compared with case, so the lower-case form finds nothing.
    EXPECT_EQ(skills.GetSkillParams("strike"), nullptr);
    // The static overload searches just the list it is given, which is how the monster row hidden
    // behind the hero's "Strike" can be reached.
    EXPECT_EQ(SkillData::GetSkillParams("Strike", skills.MonsterSkillList, "MonsterSkillList")->GetName(),
              "Monster Strike");
    EXPECT_EQ(skills.GetEquipmentSkillParams("Spark"), &skills.EquipmentSkillList[1]);
    // The equipment lookup does not fall back to the other lists, although "Strike" exists there.
    EXPECT_EQ(skills.GetEquipmentSkillParams("Strike"), nullptr);
}

TEST(SkillData, RandomOfferFiltersByJobAndLevelAndNeverRepeats) {
    const auto& skills = Fixture().SkillData;
    // Seeding makes the draws repeatable, so a failure can be reproduced.
    engine::Random::InitState(7);
    // For a smith at reward level 1: every-job rows of level 1 plus the smith's own row.
    const std::set<std::string> allowed = {"Strike", "Hammer", "Shield", "Toxin"};
    std::map<std::string, int> seen;
    for (int draw = 0; draw < 400; ++draw) {
        const auto offer = skills.GetRandomSkills(3, 1, JobCode::Blacksmith);
        ASSERT_EQ(offer.size(), 3u);
        // Compares row addresses; a row offered twice would shrink the set below three.
        std::set<const SkillParams*> distinct(offer.begin(), offer.end());
        EXPECT_EQ(distinct.size(), 3u) << "a skill was offered twice";
        for (const auto* row : offer) {
            EXPECT_TRUE(allowed.count(row->ID)) << row->ID << " must not be offered";
            ++seen[row->ID];
        }
    }
    // Together with the check on each row, equal sizes mean that all four allowed skills came up
    // at least once.
    EXPECT_EQ(seen.size(), allowed.size());
}

TEST(SkillData, RandomOfferReadsTheHeroJobAndStopsWhenCandidatesRunOut) {
    const auto& skills = Fixture().SkillData;
    MasterDataHooks::Get().GetHeroJob = [] { return JobCode::Carpenter; };
    engine::Random::InitState(3);
    // No job is passed, so it comes from the hook. Ten are asked for but only four rows qualify,
    // and the offer ends there instead of repeating rows.
    const auto offer = skills.GetRandomSkills(10, 1);
    MasterDataHooks::Reset();
    auto ids = Ids(offer);
    // The offer comes in random order, so it is sorted before comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"Plane", "Shield", "Strike", "Toxin"}));
    // A level-2 row appears once the reward level allows it.
    const auto high = Ids(skills.GetRandomSkills(10, 2, JobCode::Tinker));
    EXPECT_NE(std::find(high.begin(), high.end(), "Heavy"), high.end());
    EXPECT_EQ(std::find(high.begin(), high.end(), "Tinker"), high.end());  // its Level is 99
}

TEST(SkillParams, FirstElementFallsBackThroughDealAndReserve) {
    const auto& skills = Fixture().SkillData;
    const auto* strike = skills.GetSkillParams("Strike");
    // Use elements come first, then deal, then reserve; a row with nothing to show gives null, as
    // the first debug row does below.
    EXPECT_EQ(strike->GetFirstElement(), &strike->UseElement[0]);
    // Every use element of the shield is hidden from the card: its deal element shows.
    const auto* shield = skills.GetSkillParams("Shield");
    EXPECT_EQ(shield->GetFirstElement(), &shield->DealElement[0]);
    const auto* twin = skills.GetEquipmentSkillParams("Twin");
    EXPECT_EQ(twin->GetFirstElement(), &twin->ReserveElement[0]);
    EXPECT_EQ(skills.DebugSkillList[0].GetFirstElement(), nullptr);
}

TEST(SkillParams, LevelupCodesAreDistinctInElementOrder) {
    const auto& skills = Fixture().SkillData;
    // Codes appear once each, in the order the elements first bring them up; a skill without any
    // gives an empty list.
    EXPECT_EQ(skills.GetSkillParams("Shield")->GetLevelupCode(),
              (std::vector<LevelCode>{LevelCode::RateUP, LevelCode::CostDown}));
    EXPECT_TRUE(skills.GetSkillParams("Strike")->GetLevelupCode().empty());
}

TEST(SkillParams, PointsElementsAndDamage) {
    const auto& skills = Fixture().SkillData;
    const auto* toxin = skills.GetSkillParams("Toxin");
    EXPECT_EQ(toxin->GetPoint(PointCode::SkillPoint), 0);
    EXPECT_EQ(toxin->GetPoint(PointCode::ArrowPoint), 1);
    EXPECT_EQ(toxin->GetPoint(PointCode::MaterialPoint), 0);
    // A point code outside the enum counts as 0 instead of failing.
    EXPECT_EQ(toxin->GetPoint(static_cast<PointCode>(7)), 0);
    // The result points at the row's own list, not a copy, so it stays valid only as long as the
    // row. An unknown boot code gives null.
    EXPECT_EQ(toxin->GetSkillElements(BootCode::Use), &toxin->UseElement);
    EXPECT_EQ(toxin->GetSkillElements(BootCode::Reserve), &toxin->ReserveElement);
    EXPECT_EQ(toxin->GetSkillElements(static_cast<BootCode>(9)), nullptr);
    EXPECT_TRUE(toxin->IsDamageSkill());
    EXPECT_FALSE(skills.GetSkillParams("Shield")->IsDamageSkill());
    EXPECT_TRUE(toxin->UseElement[0].GetIsOption(SkillOption::Sting));
    EXPECT_FALSE(toxin->UseElement[0].GetIsOption(SkillOption::GuardKiller));
}

}  // namespace
}  // namespace game
