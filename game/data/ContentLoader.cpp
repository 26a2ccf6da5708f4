/*
 * Fills a DatabaseOperator from JSON files, collecting faults as messages instead of stopping at
 * the first. Load calls Read, which takes the files in ReadingOrder and hands each text to
 * ReadFile; that picks the table by name, empties it and passes a row function to ReadTableFile or
 * ReadTextFile. The row functions pull fields through a ContentReader, whose Finish then reports
 * the fields nobody asked for. All steps share one `problems` list, and its growth is what decides
 * whether Load returns the catalogue or null.
 */
#include "game/data/ContentLoader.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/JsonTree.h"
#include "game/data/ContentReader.h"
#include "game/data/ContentValidator.h"
#include "game/data/DatabaseOperator.h"

namespace game {

namespace {

using nlohmann::json;

// Reads a whole file; false with a problem when it is missing or unreadable.
bool ReadWholeFile(const std::string& path, const std::string& name, std::string& out,
                   std::vector<std::string>& problems) {
    // Binary mode keeps the bytes as they are on disk, without newline translation on platforms
    // that do it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(name + ": file missing or unreadable");
        return false;
    }
    std::stringstream buffer;
    // An empty file comes out as an empty string and still counts as read; judging the content is
    // left to ParseText.
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Parses one file's text; false with a problem when it is not JSON.
bool ParseText(std::string_view text, const std::string& name, json& out, std::vector<std::string>& problems) {
    // Catching the library's base exception turns its syntax, type and range errors alike into one
    // message, so a broken file does not end the whole run.
    try {
        out = engine::ParseJsonTree(text);
    } catch (const json::exception& error) {
        // Not only syntax: a number beyond a double (1e999) is refused while parsing too.
        problems.push_back(name + ": not valid JSON (" + error.what() + ")");
        return false;
    }
    return true;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Label of a row for messages: its kind and key when the key is readable, else list and position.
std::string RowLabel(const json& row, const char* kind, const char* keyField, const std::string& list,
                     size_t index) {
    // The position counts from 0, so a MonsterList row without a readable UnitCode that stands
    // fifth in the file is called MonsterList[4].
    if (row.is_object()) {
        auto it = row.find(keyField);
        if (it != row.end() && it->is_string())
            return std::string(kind) + " " + Quoted(it->get<std::string>());
    }
    return list + "[" + std::to_string(index) + "]";
}

// Walks the named lists of a table file; `readRow` fills one row from its reader.
template <typename Row>
void ReadRows(ContentReader& file, const char* list, std::vector<Row>& out, const char* kind,
              const char* keyField, const std::function<void(ContentReader&, Row&)>& readRow,
              std::vector<std::string>& problems) {
    // An absent list is accepted and leaves `out` as it was. Asking through Has also marks the
    // name as known, so that Finish on the file's reader does not report the list. The test has to
    // precede the indexing below, which needs the key to exist.
    if (!file.Has(list)) return;
    const json& rows = file.Object()[list];
    if (!rows.is_array()) return file.Problem(list, "expected a list of rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string label = RowLabel(rows[i], kind, keyField, list, i);
        // A row that is not an object is reported and dropped, so later rows sit at a lower index
        // in `out` than in the file.
        if (!rows[i].is_object()) {
            problems.push_back(file.File() + ": " + label + ": expected an object");
            continue;
        }
        ContentReader reader(rows[i], file.File(), label, "", problems);
        // Each row starts from a fresh Row, so an optional field missing from the file keeps the
        // type's own default and nothing carries over from the row before.
        Row row;
        readRow(reader, row);
        // Finish has to come after readRow, since it reports each key that has not been asked for
        // by then.
        reader.Finish();
        // The row is kept even when some of its fields were faulty. References to it can then
        // still be resolved, and one bad field does not set off further messages about a missing
        // row.
        out.push_back(std::move(row));
    }
}

// The quoted names are the keys of the file format and must match it letter for letter, leading
// underscores included. The type of each target picks the Read overload. Only SkillCode has to be
// present.
void ReadElement(ContentReader& r, SkillElement& e) {
    r.Read("PowerCode", e.PowerCode);
    r.Read("SkillCode", e.SkillCode, true);
    r.Read("EffectPrefab", e.EffectPrefab);
    r.Read("BaseValue", e.BaseValue);
    r.Read("RateValue", e.RateValue);
    r.Read("Key", e.Key);
    r.Read("boot", e.boot);
    r.Read("Target", e.Target);
    r.Read("Attribute", e.Attribute);
    r.Read("LevelCode", e.LevelCode);
    r.Read("skillOptionList", e.skillOptionList);
    r.Read("_isShowInCard", e._isShowInCard);
}

// Appends to `out` without clearing it, which fits its callers because they pass the lists of a
// freshly made row.
void ReadElements(ContentReader& r, const char* field, std::vector<SkillElement>& out) {
    r.ReadObjects(field, [&](ContentReader& er, size_t) {
        SkillElement element;
        ReadElement(er, element);
        out.push_back(std::move(element));
    });
}

void ReadSkill(ContentReader& r, SkillParams& s) {
    r.Read("ID", s.ID, true);
    r.ReadTexts("Names", s.Names);
    r.Read("Icon", s.Icon);
    r.Read("Job", s.Job);
    r.Read("Level", s.Level);
    r.Read("SkillPoint", s.SkillPoint);
    r.Read("ArrowPoint", s.ArrowPoint);
    r.Read("MaterialPoint", s.MaterialPoint);
    r.Read("CategoryCode", s.CategoryCode, true);
    r.Read("UseCode", s.UseCode);
    r.Read("IsCondition", s.IsCondition);
    // The three lists share one element format; the path in a message tells them apart, as in
    // UseElement[0].SkillCode against DealElement[0].SkillCode.
    ReadElements(r, "UseElement", s.UseElement);
    ReadElements(r, "DealElement", s.DealElement);
    ReadElements(r, "ReserveElement", s.ReserveElement);
}

// A monster must name its UnitCode, JobCode and Skills; the other fields may be left out. The same
// function serves all three monster lists, and IsBoss is taken from the row, not derived from the
// list it stands in.
void ReadMonster(ContentReader& r, MonsterParams& m) {
    r.Read("UnitCode", m.UnitCode, true);
    r.Read("IsBoss", m.IsBoss);
    r.ReadTexts("MonsterNames", m.MonsterNames);
    r.Read("MonsterSprite", m.MonsterSprite);
    r.Read("JobCode", m.JobCode, true);
    r.Read("Count", m.Count);
    r.Read("AttackRate", m.AttackRate);
    r.Read("VitalRate", m.VitalRate);
    r.Read("Skills", m.Skills, true);
    r.Read("IsRandomSkillOrder", m.IsRandomSkillOrder);
    r.Read("personas", m.personas);
    r.Read("_metamorphose", m._metamorphose);
}

// Groups may be absent, which leaves a roster without groups, but a group that is there must give
// both its floor and its MonsterIDs. A fault in the second group is reported at Groups[1].floor or
// Groups[1].MonsterIDs.
void ReadHavitat(ContentReader& r, MonsterHavitat& h) {
    r.Read("Code", h.Code, true);
    r.ReadObjects("Groups", [&](ContentReader& gr, size_t) {
        MonsterGroup group;
        gr.Read("floor", group.floor, true);
        gr.Read("MonsterIDs", group.MonsterIDs, true);
        h.Groups.push_back(std::move(group));
    });
}

// Nothing here is required, so a dungeon lists only the pieces it changes from the defaults of
// DungeonParts.
void ReadParts(ContentReader& r, DungeonParts& p) {
    r.Read("RoadPrefabs", p.RoadPrefabs);
    r.Read("IsRoadRotateX", p.IsRoadRotateX);
    r.Read("IsRoadRotateY", p.IsRoadRotateY);
    r.Read("IsRoadRotateZ", p.IsRoadRotateZ);
    r.Read("GroundPrefabs", p.GroundPrefabs);
    r.Read("IsGroundRotateX", p.IsGroundRotateX);
    r.Read("IsGroundRotateY", p.IsGroundRotateY);
    r.Read("IsGroundRotateZ", p.IsGroundRotateZ);
    r.Read("GroundOption", p.GroundOption);
    r.Read("GroundOptionMarge", p.GroundOptionMarge);
    r.Read("WallPrefabs", p.WallPrefabs);
    r.Read("IsWallRotateX", p.IsWallRotateX);
    r.Read("IsWallRotateY", p.IsWallRotateY);
    r.Read("IsWallRotateZ", p.IsWallRotateZ);
    r.Read("WallOption", p.WallOption);
    r.Read("WallOptionMarge", p.WallOptionMarge);
    r.Read("CeilPrefabs", p.CeilPrefabs);
    r.Read("IsCeilRotateX", p.IsCeilRotateX);
    r.Read("IsCeilRotateY", p.IsCeilRotateY);
    r.Read("IsCeilRotateZ", p.IsCeilRotateZ);
    r.Read("BranchPrefab", p.BranchPrefab);
}

void ReadDungeon(ContentReader& r, DungeonParams& d) {
    r.Read("Code", d.Code, true);
    r.Read("NextCode", d.NextCode, true);
    r.ReadTexts("Names", d.Names);
    r.Read("Icon", d.Icon);
    r.Read("BGMCode", d.BGMCode, true);
    r.Read("_dungeonLevel", d._dungeonLevel);
    r.Read("_increaseEnemyLevel", d._increaseEnemyLevel);
    r.Read("FloorNum", d.FloorNum, true);
    // Read accepts any int, so the sign is checked here. Zero passes; a negative number is
    // reported but stays in the row, which is harmless to Load because the message alone makes it
    // return null.
    if (d.FloorNum < 0) r.Problem("FloorNum", "must not be negative");
    // ReadParts gets a reader of its own, so its messages carry the prefix "Parts." and its
    // unknown fields are checked apart from those of the dungeon.
    r.ReadObject("Parts", [&](ContentReader& pr) { ReadParts(pr, d.Parts); });
}

// Serves both equipment lists. ID is the only field that must be present, so a row with nothing
// else loads without a message from here.
void ReadEquipment(ContentReader& r, EquipmentParams& e) {
    r.Read("ID", e.ID, true);
    r.ReadTexts("Names", e.Names);
    r.ReadTexts("Infos", e.Infos);
    r.Read("Icon", e.Icon);
    r.Read("_specCode", e._specCode);
    r.Read("_value", e._value);
    r.Read("_intervalCode", e._intervalCode);
    r.Read("_intervalNum", e._intervalNum);
    r.Read("_actionCode", e._actionCode);
    r.Read("_skill", e._skill);
    r.Read("_isSkillInfo", e._isSkillInfo);
}

void ReadJob(ContentReader& r, JobParams& j) {
    r.Read("Code", j.Code, true);
    r.Read("Icon", j.Icon);
    r.Read("Symbol", j.Symbol);
    r.ReadTexts("Name", j.Name);
    r.ReadTexts("Info", j.Info);
    r.Read("Skills", j.Skills, true);
}

// Serves the five condition lists alike. Category comes from the row itself and is not compared
// here with the list the row stands in.
void ReadCondition(ContentReader& r, ConditionParams& c) {
    r.Read("Tag", c.Tag);
    r.Read("ID", c.ID, true);
    r.ReadTexts("Names", c.Names);
    r.Read("Icon", c.Icon);
    r.Read("Category", c.Category, true);
    r.Read("Dicrease", c.Dicrease, true);
    r.Read("DicreaseAmount", c.DicreaseAmount, true);
    r.Read("Attribute", c.Attribute);
    r.Read("_isDungeon", c._isDungeon);
    r.Read("_unResist", c._unResist);
    r.Read("conditionCodes", c.conditionCodes);
    r.Read("skill", c.skill);
    r.Read("bootCode", c.bootCode);
    r.Read("isInsertInfo", c.isInsertInfo);
}

void ReadResult(ContentReader& r, ResultQuest& q) {
    r.ReadTexts("Infos", q.Infos);
    r.ReadTexts("Buttons", q.Buttons);
    // The spelling of this key is part of the file format. Changing it here alone would bring two
    // messages for each result: the required field missing and the old key unknown.
    r.Read("ReusltCode", q.ReusltCode, true);
    r.Read("Value", q.Value);
    r.Read("Code", q.Code);
    r.Read("IsForce", q.IsForce);
}

// Each choice is built in a local SelectQuest and moved into the quest once its fields and both
// results have been read.
void ReadQuest(ContentReader& r, QuestParams& q) {
    r.Read("code", q.code, true);
    r.ReadTexts("infos", q.infos);
    r.Read("sprite", q.sprite);
    r.ReadObjects(
        "selects",
        [&](ContentReader& sr, size_t) {
            QuestParams::SelectQuest select;
            sr.ReadTexts("buttons", select.buttons);
            sr.Read("gold", select.gold);
            sr.Read("rates", select.rates);
            // Both outcomes are required objects read by the same ReadResult; the path keeps them
            // apart, for example selects[1].successed.Value and selects[1].failed.Value.
            sr.ReadObject(
                "successed", [&](ContentReader& rr) { ReadResult(rr, select.successed); }, true);
            sr.Read("successEffect", select.successEffect);
            sr.Read("successSound", select.successSound);
            sr.ReadObject(
                "failed", [&](ContentReader& rr) { ReadResult(rr, select.failed); }, true);
            sr.Read("failEffect", select.failEffect);
            sr.Read("failSound", select.failSound);
            q.selects.push_back(std::move(select));
        },
        true);
    // A missing or wrongly typed "selects" has already been reported by ReadObjects, so the count
    // is judged only when the file does hold a list. Elements that are not objects were skipped
    // and do not count: a list of one object and one number leaves size 1 and gets this message
    // too. More than two choices pass.
    if (q.selects.size() < 2 && r.Object().contains("selects") && r.Object()["selects"].is_array())
        r.Problem("selects", "a quest needs two choices");
}

void ReadQuestBattle(ContentReader& r, QuestBattleParams& b) {
    r.Read("ID", b.ID, true);
    r.Read("Monsters", b.Monsters, true);
    r.Read("Specials", b.Specials);
    r.Read("Equipments", b.Equipments);
    r.Read("Money", b.Money);
    r.Read("Items", b.Items);
    r.Read("Skills", b.Skills);
}

void ReadNpc(ContentReader& r, NpcParams& n) {
    r.Read("code", n.code, true);
    r.ReadTexts("captions", n.captions);
    r.ReadTexts("infos", n.infos);
    r.Read("sprite", n.sprite);
    r.Read("_dungeonLevel", n._dungeonLevel, true);
}

// The file's top object is itself the record here, with no lists of rows. Messages therefore have
// no row label and read like data/prefabs.json: EffectPrefabList[2].ID.
void ReadPrefabs(ContentReader& r, PrefabData& p) {
    r.Read("DialogObject", p.DialogObject);
    r.Read("SkillListPrefab", p.SkillListPrefab);
    r.Read("SkillInfoPrefab", p.SkillInfoPrefab);
    r.Read("ButtonCardPrefab", p.ButtonCardPrefab);
    r.Read("ButtonCardForInfoPrefab", p.ButtonCardForInfoPrefab);
    r.Read("ConditionInfoPrefab", p.ConditionInfoPrefab);
    r.Read("RewardPrefab", p.RewardPrefab);
    r.Read("QuestPrefab", p.QuestPrefab);
    r.Read("ResultPrefab", p.ResultPrefab);
    r.Read("ConditionPrefab", p.ConditionPrefab);
    r.Read("ConfigPrefab", p.ConfigPrefab);
    r.Read("IconPrefab", p.IconPrefab);
    r.Read("NextSkillPrefab", p.NextSkillPrefab);
    r.Read("DefeatPrefab", p.DefeatPrefab);
    r.Read("DefeatBossPrefab", p.DefeatBossPrefab);
    r.Read("IconEquipmentPrefab", p.IconEquipmentPrefab);
    r.ReadObjects("EffectPrefabList", [&](ContentReader& er, size_t) {
        PrefabParams entry;
        er.Read("ID", entry._id, true);
        er.Read("Prefab", entry._prefab, true);
        p.EffectPrefabList.push_back(std::move(entry));
    });
}

// Works for any entry type with a Code and a Sprite; the type of Code decides which Read overload
// checks the value. Both fields are required.
template <typename Entry>
void ReadCodeSprites(ContentReader& r, const char* field, std::vector<Entry>& out) {
    r.ReadObjects(field, [&](ContentReader& er, size_t) {
        Entry entry;
        er.Read("Code", entry.Code, true);
        er.Read("Sprite", entry.Sprite, true);
        out.push_back(std::move(entry));
    });
}

// Like ReadPrefabs, this reads the file's top object directly. The card sprites at the end are
// required, while the sprite lists may be absent.
void ReadSprites(ContentReader& r, SpriteData& s) {
    r.Read("SolidColor", s.SolidColor);
    r.ReadObjects("SpecSpriteList", [&](ContentReader& er, size_t i) {
        SpecSprite entry;
        er.Read("SpecNo", entry.SpecNo, true);
        er.Read("Sprite", entry.Sprite, true);
        // Number and position have to agree: the third entry, i = 2, must carry SpecNo 2. Here `i`
        // is the position in the file, which still counts elements skipped as non-objects. A
        // mismatching entry is reported and appended all the same.
        if (entry.SpecNo != static_cast<int>(i))
            er.Problem("SpecNo", "must equal the entry's position " + std::to_string(i));
        s.SpecSpriteList.push_back(std::move(entry));
    });
    ReadCodeSprites(r, "DungeonSpriteList", s.DungeonSpriteList);
    ReadCodeSprites(r, "ConditionBackSpriteList", s.ConditionBackSpriteList);
    ReadCodeSprites(r, "SkillCategorySpriteList", s.SkillCategorySpriteList);
    r.Read("DungeonInfoSpriteList", s.DungeonInfoSpriteList);
    r.Read("NormalCard", s.NormalCard, true);
    r.Read("ConsumptionCard", s.ConsumptionCard, true);
    r.Read("FadeCard", s.FadeCard, true);
    r.Read("ExtinctionCard", s.ExtinctionCard, true);
    r.Read("DecayCard", s.DecayCard, true);
}

// A table file is one object of named lists; `read` fills the table from the file's reader.
void ReadTableFile(std::string_view text, const std::string& name, std::vector<std::string>& problems,
                   const std::function<void(ContentReader&)>& read) {
    // On either early return `read` is not called, so the table stays as the caller prepared it,
    // which in ReadFile means empty.
    json document;
    const std::string shown = "data/" + name;
    if (!ParseText(text, shown, document, problems)) return;
    if (!document.is_object()) {
        problems.push_back(shown + ": expected one object holding the table's lists");
        return;
    }
    // Row label and path are empty because this reader stands for the whole file; ReadRows makes
    // the labelled reader for each row.
    ContentReader reader(document, shown, "", "", problems);
    read(reader);
    // A misspelt list name surfaces here as an unknown field. ReadRows would not tell, as it takes
    // the expected name for merely absent.
    reader.Finish();
}

// A text file is a list of rows {"ID": ..., "Localizes": {"ja": ..., "en": ...}}.
template <typename Row>
void ReadTextFile(std::string_view text, const std::string& name, std::vector<Row>& out,
                  std::vector<std::string>& problems,
                  const std::function<void(ContentReader&, Row&)>& readRow) {
    // Follows the same steps as ReadRows, but the rows are the document itself instead of a named
    // list in it. A row without a readable ID is therefore labelled by the word "row", as in
    // row[3].
    json document;
    const std::string shown = "text/" + name;
    if (!ParseText(text, shown, document, problems)) return;
    if (!document.is_array()) {
        problems.push_back(shown + ": expected a list of text rows");
        return;
    }
    for (size_t i = 0; i < document.size(); ++i) {
        const std::string label = RowLabel(document[i], "text", "ID", "row", i);
        if (!document[i].is_object()) {
            problems.push_back(shown + ": " + label + ": expected an object");
            continue;
        }
        ContentReader reader(document[i], shown, label, "", problems);
        Row row;
        readRow(reader, row);
        reader.Finish();
        out.push_back(std::move(row));
    }
}

void ReadLocalize(ContentReader& r, LocalizeParams& row) {
    r.Read("ID", row.ID, true);
    r.ReadTexts("Localizes", row.Localizes);
}

// Caption and Info may each be left out, but one that is present has to hold both languages, as
// ReadTexts demands.
void ReadInfo(ContentReader& r, InfoParams& row) {
    r.Read("ID", row.ID, true);
    r.ReadTexts("Caption", row.Caption);
    r.ReadTexts("Info", row.Info);
}

}  // namespace

// Gives bare names; the folder prefix is added in ReadingOrder. A name added here also needs its
// own branch in ReadFile, because Read does not look at ReadFile's answer and the new file would
// have no effect.
const std::vector<std::string>& ContentLoader::TableFiles() {
    static const std::vector<std::string> files = {
        "skills.json",     "monsters.json", "dungeons.json", "equipment.json", "jobs.json",
        "conditions.json", "quests.json",   "npcs.json",     "prefabs.json",   "sprites.json"};
    return files;
}

// The same rule holds for text files: a new name needs an entry in the textLists table of ReadFile
// and a list to fill.
const std::vector<std::string>& ContentLoader::TextFiles() {
    static const std::vector<std::string> files = {
        "system.json",       "info.json",          "skill.json",     "skill_power.json", "skill_action.json",
        "skill_option.json", "skill_levelup.json", "condition.json", "dicrease.json",    "amount.json",
        "attribute.json",    "interval.json",      "ui.json"};
    return files;
}

namespace {

// Reading order of the files; messages come out in this order.
const std::vector<std::string>& ReadingOrder() {
    // Built once on first use. The ten tables come first, then text/info.json, then the other
    // twelve text files in the order of TextFiles. The loop leaves info.json out because it has
    // already been placed, and reading it twice would repeat its messages.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> order;
        for (const auto& name : ContentLoader::TableFiles()) order.push_back("data/" + name);
        order.push_back("text/info.json");
        for (const auto& name : ContentLoader::TextFiles())
            if (name != "info.json") order.push_back("text/" + name);
        return order;
    }();
    return files;
}

}  // namespace

bool ContentLoader::ReadFile(const std::string& file, std::string_view text, DatabaseOperator& database,
                             std::vector<std::string>& problems) {
    auto* db = &database;
    auto& p = problems;
    // rfind with position 0 can match only at the very start, so this is a prefix test that does
    // not search the rest of the name.
    const bool isTable = file.rfind("data/", 0) == 0;
    const bool isText = file.rfind("text/", 0) == 0;
    if (!isTable && !isText) return false;
    // Both prefixes are five characters long, so one cut serves either: "data/skills.json" becomes
    // "skills.json".
    const std::string name = file.substr(5);

    if (isTable) {
        if (name == "skills.json") {
            // The table is reset before parsing, here and in each branch below. Without it a
            // second read would append to the old rows; with it, a file that fails to parse leaves
            // an empty table and not the earlier content.
            db->SkillData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                // NamedLists pairs each list's name in the file with the vector to fill. The row
                // type is written out in the ReadRows calls because a plain function such as
                // ReadSkill cannot be deduced against the std::function parameter.
                for (auto [list, rows] : db->SkillData.NamedLists())
                    ReadRows<SkillParams>(f, list, *rows, "skill", "ID", ReadSkill, p);
            });
        } else if (name == "monsters.json") {
            db->MonsterData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                auto& m = db->MonsterData;
                // The first pair is spelt out so that the element type of the braced list can be
                // deduced; the entries after it convert to that type.
                for (auto [list, rows] : {std::pair{"MonsterList", &m.MonsterList},
                                          {"BossList", &m.BossList},
                                          {"OtherList", &m.OtherList}})
                    ReadRows<MonsterParams>(f, list, *rows, "monster", "UnitCode", ReadMonster, p);
                for (auto [list, rows] :
                     {std::pair{"HavitatList", &m.HavitatList}, {"BossHavitatList", &m.BossHavitatList}})
                    ReadRows<MonsterHavitat>(f, list, *rows, "roster", "Code", ReadHavitat, p);
            });
        } else if (name == "dungeons.json") {
            db->DungeonData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                ReadRows<DungeonParams>(f, "DungeonList", db->DungeonData.DungeonList, "dungeon", "Code",
                                        ReadDungeon, p);
            });
        } else if (name == "equipment.json") {
            db->EquipmentData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                auto& e = db->EquipmentData;
                // Both lists are labelled "equipment" in messages, so a row is found by its ID;
                // only a row without a readable ID shows the name of its list.
                ReadRows<EquipmentParams>(f, "EquipmentList", e.EquipmentList, "equipment", "ID", ReadEquipment,
                                          p);
                ReadRows<EquipmentParams>(f, "OtherEquipmentList", e.OtherEquipmentList, "equipment", "ID",
                                          ReadEquipment, p);
            });
        } else if (name == "jobs.json") {
            db->JobData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                ReadRows<JobParams>(f, "JobList", db->JobData.JobList, "job", "Code", ReadJob, p);
                ReadRows<JobParams>(f, "JobAdvanceList", db->JobData.JobAdvanceList, "job", "Code", ReadJob, p);
            });
        } else if (name == "conditions.json") {
            db->ConditionData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                auto& c = db->ConditionData;
                for (auto [list, rows] : {std::pair{"GoodConditionList", &c.GoodConditionList},
                                          {"BadConditionList", &c.BadConditionList},
                                          {"NeutralConditionList", &c.NeutralConditionList},
                                          {"DungeonConditionList", &c.DungeonConditionList},
                                          {"PersonaConditionList", &c.PersonaConditionList}})
                    ReadRows<ConditionParams>(f, list, *rows, "condition", "ID", ReadCondition, p);
            });
        } else if (name == "quests.json") {
            db->QuestData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                ReadRows<QuestParams>(f, "QuestList", db->QuestData.QuestList, "quest", "code", ReadQuest, p);
                ReadRows<QuestBattleParams>(f, "QuestBattleList", db->QuestData.QuestBattleList, "quest battle",
                                            "ID", ReadQuestBattle, p);
            });
        } else if (name == "npcs.json") {
            db->NpcData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) {
                ReadRows<NpcParams>(f, "NpcList", db->NpcData.NpcList, "npc", "code", ReadNpc, p);
            });
        } else if (name == "prefabs.json") {
            db->PrefabData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) { ReadPrefabs(f, db->PrefabData); });
        } else if (name == "sprites.json") {
            db->SpriteData = {};
            ReadTableFile(text, name, p, [&](ContentReader& f) { ReadSprites(f, db->SpriteData); });
        } else {
            // An unknown name is turned down before anything is cleared or reported, so the
            // catalogue and `problems` are as they were.
            return false;
        }
        // True means the name was recognised, not that the content was sound; a caller has to look
        // at `problems` for that.
        return true;
    }

    auto& l = db->LocalizeData;
    if (name == "info.json") {
        // The text lists share LocalizeData, so just the one list is cleared. Resetting the whole
        // struct, as the tables do, would wipe the texts read from other files. This file has its
        // own branch because its rows are InfoParams, not LocalizeParams.
        l.InfoLocalizeList.clear();
        ReadTextFile<InfoParams>(text, name, l.InfoLocalizeList, p, ReadInfo);
        return true;
    }
    const std::pair<const char*, std::vector<LocalizeParams>*> textLists[] = {
        {"system.json", &l.SystemLocalizeList},
        {"skill.json", &l.SkillLocalizeList},
        {"skill_power.json", &l.SkillPowerLocalizeList},
        {"skill_action.json", &l.SkillActionLocalizeList},
        {"skill_option.json", &l.SkillOptionLocalizeList},
        {"skill_levelup.json", &l.SkillLevelupLocalizeList},
        {"condition.json", &l.ConditionLocalizeList},
        {"dicrease.json", &l.DicreaseLocalizeList},
        {"amount.json", &l.AmountLocalizeList},
        {"attribute.json", &l.AttributeLocalizeList},
        {"interval.json", &l.IntervalLocalizeList},
        {"ui.json", &l.UILocalizeList}};
    // `name` is a std::string, so the comparison is by characters and not by pointer. The first
    // match returns, and falling out of the loop means an unknown text file.
    for (auto [listName, rows] : textLists)
        if (name == listName) {
            rows->clear();
            ReadTextFile<LocalizeParams>(text, name, *rows, p, ReadLocalize);
            return true;
        }
    return false;
}

std::unique_ptr<DatabaseOperator> ContentLoader::Read(const std::string& assetsDir,
                                                      std::vector<std::string>& problems) {
    auto db = std::make_unique<DatabaseOperator>();
    for (const auto& file : ReadingOrder()) {
        std::string text;
        // A missing file costs one message and leaves its table as constructed; the remaining
        // files are still read.
        if (!ReadWholeFile(assetsDir + "/" + file, file, text, problems)) continue;
        // The result can be ignored because every name in ReadingOrder has a branch in ReadFile;
        // faults in the content arrive through `problems`.
        ReadFile(file, text, *db, problems);
    }
    return db;
}

std::unique_ptr<DatabaseOperator> ContentLoader::Load(const std::string& assetsDir,
                                                      std::vector<std::string>& problems) {
    // The caller may pass a list that already holds messages, so only growth counts. With 2 on
    // entry, 2 at the end returns the catalogue and 3 returns null.
    const size_t before = problems.size();
    auto db = Read(assetsDir, problems);
    // References are checked even after faults so that one run reports everything.
    ContentValidator::CheckReferences(*db, problems);
    if (problems.size() != before) return nullptr;
    return db;
}

}  // namespace game
