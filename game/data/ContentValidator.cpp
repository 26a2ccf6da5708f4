/*
 * Checks loaded game content for consistency and appends a readable line to a shared list for each
 * fault, so one run can show many faults at once. Checker follows the ids that rows hold to the
 * rows they name, and WholeGameChecker turns the question round, working out which rows and texts
 * the game and its content ask for and looking for those. Both read the same DatabaseOperator
 * through references and change nothing in it. The static entry points at the end can be called
 * independently; those for sprites, sounds and templates also take the set of names that exist
 * outside the content files.
 */
#include "game/data/ContentValidator.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "game/data/DatabaseOperator.h"
#include "game/data/JobReaction.h"
#include "game/data/NamedContent.h"
#include "game/data/RequiredContent.h"
#include "game/data/SkillSentence.h"
#include "game/data/TextFormat.h"

namespace game {

namespace {

std::string Q(const std::string& text) {
    return "\"" + text + "\"";
}

// The index counts from 0, so At("Skills", 2) gives Skills[2], the same form ContentReader uses
// for the elements of a code list. Callers join these pieces into longer paths such as
// Groups[0].MonsterIDs[3].
std::string At(const char* field, size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// The window templates of the catalogue by field name; the game opens every one of them.
std::vector<std::pair<const char*, const std::string*>> WindowFields(const PrefabData& p) {
    // The pointers lead into `p` itself, so the result must not outlive it. Both Coverage(), which
    // looks for empty names, and CheckTemplateNames(), which looks for unregistered ones, work
    // from this table; a window field left out of it gets neither check.
    return {{"DialogObject", &p.DialogObject},
            {"SkillListPrefab", &p.SkillListPrefab},
            {"SkillInfoPrefab", &p.SkillInfoPrefab},
            {"ButtonCardPrefab", &p.ButtonCardPrefab},
            {"ButtonCardForInfoPrefab", &p.ButtonCardForInfoPrefab},
            {"ConditionInfoPrefab", &p.ConditionInfoPrefab},
            {"RewardPrefab", &p.RewardPrefab},
            {"QuestPrefab", &p.QuestPrefab},
            {"ResultPrefab", &p.ResultPrefab},
            {"ConditionPrefab", &p.ConditionPrefab},
            {"ConfigPrefab", &p.ConfigPrefab},
            {"IconPrefab", &p.IconPrefab},
            {"NextSkillPrefab", &p.NextSkillPrefab},
            {"DefeatPrefab", &p.DefeatPrefab},
            {"DefeatBossPrefab", &p.DefeatBossPrefab},
            {"IconEquipmentPrefab", &p.IconEquipmentPrefab}};
}

// Calls `visit(path, element)` for every element of a skill, with its field path.
void ForEachElement(const SkillParams& skill,
                    const std::function<void(const std::string&, const SkillElement&)>& visit) {
    // The path handed to `visit` has the form DealElement[1], and callers append the field they
    // mean, such as .Key. A visitor has no way to end the walk early, which is why a search like
    // NestsBackTo() keeps its own flag and returns at once when it is set.
    const std::pair<const char*, const std::vector<SkillElement>*> groups[] = {
        {"UseElement", &skill.UseElement},
        {"DealElement", &skill.DealElement},
        {"ReserveElement", &skill.ReserveElement}};
    for (auto [name, list] : groups)
        for (size_t i = 0; i < list->size(); ++i) visit(At(name, i), (*list)[i]);
}

// The events a skill played as a reaction may raise again for its own user, as the skill engine raises
// them. Defeated and Death are left out: each needs a unit that was standing to fall, so a chain of them
// ends with the field.
std::set<SkillActionCode> EventsForItsUser(const SkillParams& skill) {
    // Collects what could happen, not what one play will do, so damaged and undamaged outcomes
    // both go in. For example, an AttackPhysical skill that is not a condition's, with a Damage
    // element on a target that cannot be its user, gives SkillAttack, SkillAttackPhysical, the
    // four Attack events and AttackWithoutChemical. Aimed at Self, it adds the three Defense
    // events and DefenseClose. DealElement and ReserveElement are not looked at.
    std::set<SkillActionCode> events;
    if (skill.UseCode == UseCode::Consumption) events.insert(SkillActionCode::Consumption);
    const bool physical = skill.CategoryCode == CategoryCode::AttackPhysical;
    for (const SkillElement& e : skill.UseElement) {
        if (e.SkillCode == SkillCode::Guard) events.insert(SkillActionCode::SkillGuard);
        // Everything below concerns hits, so the other element codes stop here; a Guard element
        // has already added its own event above.
        if (e.SkillCode != SkillCode::Damage) continue;
        events.insert(SkillActionCode::SkillAttack);
        if (physical) events.insert(SkillActionCode::SkillAttackPhysical);
        if (skill.IsCondition) continue;  // a condition's skill raises no hit events
        for (auto event : {SkillActionCode::Attack, SkillActionCode::AttackTarget,
                           SkillActionCode::AttackDamaged, SkillActionCode::AttackNoDamaged})
            events.insert(event);
        if (skill.CategoryCode != CategoryCode::AttackChemical)
            events.insert(SkillActionCode::AttackWithoutChemical);
        const TargetCode t = e.Target;
        // The Defense events belong to the unit that is hit. They come back to the skill's own
        // user just when the target may include that user, so an attack on other targets adds none
        // of them.
        const bool mayHitItsUser = t == TargetCode::Self || t == TargetCode::Team ||
                                   t == TargetCode::RandomTeam || t == TargetCode::All ||
                                   t == TargetCode::AllRandom;
        if (!mayHitItsUser) continue;
        for (auto event :
             {SkillActionCode::Defense, SkillActionCode::DefenseDamaged, SkillActionCode::DefenseNoDamaged})
            events.insert(event);
        if (physical) events.insert(SkillActionCode::DefenseClose);
        if (e.Attribute == AttributeCode::SelfDamage) events.insert(SkillActionCode::DefenseSelfDamage);
    }
    return events;
}

// Checks that ids held by rows lead to existing rows. It keeps references to the database and the
// problem list, so both must outlive it. A fault is added to the list and the check goes on to the
// next row. WholeGameChecker holds one too, for the Has lookups and ReactionLoops().
class Checker {
  public:
    Checker(const DatabaseOperator& db, std::vector<std::string>& problems) : _db(db), _problems(problems) {}

    void Report(const std::string& file, const std::string& row, const std::string& field,
                const std::string& message) {
        // Gives messages one shape: file, row, field, then the fault, as in data/monsters.json:
        // monster "X", Skills[0]: no skill "Y". The row text arrives already quoted where it needs
        // quotes.
        _problems.push_back(file + ": " + row + ", " + field + ": " + message);
    }

    bool HasSkill(const std::string& id) const { return _db.SkillData.GetSkillParams(id) != nullptr; }

    // Depth-first through DefeatedNum keys; `chain` ends with the path back to `start` when found.
    bool NestsBackTo(const std::string& start, const SkillParams& skill, std::vector<std::string>& chain) {
        // `chain` must enter holding the path walked so far, beginning with `start`. On success it
        // is left as it stands, giving the whole loop for the message; on failure each step has
        // been taken off again and it is as the caller passed it. The flag is shared by the visits
        // of one level, so once a loop is found the remaining elements are passed over and cannot
        // disturb the path.
        bool found = false;
        ForEachElement(skill, [&](const std::string&, const SkillElement& e) {
            if (found || e.SkillCode != SkillCode::DefeatedNum || e.Key.empty()) return;
            // This test has to come before the search of `chain`, because `start` is the first
            // entry there. The other way round, the way back to `start` would be taken for a
            // different loop and nothing would be found.
            if (e.Key == start) {
                chain.push_back(e.Key);
                found = true;
                return;
            }
            // Without this the recursion would not end on a loop that leaves `start` out. Take A
            // -> B -> C -> B with A as the start: at C the key B is already in the chain, so it is
            // skipped and A is not reported. The loop is found when B and C are the starting rows.
            if (std::find(chain.begin(), chain.end(), e.Key) != chain.end()) return;  // another loop
            const SkillParams* nested = _db.SkillData.GetSkillParams(e.Key);
            // A key without a row ends this branch quietly, since Skills() reports the missing
            // skill.
            if (!nested) return;
            chain.push_back(e.Key);
            if (NestsBackTo(start, *nested, chain)) {
                found = true;
                return;
            }
            // This branch did not lead back, so its step is removed before the next element is
            // tried; otherwise the reported path would contain skills that are not part of the
            // loop.
            chain.pop_back();
        });
        return found;
    }
    bool HasCondition(const std::string& id) const {
        return _db.ConditionData.GetConditionParams(id) != nullptr;
    }
    bool HasUnit(const std::string& id) const { return _db.MonsterData.GetMonsterParams(id) != nullptr; }
    bool HasEquipment(const std::string& id) const {
        return _db.EquipmentData.GetEquipmentParams(id) != nullptr;
    }

    // An empty id gets no special treatment in the Need functions: it is looked up like any other.
    // Callers therefore test for empty first where the field is optional, and pass list entries
    // straight in, where an entry is expected to name something.
    void NeedSkill(const std::string& file, const std::string& row, const std::string& field,
                   const std::string& id) {
        if (!HasSkill(id)) Report(file, row, field, "no skill " + Q(id));
    }
    void NeedCondition(const std::string& file, const std::string& row, const std::string& field,
                       const std::string& id) {
        if (!HasCondition(id)) Report(file, row, field, "no condition " + Q(id));
    }
    void NeedUnit(const std::string& file, const std::string& row, const std::string& field,
                  const std::string& id) {
        if (!HasUnit(id)) Report(file, row, field, "no monster " + Q(id));
    }
    void NeedEquipment(const std::string& file, const std::string& row, const std::string& field,
                       const std::string& id) {
        if (!HasEquipment(id)) Report(file, row, field, "no equipment " + Q(id));
    }

    // A skill whose description nests skills named by DefeatedNum must not come back to itself:
    // the nesting would never end.
    void DescriptionCycles() {
        // Each skill is tried as the start of its own search, so a loop is reported once for each
        // of its members: A and B naming each other give A -> B -> A on the row of A and B -> A ->
        // B on the row of B. A skill that names itself gives A -> A.
        const std::string file = "data/skills.json";
        for (auto [list, rows] : _db.SkillData.NamedLists())
            for (const auto& skill : *rows) {
                std::vector<std::string> chain{skill.ID};
                if (NestsBackTo(skill.ID, skill, chain)) {
                    std::string path;
                    for (const auto& id : chain) path += (path.empty() ? "" : " -> ") + id;
                    Report(file, "skill " + Q(skill.ID), "DefeatedNum",
                           "its description nests itself (" + path + ")");
                }
            }
    }

    // A reaction whose skill raises the event it reacts to fires itself again with every play; the
    // engine cuts such a chain, but the reaction is a content mistake.
    void ReactionLoops() {
        // Event None or an empty skill id means there is no reaction to test. A skill id without a
        // row is passed over as well, because Conditions() and Equipment() report it for their
        // rows. What remains is a plain membership test: the reaction is at fault when its own
        // event is among those its skill may raise.
        auto check = [&](const std::string& file, const std::string& row, const std::string& field,
                         SkillActionCode event, const std::string& skillId) {
            if (event == SkillActionCode::None || skillId.empty()) return;
            const SkillParams* skill = _db.SkillData.GetSkillParams(skillId);
            if (!skill || !EventsForItsUser(*skill).count(event)) return;
            Report(file, row, field,
                   "its skill " + Q(skillId) + " raises " + ToString(event) +
                       ", the event it reacts to, so it would fire itself without end");
        };
        for (const auto* c : _db.ConditionData.GetConditionParamsList())
            check("data/conditions.json", "condition " + Q(c->ID), "skill", c->bootCode, c->skill);
        for (const auto* e : _db.EquipmentData.GetAllList())
            check("data/equipment.json", "equipment " + Q(e->ID), "_skill", e->_actionCode, e->_skill);
        // Job reactions come from JobReaction::All() and not from the loaded database, so a fault
        // reported here is settled by the entry there or by the skill it names.
        for (const JobReaction& job : JobReaction::All())
            check("data/jobs.json", "job " + ToString(job.Job), "reaction", job.Event,
                  std::string(job.Skill));
    }

    // What an element's Key means depends on its SkillCode, so the switch picks the check: a
    // required condition id, a required skill id, an optional code name, or nothing. It has no
    // default label, which lets a compiler that warns about unhandled enum values point here when
    // a SkillCode is added.
    void Skills() {
        const std::string file = "data/skills.json";
        for (auto [list, rows] : _db.SkillData.NamedLists())
            for (const auto& skill : *rows) {
                const std::string row = "skill " + Q(skill.ID);
                ForEachElement(skill, [&](const std::string& path, const SkillElement& e) {
                    const std::string key = path + ".Key";
                    switch (e.SkillCode) {
                        case SkillCode::Condition:
                            if (e.Key.empty())
                                Report(file, row, key, "a Condition element names its condition");
                            else
                                NeedCondition(file, row, key, e.Key);
                            break;
                        case SkillCode::Deck:
                        case SkillCode::DefeatedNum:
                            if (e.Key.empty())
                                Report(file, row, key, "this element names a skill");
                            else
                                NeedSkill(file, row, key, e.Key);
                            break;
                        // The key is an optional filter, so empty passes. A key that is given must
                        // be the name of a CategoryCode, and DerivedSkillKeys() later asks for a
                        // SkillText under that same name.
                        case SkillCode::Rycycling:
                            if (!e.Key.empty() && !ParseCode<CategoryCode>(e.Key))
                                Report(file, row, key, "not a CategoryCode name: " + Q(e.Key));
                            break;
                        // Both codes take an optional AttributeCode name. As with the case above,
                        // the name serves again as a text id, this time in AttributeText.
                        case SkillCode::GoodConditionUp:
                        case SkillCode::BadConditionUp:
                            if (!e.Key.empty() && !ParseCode<AttributeCode>(e.Key))
                                Report(file, row, key, "not an AttributeCode name: " + Q(e.Key));
                            break;
                        case SkillCode::SkillPoint:
                            if (!e.Key.empty() && e.Key != "Down")
                                Report(file, row, key, "a SkillPoint element takes no key or \"Down\"");
                            break;
                        // These read no key.
                        case SkillCode::None:
                        case SkillCode::Damage:
                        case SkillCode::Guard:
                        case SkillCode::DoubleGuard:
                        case SkillCode::Charge:
                        case SkillCode::Recovery:
                        case SkillCode::ArrowPoint:
                        case SkillCode::MaterialPoint:
                        case SkillCode::Drain:
                        case SkillCode::Swallow:
                        case SkillCode::Draw:
                        case SkillCode::Cancel:
                        case SkillCode::Cure:
                        case SkillCode::CureSkill:
                        case SkillCode::AllConstMinus:
                        case SkillCode::RandomCostMinus:
                        case SkillCode::LevelUp:
                            break;
                    }
                });
            }
    }

    // Covers the monsters themselves and then the rosters that decide who appears where.
    // RANDOM_SKILL is a marker in the Skills list and not an id, so it must be let through before
    // the lookup or it would be reported as a missing skill. An empty _metamorphose means the
    // monster has none.
    void Monsters() {
        const std::string file = "data/monsters.json";
        for (const auto* m : _db.MonsterData.GetMonsterParamList()) {
            const std::string row = "monster " + Q(m->UnitCode);
            for (size_t i = 0; i < m->Skills.size(); ++i)
                if (m->Skills[i] != MonsterParams::RANDOM_SKILL)
                    NeedSkill(file, row, At("Skills", i), m->Skills[i]);
            for (size_t i = 0; i < m->personas.size(); ++i)
                NeedCondition(file, row, At("personas", i), m->personas[i]);
            if (!m->_metamorphose.empty()) NeedUnit(file, row, "_metamorphose", m->_metamorphose);
        }
        const std::pair<const char*, const std::vector<MonsterHavitat>*> rosters[] = {
            {"HavitatList", &_db.MonsterData.HavitatList},
            {"BossHavitatList", &_db.MonsterData.BossHavitatList}};
        for (auto [list, havitats] : rosters)
            for (const auto& havitat : *havitats) {
                const std::string row = std::string(list) + " roster " + std::string(NameOf(havitat.Code));
                for (size_t g = 0; g < havitat.Groups.size(); ++g) {
                    const auto& group = havitat.Groups[g];
                    // An empty group is reported on its own because the loop below would have
                    // nothing to look up and would pass it without a word.
                    if (group.MonsterIDs.empty())
                        Report(file, row, At("Groups", g) + ".MonsterIDs", "no monsters");
                    for (size_t i = 0; i < group.MonsterIDs.size(); ++i)
                        NeedUnit(file, row, At("Groups", g) + "." + At("MonsterIDs", i), group.MonsterIDs[i]);
                }
                CheckFloorBands(file, row, havitat);
            }
    }

    void CheckFloorBands(const std::string& file, const std::string& row, const MonsterHavitat& havitat) {
        // Outside the Tower there is one start, 0, and no lower limit, so a single group with a
        // floor of 0 or less is enough; groups at 1 and 5 alone give "no group at floor 0". In the
        // Tower the lower limit equals the start, so a group must sit exactly on 0, 11 and 21:
        // floors 0, 10 and 21 give "no group at floor 11". A roster without groups is reported for
        // each of its starts.
        std::vector<int> bandStarts = {0};
        if (havitat.Code == DungeonCode::Tower) bandStarts = {0, 11, 21};
        for (int start : bandStarts) {
            bool covered = false;
            for (const auto& group : havitat.Groups) {
                const int lowest = havitat.Code == DungeonCode::Tower ? start : INT32_MIN;
                covered = covered || (group.floor <= start && group.floor >= lowest);
            }
            if (!covered) Report(file, row, "Groups", "no group at floor " + std::to_string(start));
        }
    }

    void Conditions() {
        const std::string file = "data/conditions.json";
        for (const auto* c : _db.ConditionData.GetConditionParamsList())
            if (!c->skill.empty()) NeedSkill(file, "condition " + Q(c->ID), "skill", c->skill);
    }

    void Equipment() {
        const std::string file = "data/equipment.json";
        for (const auto* e : _db.EquipmentData.GetAllList()) {
            const std::string row = "equipment " + Q(e->ID);
            const auto code = ParseCode<EquipmentCode>(e->ID);
            // The ID must be the name of an EquipmentCode. FULL does parse as one but is refused
            // as an item, and Coverage() leaves it out for the same reason when it asks for a row
            // per code.
            if (!code || *code == EquipmentCode::FULL) Report(file, row, "ID", "not an EquipmentCode name");
            if (!e->_skill.empty()) NeedSkill(file, row, "_skill", e->_skill);
        }
    }

    void Jobs() {
        const std::string file = "data/jobs.json";
        for (const auto* list : {&_db.JobData.JobList, &_db.JobData.JobAdvanceList})
            for (const auto& job : *list)
                for (size_t i = 0; i < job.Skills.size(); ++i)
                    NeedSkill(file, "job " + std::string(NameOf(job.Code)), At("Skills", i), job.Skills[i]);
    }

    // The result's Code is read according to ReusltCode: as a row id, as a number, or not at all.
    // `path` already names the choice and its outcome, such as selects[0].failed. For Skill,
    // Equipment and Battle an empty Code is accepted; for Condition it is looked up like any id,
    // and for Spec it is a fault.
    void CheckResult(const std::string& file, const std::string& row, const std::string& path,
                     const ResultQuest& r) {
        const std::string field = path + ".Code";
        switch (r.ReusltCode) {
            case ResultCode::Skill:
                if (!r.Code.empty()) NeedSkill(file, row, field, r.Code);
                break;
            case ResultCode::Equipment:
                if (!r.Code.empty()) NeedEquipment(file, row, field, r.Code);
                break;
            case ResultCode::Condition:
                NeedCondition(file, row, field, r.Code);
                break;
            case ResultCode::Spec: {
                // The whole text has to be a number from 0 to 9. "7" passes; "7a" is parsed up to
                // the letter, so parsed.ptr stops short of `end`; "12" and "-1" parse but lie
                // outside the range; a number too large for int comes back with an error code.
                // std::from_chars takes no leading blank or plus sign, so those fail too.
                int spec = -1;
                const auto* end = r.Code.data() + r.Code.size();
                const auto parsed = std::from_chars(r.Code.data(), end, spec);
                if (r.Code.empty() || parsed.ec != std::errc() || parsed.ptr != end || spec < 0 || spec > 9)
                    Report(file, row, field, "not a spec number 0 to 9: " + Q(r.Code));
                break;
            }
            case ResultCode::Battle:
                if (!r.Code.empty() && !_db.QuestData.GetQuestBattleParams(r.Code))
                    Report(file, row, field, "no quest battle " + Q(r.Code));
                break;
            // These name no row.
            case ResultCode::None:
            case ResultCode::Recovery:
            case ResultCode::Cure:
            case ResultCode::Gold:
            case ResultCode::Damage:
            case ResultCode::Encount:
            case ResultCode::SkillUp:
            case ResultCode::SkillDown:
                break;
        }
    }

    // Both outcomes of each choice are checked, since either may name a row. Quest battles follow
    // as rows of their own, with ids separate from the quests that lead to them.
    void Quests() {
        const std::string file = "data/quests.json";
        for (const auto& quest : _db.QuestData.QuestList) {
            const std::string row = "quest " + Q(quest.code);
            for (size_t i = 0; i < quest.selects.size(); ++i) {
                CheckResult(file, row, At("selects", i) + ".successed", quest.selects[i].successed);
                CheckResult(file, row, At("selects", i) + ".failed", quest.selects[i].failed);
            }
        }
        for (const auto& battle : _db.QuestData.QuestBattleList) {
            const std::string row = "quest battle " + Q(battle.ID);
            // Monsters is the one list here that may not be empty. The others may be, and then
            // their loops simply do nothing.
            if (battle.Monsters.empty()) Report(file, row, "Monsters", "no monsters");
            for (size_t i = 0; i < battle.Monsters.size(); ++i)
                NeedUnit(file, row, At("Monsters", i), battle.Monsters[i]);
            for (size_t i = 0; i < battle.Specials.size(); ++i)
                NeedEquipment(file, row, At("Specials", i), battle.Specials[i]);
            for (size_t i = 0; i < battle.Equipments.size(); ++i)
                NeedEquipment(file, row, At("Equipments", i), battle.Equipments[i]);
            // Items holds skill ids, so it is looked up in the skill data and not among the
            // equipment, unlike Specials and Equipments above.
            for (size_t i = 0; i < battle.Items.size(); ++i)
                NeedSkill(file, row, At("Items", i), battle.Items[i]);
            for (size_t i = 0; i < battle.Skills.size(); ++i)
                NeedSkill(file, row, At("Skills", i), battle.Skills[i]);
        }
    }

    void Sprites() {
        const auto& s = _db.SpriteData;
        // A list that is empty passes, so the icons may be left out altogether, but a partly
        // filled or overlong one does not, because the position in the list tells which icon is
        // meant.
        if (!s.DungeonInfoSpriteList.empty() && s.DungeonInfoSpriteList.size() != 4)
            Report("data/sprites.json", "sprites", "DungeonInfoSpriteList",
                   "holds the battle, boss, quest and NPC icons: four entries");
    }

    const DatabaseOperator& _db;
    std::vector<std::string>& _problems;
};

// A text list as the validator knows it: where it lives, how the code formats it, what it holds.
struct TextList {
    const char* Name;
    const char* File;
    // Points into the database's LocalizeData, so the rows are neither copied nor owned here.
    const std::vector<LocalizeParams>* Rows;
    int Args;  // number of format arguments; -1 when returned as stored
};

// Asks whether the content is complete: whether the keys that code and rows lead to exist, ids are
// unique, texts can be formatted and the dungeons can be played to the end. Its Checker writes to
// the same problem list, so messages of both appear in the order the checks run. Like Checker, it
// must not outlive the database or the list.
class WholeGameChecker {
  public:
    WholeGameChecker(const DatabaseOperator& db, std::vector<std::string>& problems)
        : _db(db), _problems(problems), _checker(db, problems) {
        const auto& l = db.LocalizeData;
        // A list entered here is covered by FindList(), Duplicates() and Placeholders() without
        // further work, but FileOf() has a table of its own and needs the same name added.
        // InfoText is absent because its rows are searched with FindInfo() and not Find(); Has()
        // and Duplicates() handle it separately.
        _lists = {{"SystemText", "text/system.json", &l.SystemLocalizeList, 1},
                  {"SkillText", "text/skill.json", &l.SkillLocalizeList, 3},
                  {"SkillPowerText", "text/skill_power.json", &l.SkillPowerLocalizeList, -1},
                  {"SkillActionText", "text/skill_action.json", &l.SkillActionLocalizeList, -1},
                  {"SkillOptionText", "text/skill_option.json", &l.SkillOptionLocalizeList, -1},
                  {"SkillLevelupText", "text/skill_levelup.json", &l.SkillLevelupLocalizeList, -1},
                  {"ConditionText", "text/condition.json", &l.ConditionLocalizeList, 1},
                  {"DicreaseText", "text/dicrease.json", &l.DicreaseLocalizeList, 1},
                  {"AmountText", "text/amount.json", &l.AmountLocalizeList, -1},
                  {"AttributeText", "text/attribute.json", &l.AttributeLocalizeList, -1},
                  {"IntervalText", "text/interval.json", &l.IntervalLocalizeList, 1},
                  {"UIText", "text/ui.json", &l.UILocalizeList, 0}};
    }

    void Run() {
        // These keys go first because Need() keeps the reason it is given first. A key wanted both
        // by code and by a skill is thus reported as asked for by the code. DungeonChain(), run at
        // the end, also counts on a missing first dungeon having been reported here.
        for (const auto& key : RequiredContent::Keys()) Need(key.List, key.ID, "the code asks for it");
        DerivedSkillKeys();
        DerivedConditionKeys();
        DerivedEquipmentKeys();
        Duplicates();
        _checker.ReactionLoops();
        Placeholders();
        Coverage();
    }

  private:
    const TextList* FindList(const std::string& name) const {
        for (const auto& list : _lists)
            if (name == list.Name) return &list;
        return nullptr;
    }

    // Answers for one namespace of ids at a time, chosen by the list's name. For Job and Dungeon
    // the id is the name of a code, so a name that does not parse counts as missing just like a
    // code without a row. A list name known neither here nor in _lists gives false, so its keys
    // are reported as missing.
    bool Has(const std::string& list, const std::string& id) const {
        if (list == "Skill") return _checker.HasSkill(id);
        if (list == "Condition") return _checker.HasCondition(id);
        if (list == "Unit") return _checker.HasUnit(id);
        if (list == "Effect") return _db.PrefabData.GetEffectEntry(id) != nullptr;
        if (list == "Job") {
            const auto code = ParseCode<JobCode>(id);
            return code && _db.JobData.GetJobParams(*code);
        }
        if (list == "Dungeon") {
            const auto code = ParseCode<DungeonCode>(id);
            return code && _db.DungeonData.GetDungeonParams(*code);
        }
        if (list == "InfoText")
            return LocalizeData::FindInfo(_db.LocalizeData.InfoLocalizeList, id) != nullptr;
        if (const auto* text = FindList(list)) return LocalizeData::Find(*text->Rows, id) != nullptr;
        return false;
    }

    static std::string FileOf(const std::string& list) {
        static const std::map<std::string, std::string> files = {
            {"Skill", "data/skills.json"},
            {"Condition", "data/conditions.json"},
            {"Unit", "data/monsters.json"},
            {"Effect", "data/prefabs.json"},
            {"Job", "data/jobs.json"},
            {"Dungeon", "data/dungeons.json"},
            {"InfoText", "text/info.json"},
            {"SystemText", "text/system.json"},
            {"SkillText", "text/skill.json"},
            {"SkillPowerText", "text/skill_power.json"},
            {"SkillActionText", "text/skill_action.json"},
            {"SkillOptionText", "text/skill_option.json"},
            {"SkillLevelupText", "text/skill_levelup.json"},
            {"ConditionText", "text/condition.json"},
            {"DicreaseText", "text/dicrease.json"},
            {"AmountText", "text/amount.json"},
            {"AttributeText", "text/attribute.json"},
            {"IntervalText", "text/interval.json"},
            {"UIText", "text/ui.json"}};
        auto it = files.find(list);
        // An unknown list name is returned as it is, so the message still tells what was asked
        // for.
        return it == files.end() ? list : it->second;
    }

    // Reports a missing key once, saying who asks for it.
    void Need(const std::string& list, const std::string& id, const std::string& why) {
        // The order of the two tests matters: a key that exists never enters _reported, and
        // insert() is false when the key was reported before. If ten skills need the same missing
        // text, one problem appears, naming the first of them. The line break between list and id
        // keeps the parts apart, so that two different pairs do not run together into one entry.
        if (Has(list, id) || !_reported.insert(list + "\n" + id).second) return;
        _problems.push_back(FileOf(list) + ": missing " + Q(id) + " (" + why + ")");
    }

    // Follows each skill to the texts its description is put together from. Most ids are the names
    // of the codes the skill holds, so giving a skill a code not used before can make a new text
    // necessary. The reason names the skill, which is where to look when a text is reported
    // missing.
    void DerivedSkillKeys() {
        for (auto [listName, rows] : _db.SkillData.NamedLists()) {
            const bool monster = std::string(listName) == "MonsterSkillList";
            for (const auto& skill : *rows) {
                const std::string why = "used by skill " + Q(skill.ID);
                if (skill.CategoryCode != CategoryCode::None)
                    Need("InfoText", ToString(skill.CategoryCode), why);
                ForEachElement(skill, [&](const std::string&, const SkillElement& e) {
                    // Power and target texts are asked for on each element whatever the codes are,
                    // while the level text below is skipped for None.
                    Need("SkillPowerText", ToString(e.PowerCode), why);
                    Need("SkillText", ToString(e.Target), why);
                    for (auto option : e.skillOptionList) Need("SkillOptionText", ToString(option), why);
                    // Sting calls for the extra sentence PlusSting in addition to the texts of the
                    // listed options.
                    if (e.GetIsOption(SkillOption::Sting)) Need("SkillOptionText", "PlusSting", why);
                    if (e.LevelCode != LevelCode::None) Need("SkillLevelupText", ToString(e.LevelCode), why);
                    const std::string sentence = SentenceKey(e, monster);
                    if (!sentence.empty()) Need("SkillText", sentence, why);
                    // Skills() has the matching rule for these keys: it checks that they are code
                    // names, and here the same names must have a text. An empty key is no filter
                    // and needs none.
                    if (e.SkillCode == SkillCode::Rycycling && !e.Key.empty()) Need("SkillText", e.Key, why);
                    if ((e.SkillCode == SkillCode::GoodConditionUp ||
                         e.SkillCode == SkillCode::BadConditionUp) &&
                        !e.Key.empty())
                        Need("AttributeText", e.Key, why);
                });
            }
        }
    }

    // The effect sentence a skill description asks for, or empty when it writes none.
    std::string SentenceKey(const SkillElement& e, bool monsterSkill) const {
        // The choice of sentence is left to SkillSentence::Of(), so its rules are not repeated
        // here and a change to them reaches this check by itself. HeroUser is the one fact set; it
        // is false for skills from MonsterSkillList, and the other facts keep their defaults.
        SkillSentence::Facts facts;
        facts.HeroUser = !monsterSkill;
        return SkillSentence::Of(e, _db, facts).Key;
    }

    void DerivedConditionKeys() {
        for (const auto* c : _db.ConditionData.GetConditionParamsList()) {
            const std::string why = "used by condition " + Q(c->ID);
            for (auto code : c->conditionCodes) Need("ConditionText", ToString(code), why);
            // The event text is needed just when the condition has a skill to fire, since bootCode
            // says what sets that skill off.
            if (!c->skill.empty()) Need("SkillActionText", ToString(c->bootCode), why);
            // Conditions with isInsertInfo set are excused from the texts on how they wear off.
            if (!c->isInsertInfo) {
                Need("DicreaseText", ToString(c->Dicrease), why);
                Need("AmountText", ToString(c->DicreaseAmount), why);
            }
        }
    }

    void DerivedEquipmentKeys() {
        for (const auto* e : _db.EquipmentData.GetAllList()) {
            const std::string why = "used by equipment " + Q(e->ID);
            // A raised spec needs two texts, the name of the spec and the SpecUp sentence, whether
            // or not the item also has a skill.
            if (e->_specCode != SpecCode::None) {
                Need("InfoText", ToString(e->_specCode), why);
                Need("SkillText", "SpecUp", why);
            }
            // The interval and event texts are asked for when the item both shows its skill and
            // has one; with either missing, the rest of the row needs no text.
            if (!e->_isSkillInfo || e->_skill.empty()) continue;
            if (e->_intervalCode != IntervalCode::None) Need("IntervalText", ToString(e->_intervalCode), why);
            Need("SkillActionText", ToString(e->_actionCode), why);
        }
    }

    void Duplicate(std::set<std::string>& seen, const std::string& file, const std::string& kind,
                   const std::string& id) {
        // insert() reports false when the id is already in `seen`. The first row goes in silently
        // and each later one gives a problem, so an id used three times is reported twice.
        if (!seen.insert(id).second)
            _problems.push_back(file + ": " + kind + " " + Q(id) +
                                " appears twice; only the first row is ever used");
    }

    // One set serves all the kinds in turn and is cleared between them, because ids have to be
    // unique within a kind and not across kinds: a skill and a condition may share a name. Leaving
    // out a clear() would report such pairs as duplicates.
    void Duplicates() {
        std::set<std::string> seen;
        for (const auto* s : _db.SkillData.GetAllSkillParamList())
            Duplicate(seen, "data/skills.json", "skill", s->ID);
        seen.clear();
        for (const auto* c : _db.ConditionData.GetConditionParamsList())
            Duplicate(seen, "data/conditions.json", "condition", c->ID);
        seen.clear();
        for (const auto* m : _db.MonsterData.GetMonsterParamList())
            Duplicate(seen, "data/monsters.json", "monster", m->UnitCode);
        seen.clear();
        for (const auto* e : _db.EquipmentData.GetAllList())
            Duplicate(seen, "data/equipment.json", "equipment", e->ID);
        seen.clear();
        for (const auto& q : _db.QuestData.QuestList) Duplicate(seen, "data/quests.json", "quest", q.code);
        seen.clear();
        for (const auto& b : _db.QuestData.QuestBattleList)
            Duplicate(seen, "data/quests.json", "quest battle", b.ID);
        seen.clear();
        for (const auto& d : _db.DungeonData.DungeonList)
            Duplicate(seen, "data/dungeons.json", "dungeon", ToString(d.Code));
        seen.clear();
        // The set is deliberately not cleared between the two job lists: a code found in JobList
        // and again in JobAdvanceList counts as a duplicate.
        for (const auto* list : {&_db.JobData.JobList, &_db.JobData.JobAdvanceList})
            for (const auto& j : *list) Duplicate(seen, "data/jobs.json", "job", ToString(j.Code));
        for (const auto& list : _lists) {
            seen.clear();
            for (const auto& row : *list.Rows) Duplicate(seen, list.File, "text", row.ID);
        }
        seen.clear();
        for (const auto& row : _db.LocalizeData.InfoLocalizeList)
            Duplicate(seen, "text/info.json", "text", row.ID);
    }

    // A text must format cleanly and both languages must use the same placeholders.
    void CheckText(const std::string& where, const std::vector<std::string>& texts, int args) {
        // The order follows the language numbers, 0 for "ja" and 1 for "en", as
        // ContentReader::ReadTexts() assigns them.
        static const char* LANGUAGES[] = {"ja", "en"};
        // Texts beyond the first two are not looked at, and a row with fewer is checked for those
        // it has.
        for (size_t no = 0; no < texts.size() && no < 2; ++no) {
            const auto fault = TextFormat::Check(texts[no], args);
            if (!fault.empty()) _problems.push_back(where + "." + LANGUAGES[no] + ": " + fault);
        }
        // The comparison needs both languages. It is skipped for lists without arguments, but
        // still made for those marked -1, whose texts are returned as stored and may carry
        // placeholders all the same. What is compared is the result of HighestPlaceholder() for
        // each text.
        if (texts.size() >= 2 && args != 0 &&
            TextFormat::HighestPlaceholder(texts[0]) != TextFormat::HighestPlaceholder(texts[1]))
            _problems.push_back(where + ": the \"ja\" and \"en\" texts use different placeholders");
    }

    void Placeholders() {
        for (const auto& list : _lists)
            for (const auto& row : *list.Rows)
                CheckText(std::string(list.File) + ": text " + Q(row.ID) + ", Localizes", row.Localizes,
                          list.Args);
        // Besides the text lists, some rows carry texts of their own. The number given with each
        // is how many format arguments its placeholders may count on: one for equipment Infos, two
        // for both outcomes of a quest choice. It has to change together with the code that
        // formats these texts.
        for (const auto* e : _db.EquipmentData.GetAllList())
            CheckText("data/equipment.json: equipment " + Q(e->ID) + ", Infos", e->Infos, 1);
        for (const auto& q : _db.QuestData.QuestList)
            for (size_t i = 0; i < q.selects.size(); ++i) {
                CheckText(
                    "data/quests.json: quest " + Q(q.code) + ", " + At("selects", i) + ".successed.Infos",
                    q.selects[i].successed.Infos, 2);
                CheckText("data/quests.json: quest " + Q(q.code) + ", " + At("selects", i) + ".failed.Infos",
                          q.selects[i].failed.Infos, 2);
            }
    }

    // Starts from what the game expects and looks for content to match, so it finds rows that are
    // absent altogether, which a walk over existing rows cannot show.
    void Coverage() {
        for (const auto& entry : CodeNames<EquipmentCode>()) {
            if (entry.Value == EquipmentCode::FULL) continue;
            if (!_db.EquipmentData.GetEquipmentParams(entry.Name))
                _problems.push_back("data/equipment.json: missing equipment " + Q(std::string(entry.Name)));
        }
        for (const auto& d : _db.DungeonData.DungeonList) {
            const std::string row = "data/dungeons.json: dungeon " + std::string(NameOf(d.Code));
            // None is a proper value, marking a dungeon without a successor; whether the chain may
            // end there is left to DungeonChain().
            if (d.NextCode != DungeonCode::None && !_db.DungeonData.GetDungeonParams(d.NextCode))
                _problems.push_back(row + ", NextCode: no dungeon " + ToString(d.NextCode));
            // The floor passed is 0 and the last argument picks the ordinary rosters, where the
            // next check passes true for the boss rosters.
            if (_db.MonsterData.GetCandidateGroups(d.Code, 0, false).empty())
                _problems.push_back(row + ": no roster in monsters.json HavitatList");
            // A boss roster is asked for from ten floors up: a dungeon with FloorNum 9 passes
            // without one, while one with FloorNum 10 needs a group that fits floor 10.
            if (d.FloorNum >= 10 && _db.MonsterData.GetCandidateGroups(d.Code, 10, true).empty())
                _problems.push_back(row + ": a boss floor but no roster in monsters.json BossHavitatList");
        }
        // Every window the catalogue lists is opened by the game; an empty one would open nothing.
        for (const auto& [field, name] : WindowFields(_db.PrefabData))
            if (name->empty())
                _problems.push_back(std::string("data/prefabs.json: ") + field + ": empty, but the game opens this window");
        // A service with no traveller offering it never turns up in a dungeon.
        for (const auto& entry : CodeNames<NpcCode>()) {
            if (entry.Value == NpcCode::None) continue;
            const auto& npcs = _db.NpcData.NpcList;
            if (std::none_of(npcs.begin(), npcs.end(), [&](const NpcParams& n) { return n.code == entry.Value; }))
                _problems.push_back("data/npcs.json: no traveller offers " + std::string(entry.Name));
        }
        DungeonChain();
    }

    // Clearing a dungeon discovers its successor, so a chain that stops short of the last dungeon, or
    // runs in a circle, leaves the ending out of reach. A first dungeon without a row is reported as a
    // required row already.
    void DungeonChain() {
        // Without two names that parse and a row for the first dungeon there is no chain to walk,
        // so the method leaves without a message.
        const auto first = ParseCode<DungeonCode>(NamedContent::FirstDungeon);
        const auto last = ParseCode<DungeonCode>(NamedContent::LastDungeon);
        if (!first || !last || !_db.DungeonData.GetDungeonParams(*first)) return;
        const std::string file = "data/dungeons.json: ";
        std::set<DungeonCode> seen;
        std::string path = ToString(*first);
        // Walks from the first dungeon along NextCode and ends silently on reaching the last,
        // whose own NextCode is not read. Each turn adds a new code to `seen`, and a code already
        // there ends the walk, so it cannot run forever. With A > B > C and C leading to A, `seen`
        // holds all three, and the message says the chain from A > B > C turns back to A.
        for (DungeonCode at = *first; at != *last;) {
            seen.insert(at);
            const DungeonParams* row = _db.DungeonData.GetDungeonParams(at);
            // A successor without a row is reported by the NextCode check above.
            if (!row) return;
            if (row->NextCode == DungeonCode::None) {
                _problems.push_back(file + "the chain of NextCode from " + path + " stops at " + ToString(at) +
                                    " (NextCode None) and never reaches " + ToString(*last));
                return;
            }
            if (seen.count(row->NextCode)) {
                _problems.push_back(file + "the chain of NextCode from " + path + " turns back to " +
                                    ToString(row->NextCode) + " and never reaches " + ToString(*last));
                return;
            }
            // The step is added to `path` after the checks above, so the path in a message lists
            // the dungeons actually reached and not the successor at fault.
            at = row->NextCode;
            path += " > " + ToString(at);
        }
    }

    const DatabaseOperator& _db;
    std::vector<std::string>& _problems;
    Checker _checker;
    std::vector<TextList> _lists;
    // Holds the list and id of each missing key already reported, as joined in Need().
    std::set<std::string> _reported;
};

}  // namespace

// The checks do not build on one another's results, so their order settles nothing but the order
// of the messages. Loops in descriptions are looked for here; ReactionLoops() belongs to
// CheckWholeGame().
void ContentValidator::CheckReferences(const DatabaseOperator& db, std::vector<std::string>& problems) {
    Checker checker(db, problems);
    checker.Skills();
    checker.DescriptionCycles();
    checker.Monsters();
    checker.Conditions();
    checker.Equipment();
    checker.Jobs();
    checker.Quests();
    checker.Sprites();
}

// `drawn` holds the ids of the sprites that exist, and each sprite id found in the content is
// looked up in it. An empty id is taken as no sprite and passes, so this check does not tell
// whether a row ought to have one.
void ContentValidator::CheckSpriteIds(const DatabaseOperator& db, const std::set<std::string>& drawn,
                                      std::vector<std::string>& problems) {
    auto need = [&](const std::string& where, const std::string& id) {
        if (!id.empty() && !drawn.count(id)) problems.push_back(where + ": no sprite " + Q(id) + " is drawn");
    };
    for (auto [list, rows] : db.SkillData.NamedLists())
        for (const auto& s : *rows) need("data/skills.json: skill " + Q(s.ID) + ", Icon", s.Icon);
    for (const auto* m : db.MonsterData.GetMonsterParamList())
        need("data/monsters.json: monster " + Q(m->UnitCode) + ", MonsterSprite", m->MonsterSprite);
    for (const auto& d : db.DungeonData.DungeonList)
        need("data/dungeons.json: dungeon " + ToString(d.Code) + ", Icon", d.Icon);
    for (const auto* e : db.EquipmentData.GetAllList())
        need("data/equipment.json: equipment " + Q(e->ID) + ", Icon", e->Icon);
    for (const auto* list : {&db.JobData.JobList, &db.JobData.JobAdvanceList})
        for (const auto& j : *list) {
            need("data/jobs.json: job " + ToString(j.Code) + ", Icon", j.Icon);
            need("data/jobs.json: job " + ToString(j.Code) + ", Symbol", j.Symbol);
        }
    for (const auto* c : db.ConditionData.GetConditionParamsList())
        need("data/conditions.json: condition " + Q(c->ID) + ", Icon", c->Icon);
    for (const auto& q : db.QuestData.QuestList)
        need("data/quests.json: quest " + Q(q.code) + ", sprite", q.sprite);
    for (const auto& n : db.NpcData.NpcList)
        need("data/npcs.json: npc " + ToString(n.code) + ", sprite", n.sprite);
    // An effect plays the frames drawn under its name, from <name>_0 on; without them it shows nothing.
    auto needFrames = [&](const std::string& where, const std::string& name) {
        // rfind() with position 0 tests whether the name begins with fx_. Names without that
        // prefix are not played from drawn frames and are passed over. For fx_hit the set must
        // hold fx_hit_0; later frames are not checked, so a gap further on does not show here.
        if (name.rfind("fx_", 0) == 0 && !drawn.count(name + "_0"))
            problems.push_back(where + ": no frame " + Q(name + "_0") + " is drawn");
    };
    for (auto [list, rows] : db.SkillData.NamedLists())
        for (const auto& s : *rows)
            ForEachElement(s, [&](const std::string& path, const SkillElement& e) {
                needFrames("data/skills.json: skill " + Q(s.ID) + ", " + path + ".EffectPrefab", e.EffectPrefab);
            });
    for (size_t i = 0; i < db.PrefabData.EffectPrefabList.size(); ++i) {
        const PrefabParams& entry = db.PrefabData.EffectPrefabList[i];
        needFrames("data/prefabs.json: effect " + Q(entry._id) + ", " + At("EffectPrefabList", i) + ".Prefab",
                   entry._prefab);
    }
    const auto& sp = db.SpriteData;
    const std::string file = "data/sprites.json: ";
    need(file + "SolidColor", sp.SolidColor);
    for (size_t i = 0; i < sp.SpecSpriteList.size(); ++i)
        need(file + At("SpecSpriteList", i), sp.SpecSpriteList[i].Sprite);
    for (size_t i = 0; i < sp.DungeonSpriteList.size(); ++i)
        need(file + At("DungeonSpriteList", i), sp.DungeonSpriteList[i].Sprite);
    for (size_t i = 0; i < sp.ConditionBackSpriteList.size(); ++i)
        need(file + At("ConditionBackSpriteList", i), sp.ConditionBackSpriteList[i].Sprite);
    for (size_t i = 0; i < sp.SkillCategorySpriteList.size(); ++i)
        need(file + At("SkillCategorySpriteList", i), sp.SkillCategorySpriteList[i].Sprite);
    // The entries of this list are the sprite ids themselves, while the lists above hold records
    // with the id in Sprite.
    for (size_t i = 0; i < sp.DungeonInfoSpriteList.size(); ++i)
        need(file + At("DungeonInfoSpriteList", i), sp.DungeonInfoSpriteList[i]);
}

// Sounds are named by quest choices, one for success and one for failure. Either may be empty for
// silence; a name that is given must be in `clips`.
void ContentValidator::CheckSoundIds(const DatabaseOperator& db, const std::set<std::string>& clips,
                                     std::vector<std::string>& problems) {
    auto need = [&](const std::string& where, const std::string& id) {
        if (!id.empty() && !clips.count(id)) problems.push_back(where + ": no sound clip " + Q(id));
    };
    for (const auto& q : db.QuestData.QuestList)
        for (size_t i = 0; i < q.selects.size(); ++i) {
            const std::string where = "data/quests.json: quest " + Q(q.code) + ", " + At("selects", i);
            need(where + ".successSound", q.selects[i].successSound);
            need(where + ".failSound", q.selects[i].failSound);
        }
}

// Expects a database with the full content. One that holds a part of it gets a problem for the
// keys, codes and rosters it lacks, so partial content is better served by CheckReferences(),
// which follows the ids that are present.
void ContentValidator::CheckWholeGame(const DatabaseOperator& db, std::vector<std::string>& problems) {
    WholeGameChecker(db, problems).Run();
}

// Templates are registered in code by the layers that build objects, so the caller hands over the names
// they registered.
void ContentValidator::CheckTemplateNames(const DatabaseOperator& db, const std::set<std::string>& registered,
                                          std::vector<std::string>& problems) {
    // Empty names are passed over here, because Coverage() already reports an empty window field.
    // Window and effect templates are looked up in the same set of registered names, so the caller
    // has to hand over both kinds together.
    const std::string file = "data/prefabs.json: ";
    auto need = [&](const std::string& where, const std::string& name) {
        if (!name.empty() && !registered.count(name))
            problems.push_back(file + where + ": no template " + Q(name) + " is registered");
    };
    for (const auto& [field, name] : WindowFields(db.PrefabData)) need(field, *name);
    const PrefabData& p = db.PrefabData;
    for (size_t i = 0; i < p.EffectPrefabList.size(); ++i)
        need("effect " + Q(p.EffectPrefabList[i]._id) + ", " + At("EffectPrefabList", i) + ".Prefab",
             p.EffectPrefabList[i]._prefab);
}

}  // namespace game
