/*
 * Turns a loaded catalogue into lines of text with counts, returned in the order they are added.
 * Lines walks one table after another, tallying codes in ordered maps and sets, and ByCode turns
 * such a tally into a phrase that follows the order of the code set rather than that of the rows.
 * The catalogue is only read, and an empty table still gets its line, with zero counts and "none"
 * in place of a list.
 */
#include "game/data/ContentCensus.h"

#include <map>
#include <set>

#include "game/data/DatabaseOperator.h"

namespace game {

namespace {

// "name 3, other 1" over every member of a code set, leaving out the members nothing counted.
template <typename E>
std::string ByCode(const std::map<E, int>& counts) {
    std::string out;
    // The walk goes over the names and not over the tally, so a counted value that has no entry in
    // CodeNames does not show up in the phrase.
    for (const auto& entry : CodeNames<E>()) {
        auto it = counts.find(entry.Value);
        if (it == counts.end()) continue;
        if (!out.empty()) out += ", ";
        out += std::string(entry.Name) + " " + std::to_string(it->second);
    }
    return out.empty() ? "none" : out;
}

// Takes its number from the names listed for the code set, so a member added there raises the "of
// N" totals below without a change here.
template <typename E>
int MemberCount() {
    return static_cast<int>(CodeNames<E>().size());
}

}  // namespace

std::vector<std::string> ContentCensus::Lines(const DatabaseOperator& db) {
    std::vector<std::string> lines;
    auto add = [&lines](const std::string& line) { lines.push_back(line); };

    std::string jobs;
    // Both lists feed one phrase and one total: 3 rows in JobList and 2 in JobAdvanceList give
    // "jobs: 5" followed by five codes.
    for (const auto* list : {&db.JobData.JobList, &db.JobData.JobAdvanceList})
        for (const auto& j : *list) jobs += (jobs.empty() ? "" : ", ") + ToString(j.Code);
    add("jobs: " + std::to_string(db.JobData.JobList.size() + db.JobData.JobAdvanceList.size()) + " (" +
        (jobs.empty() ? "none" : jobs) + ")");

    const auto& s = db.SkillData;
    std::map<CategoryCode, int> categories;
    std::map<UseCode, int> uses;
    size_t hero = 0;
    // The four hero lists are counted as one. Each row adds one to the total, to one category and
    // to one use code, so the values of either map sum to `hero`.
    for (const auto* list :
         {&s.HeroSkillList, &s.HeroAttackSkillList, &s.HeroWeaponSkillList, &s.HeroJobSkillList})
        for (const auto& row : *list) {
            ++hero;
            // operator[] starts a new code at 0, so a code that no row uses gets no entry at all,
            // which is what ByCode tests for.
            ++categories[row.CategoryCode];
            ++uses[row.UseCode];
        }
    add("hero skills: " + std::to_string(hero));
    add("  by category: " + ByCode(categories));
    add("  by use code: " + ByCode(uses));
    add("other skills: monster " + std::to_string(s.MonsterSkillList.size()) + ", condition " +
        std::to_string(s.ConditionSkillList.size()) + ", other " + std::to_string(s.OtherSkillList.size()) +
        ", item " + std::to_string(s.ItemSkillList.size()) + ", equipment " +
        std::to_string(s.EquipmentSkillList.size()) + ", debug " + std::to_string(s.DebugSkillList.size()));

    const auto& m = db.MonsterData;
    add("monsters: " + std::to_string(m.MonsterList.size()) + ", bosses " +
        std::to_string(m.BossList.size()) + ", others " + std::to_string(m.OtherList.size()));

    int floors = 0;
    std::string dungeons;
    for (const auto& d : db.DungeonData.DungeonList) {
        // Two dungeons of 5 and 10 floors give "15 floors", with each code and its own number
        // listed in the brackets.
        floors += d.FloorNum;
        dungeons += (dungeons.empty() ? "" : ", ") + ToString(d.Code) + " " + std::to_string(d.FloorNum);
    }
    add("dungeons: " + std::to_string(db.DungeonData.DungeonList.size()) + " of " +
        std::to_string(MemberCount<DungeonCode>() - 1) + ", " + std::to_string(floors) + " floors (" +
        (dungeons.empty() ? "none" : dungeons) + ")");

    const auto& c = db.ConditionData;
    // A set, so a code shared by several conditions counts once. None is skipped here and taken
    // off the total by the minus one below, which keeps both sides of the "of" comparable.
    std::set<ConditionCode> codes;
    for (const auto* row : c.GetConditionParamsList())
        for (ConditionCode code : row->conditionCodes)
            if (code != ConditionCode::None) codes.insert(code);
    add("conditions: " + std::to_string(c.GetConditionParamsList().size()) + " (good " +
        std::to_string(c.GoodConditionList.size()) + ", bad " + std::to_string(c.BadConditionList.size()) +
        ", neutral " + std::to_string(c.NeutralConditionList.size()) + ", dungeon " +
        std::to_string(c.DungeonConditionList.size()) + ", persona " +
        std::to_string(c.PersonaConditionList.size()) + "), effect codes used " +
        std::to_string(codes.size()) + " of " + std::to_string(MemberCount<ConditionCode>() - 1));

    // Success and failure of every choice both count, and repeats collapse in the set. No code is
    // skipped, so the total is the full member count, unlike the one for conditions.
    std::set<ResultCode> results;
    for (const auto& q : db.QuestData.QuestList)
        for (const auto& choice : q.selects) {
            results.insert(choice.successed.ReusltCode);
            results.insert(choice.failed.ReusltCode);
        }
    add("quests: " + std::to_string(db.QuestData.QuestList.size()) + ", quest battles " +
        std::to_string(db.QuestData.QuestBattleList.size()) + ", result codes reached " +
        std::to_string(results.size()) + " of " + std::to_string(MemberCount<ResultCode>()));

    std::map<NpcCode, int> services;
    for (const auto& n : db.NpcData.NpcList) ++services[n.code];
    add("travellers: " + std::to_string(db.NpcData.NpcList.size()) + " (" + ByCode(services) + ")");

    add("equipment: " + std::to_string(db.EquipmentData.GetAllList().size()));

    // A text counts for a language when it is written in it; captions and bodies of the information
    // list count one each.
    int written[2] = {0, 0}, rows = 0;
    // Slot 0 is ja and slot 1 is en, the order in which ContentReader::ReadTexts fills them. The
    // size test covers a row whose texts were absent from its file and which may therefore hold
    // fewer than two entries.
    auto count = [&](const std::vector<std::string>& texts) {
        for (size_t i = 0; i < 2 && i < texts.size(); ++i)
            if (!texts[i].empty()) ++written[i];
    };
    const auto& l = db.LocalizeData;
    for (const auto* list :
         {&l.SystemLocalizeList, &l.SkillLocalizeList, &l.SkillPowerLocalizeList, &l.SkillActionLocalizeList,
          &l.SkillOptionLocalizeList, &l.SkillLevelupLocalizeList, &l.ConditionLocalizeList,
          &l.DicreaseLocalizeList, &l.AmountLocalizeList, &l.AttributeLocalizeList, &l.IntervalLocalizeList,
          &l.UILocalizeList})
        for (const auto& row : *list) {
            ++rows;
            count(row.Localizes);
        }
    for (const auto& row : l.InfoLocalizeList) {
        // A row with its caption in both languages but its body only in ja adds 2 to the rows, 2
        // to ja and 1 to en.
        rows += 2;
        count(row.Caption);
        count(row.Info);
    }
    add("texts: " + std::to_string(rows) + " (ja " + std::to_string(written[0]) + ", en " +
        std::to_string(written[1]) + ")");
    return lines;
}

}  // namespace game
