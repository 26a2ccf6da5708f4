/*
 * Tests the way content files become a database and the checks that follow. Loading tests copy a
 * valid fixture folder, damage one place and expect the load to return null with a message naming
 * file, row and field. Validator tests mostly build a small database in memory, run one check and
 * compare its messages, which are gathered in a list of strings. A nearly empty database breaks
 * many rules at once, so those tests look for their own message or filter the list before
 * comparing. The last test checks the census, which counts tables instead of judging them.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "DataTestSupport.h"
#include "game/data/ContentCensus.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentValidator.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Fixture;
using test::FixtureDir;

// Compares whole messages, not fragments, so a change of wording in the loader or validator has to
// be made here too.
bool Contains(const std::vector<std::string>& problems, const std::string& message) {
    return std::find(problems.begin(), problems.end(), message) != problems.end();
}

// Puts each problem on its own indented line, starting with a line break, so it can be appended
// directly to a failure text.
std::string Joined(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

// A copy of the valid fixture in a scratch folder, with one file edited.
class EditedFixture {
  public:
    explicit EditedFixture(const std::string& name) : _temp("content-" + name) {
        // Works in a subfolder that does not exist yet, so the recursive copy creates it. `_temp`
        // is declared before `_dir` and is therefore destroyed after it.
        _dir = fs::path(_temp.path()) / "content";
        fs::copy(FixtureDir("valid"), _dir, fs::copy_options::recursive);
    }

    // Parses the file, hands it to `edit` and writes it back. The json type adds a missing key on
    // write access, so a mistyped key in an edit adds a field instead of failing; two of the fault
    // cases use that to create unknown fields.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) {
        json document;
        {
            // The inner scope closes the reader before the same file is opened for writing.
            std::ifstream in(_dir / file);
            in >> document;
        }
        edit(document);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(_dir / file) << document.dump(1);
    }
    // Replaces the whole file with raw text, which allows content that does not parse and so could
    // not pass through Edit().
    void Write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }
    void Remove(const std::string& file) { fs::remove(_dir / file); }
    std::string Dir() const { return _dir.string(); }

  private:
    TempDir _temp;
    fs::path _dir;
};

// Samples one or more values from several tables, among them lists of codes, nested rows and text
// in two languages, so a field that is read into the wrong place shows up.
TEST(ContentLoader, TheValidFixtureLoadsEveryField) {
    const auto& db = Fixture();
    EXPECT_EQ(db.SkillData.HeroSkillList.size(), 4u);
    const auto* shield = db.SkillData.GetSkillParams("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->UseCode, UseCode::Consumption);
    EXPECT_FALSE(shield->UseElement[0]._isShowInCard);
    // The fixture row leaves `boot` out, so this is the value the loader fills in for an absent
    // field.
    EXPECT_EQ(shield->UseElement[0].boot, 1);  // default
    const auto* toxin = db.SkillData.GetSkillParams("Toxin");
    EXPECT_EQ(toxin->UseElement[0].skillOptionList,
              (std::vector<SkillOption>{SkillOption::Sting, SkillOption::UnCharge}));
    EXPECT_EQ(toxin->UseElement[1].Key, "Poison");
    EXPECT_EQ(db.SkillData.GetSkillParams("Hammer")->Job, std::vector<JobCode>{JobCode::Blacksmith});
    EXPECT_EQ(db.SkillData.GetSkillParams("Heavy")->Level, 2);
    EXPECT_EQ(db.SkillData.GetSkillParams("Strike")->Names, (std::vector<std::string>{"打撃", "Strike"}));
    EXPECT_EQ(db.MonsterData.HavitatList[0].Groups[1].MonsterIDs, (std::vector<std::string>{"Bat", "Slime"}));
    EXPECT_EQ(db.QuestData.QuestList[0].selects[0].rates, (std::vector<int>{60, 61}));
    EXPECT_EQ(db.LocalizeData.SystemLocalizeList.size(), 3u);
    EXPECT_EQ(db.SpriteData.SpecSpriteList.size(), 10u);
}

// One file read on its own replaces exactly its table, so a tool can swap a table without reloading
// the others.
TEST(ContentLoader, OneFileReplacesItsOwnTableOnly) {
    std::vector<std::string> problems;
    auto db = ContentLoader::Read(FixtureDir("valid"), problems);
    ASSERT_TRUE(problems.empty()) << Joined(problems);
    // The sizes are taken before the swap, and the monster count must be above zero, or the later
    // comparison would also hold for a table that had been emptied.
    const size_t monsters = db->MonsterData.MonsterList.size();
    const size_t uiTexts = db->LocalizeData.UILocalizeList.size();
    ASSERT_GT(monsters, 0u);

    const std::string oneSkill = R"({"HeroSkillList": [{"ID": "Only", "Names": {"ja": "唯一", "en": "Only"},
        "CategoryCode": "AttackPhysical", "UseElement": [{"SkillCode": "Damage"}]}]})";
    // The return value tells whether the name belongs to a known file. Faults in the content go to
    // `problems`, which is why both are checked.
    ASSERT_TRUE(ContentLoader::ReadFile("data/skills.json", oneSkill, *db, problems));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    EXPECT_EQ(db->SkillData.HeroSkillList.size(), 1u);
    // The new text has no monster skills, and the list ends up empty: the table is replaced as a
    // whole, not merged with the old rows.
    EXPECT_TRUE(db->SkillData.MonsterSkillList.empty());
    EXPECT_NE(db->SkillData.GetSkillParams("Only"), nullptr);
    EXPECT_EQ(db->SkillData.GetSkillParams("Shield"), nullptr);
    EXPECT_EQ(db->MonsterData.MonsterList.size(), monsters);

    ASSERT_TRUE(ContentLoader::ReadFile("text/system.json", R"([{"ID": "A", "Localizes": {"ja": "あ", "en": "a"}}])",
                                        *db, problems));
    EXPECT_EQ(db->LocalizeData.SystemLocalizeList.size(), 1u);
    // The UI texts share LocalizeData with the system texts that were just replaced, so this shows
    // that a text file replaces its own list and not the whole struct.
    EXPECT_EQ(db->LocalizeData.UILocalizeList.size(), uiTexts);

    struct Case {
        std::string file, text, problem;
    };
    // Two cases do not parse, and two parse but have the wrong outer shape for their folder. The
    // number 1e999 is written correctly but exceeds the range of a double, so the parser refuses
    // it and the message is the same as for broken syntax.
    const Case faults[] = {
        {"data/npcs.json", "{", "data/npcs.json: not valid JSON"},
        {"data/npcs.json", "[]", "data/npcs.json: expected one object holding the table's lists"},
        {"text/ui.json", "{}", "text/ui.json: expected a list of text rows"},
        {"text/ui.json", R"([{"ID": "A", "Localizes": {"ja": 1e999}}])", "text/ui.json: not valid JSON"},
    };
    for (const auto& c : faults) {
        std::vector<std::string> found;
        // Still true for a faulty file, because its name is known; the fault is in `found`.
        EXPECT_TRUE(ContentLoader::ReadFile(c.file, c.text, *db, found)) << c.file;
        ASSERT_EQ(found.size(), 1u) << c.file << Joined(found);
        // Compares the beginning alone, since the parser's own explanation may follow the fixed
        // part of the message.
        EXPECT_EQ(found[0].rfind(c.problem, 0), 0u) << found[0];
    }
    // A file name is accepted just with its own folder: a table name under text/, a bare name, an
    // empty name and a folder alone are all refused with false.
    for (const char* unknown : {"data/nothing.json", "text/skills.json", "skills.json", "", "data/"})
        EXPECT_FALSE(ContentLoader::ReadFile(unknown, "{}", *db, problems)) << unknown;
}

// Each case makes one edit to a valid copy and gives the message it must cause. A row is named by
// its ID or code where it has one, and by list and index where the ID is missing.
TEST(ContentLoader, EachFaultIsReportedWithFileRowAndField) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        std::string message;
    };
    // The edits use indices into the fixture, so inserting or reordering rows there changes what
    // they hit. In the tower case the second group moves to floor 12, which leaves floor 11
    // without a group; in the roster case the first group moves to floor 1, which leaves floor 0
    // empty.
    const Case cases[] = {
        {"unknown_code", "data/skills.json",
         [](json& d) { d["HeroSkillList"][0]["UseElement"][0]["SkillCode"] = "Damge"; },
         "data/skills.json: skill \"Strike\", UseElement[0].SkillCode: unknown value \"Damge\""},
        {"wrong_type", "data/skills.json",
         [](json& d) { d["HeroSkillList"][0]["UseElement"][0]["BaseValue"] = "5"; },
         "data/skills.json: skill \"Strike\", UseElement[0].BaseValue: expected a whole number, got a text"},
        {"missing_id", "data/skills.json", [](json& d) { d["HeroSkillList"][1].erase("ID"); },
         "data/skills.json: HeroSkillList[1], ID: missing required field"},
        {"missing_language", "data/skills.json", [](json& d) { d["HeroSkillList"][0]["Names"].erase("en"); },
         "data/skills.json: skill \"Strike\", Names: missing the \"en\" text"},
        {"unknown_field", "data/skills.json", [](json& d) { d["HeroSkillList"][0]["Cost"] = 1; },
         "data/skills.json: skill \"Strike\", Cost: unknown field"},
        {"unknown_list", "data/skills.json", [](json& d) { d["HeroSkilList"] = json::array(); },
         "data/skills.json: HeroSkilList: unknown field"},
        {"job_code_list", "data/skills.json", [](json& d) { d["HeroSkillList"][1]["Job"][0] = "Smith"; },
         "data/skills.json: skill \"Hammer\", Job[0]: unknown value \"Smith\""},
        {"condition_key", "data/skills.json",
         [](json& d) { d["HeroWeaponSkillList"][0]["UseElement"][1]["Key"] = "Venom"; },
         "data/skills.json: skill \"Toxin\", UseElement[1].Key: no condition \"Venom\""},
        {"job_skill", "data/jobs.json", [](json& d) { d["JobList"][0]["Skills"][2] = "Anvil"; },
         "data/jobs.json: job Blacksmith, Skills[2]: no skill \"Anvil\""},
        {"monster_skill", "data/monsters.json", [](json& d) { d["MonsterList"][1]["Skills"][0] = "Peck"; },
         "data/monsters.json: monster \"Bat\", Skills[0]: no skill \"Peck\""},
        {"persona", "data/monsters.json", [](json& d) { d["MonsterList"][0]["personas"][0] = "Sticky"; },
         "data/monsters.json: monster \"Slime\", personas[0]: no condition \"Sticky\""},
        {"roster_unit", "data/monsters.json",
         [](json& d) { d["HavitatList"][0]["Groups"][1]["MonsterIDs"][1] = "Slim"; },
         "data/monsters.json: HavitatList roster Plain, Groups[1].MonsterIDs[1]: no monster \"Slim\""},
        {"roster_floor_zero", "data/monsters.json",
         [](json& d) { d["HavitatList"][0]["Groups"][0]["floor"] = 1; },
         "data/monsters.json: HavitatList roster Plain, Groups: no group at floor 0"},
        {"tower_band", "data/monsters.json", [](json& d) { d["HavitatList"][1]["Groups"][1]["floor"] = 12; },
         "data/monsters.json: HavitatList roster Tower, Groups: no group at floor 11"},
        {"condition_skill", "data/conditions.json",
         [](json& d) { d["BadConditionList"][0]["skill"] = "Drip"; },
         "data/conditions.json: condition \"Poison\", skill: no skill \"Drip\""},
        {"equipment_id", "data/equipment.json", [](json& d) { d["EquipmentList"][1]["ID"] = "Glove"; },
         "data/equipment.json: equipment \"Glove\", ID: not an EquipmentCode name"},
        {"equipment_skill", "data/equipment.json", [](json& d) { d["EquipmentList"][2]["_skill"] = "Boom"; },
         "data/equipment.json: equipment \"Cannon\", _skill: no skill \"Boom\""},
        {"quest_battle_unit", "data/quests.json",
         [](json& d) { d["QuestBattleList"][0]["Monsters"][0] = "Frog"; },
         "data/quests.json: quest battle \"WellBattle\", Monsters[0]: no monster \"Frog\""},
        {"quest_battle_ref", "data/quests.json",
         [](json& d) { d["QuestList"][0]["selects"][1]["failed"]["Code"] = "PondBattle"; },
         "data/quests.json: quest \"Well\", selects[1].failed.Code: no quest battle \"PondBattle\""},
        {"quest_spec", "data/quests.json",
         [](json& d) { d["QuestList"][1]["selects"][0]["failed"]["Code"] = "Str"; },
         "data/quests.json: quest \"Shrine\", selects[0].failed.Code: not a spec number 0 to 9: \"Str\""},
        {"text_language", "text/system.json",
         [](json& d) {
             // The json type turns a braced list of pairs that each start with a string into an
             // object, so this row has "ja" and "fr" but lacks the required "en".
             d[1]["Localizes"] = {{"ja", "番"}, {"fr", "No"}};
         },
         "text/system.json: text \"NO\", Localizes: missing the \"en\" text"},
        {"colour", "data/sprites.json",
         [](json& d) {
             // Becomes an array of three numbers, one short of the four a colour needs.
             d["FadeCard"] = {1, 2, 3};
         },
         "data/sprites.json: FadeCard: expected a colour [r, g, b, a] of four numbers from 0 to 1"},
        {"spec_position", "data/sprites.json", [](json& d) { d["SpecSpriteList"][2]["SpecNo"] = 3; },
         "data/sprites.json: SpecSpriteList[2].SpecNo: must equal the entry's position 2"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so a fault from one case cannot add messages to the next.
        EditedFixture fixture(c.name);
        fixture.Edit(c.file, c.edit);
        std::vector<std::string> problems;
        EXPECT_EQ(DatabaseOperator::LoadFrom(fixture.Dir(), problems), nullptr) << c.name;
        // Asks for the expected message without counting the rest, because one edit can have
        // further effects, such as references to a row that has lost its ID. The test of the
        // broken folder does check the count.
        EXPECT_TRUE(Contains(problems, c.message))
            << c.name << ": expected\n  " << c.message << "\ngot" << Joined(problems);
    }
}

// Three files fail in one load, each in its own way: absent, cut off in the middle, and valid JSON
// of the wrong shape. Finding all three messages shows that the loader goes on after a bad file.
TEST(ContentLoader, MissingAndUnreadableFiles) {
    EditedFixture fixture("files");
    fixture.Remove("data/npcs.json");
    fixture.Write("text/ui.json", "[{\"ID\": \"Title\",");
    fixture.Write("data/jobs.json", "[]");
    std::vector<std::string> problems;
    EXPECT_EQ(DatabaseOperator::LoadFrom(fixture.Dir(), problems), nullptr);
    EXPECT_TRUE(Contains(problems, "data/npcs.json: file missing or unreadable")) << Joined(problems);
    EXPECT_TRUE(Contains(problems, "data/jobs.json: expected one object holding the table's lists"))
        << Joined(problems);
    const bool jsonFault = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.rfind("text/ui.json: not valid JSON", 0) == 0;
    });
    EXPECT_TRUE(jsonFault) << Joined(problems);
}

// Every value of every file replaced by a value of another kind is reported, never crashes and never
// loads; a sample of such edits keeps the run short.
TEST(ContentLoader, ValuesOfTheWrongKindAreAlwaysRefused) {
    // A fixed seed makes the same edits come up again with the same standard library, so a failure
    // can be repeated.
    std::mt19937 pick(20261223);
    const json replacements[] = {json(nullptr), json(7),        json("x"),
                                 json::array(), json::object(), json(true)};
    std::vector<std::string> files;
    for (const auto& name : ContentLoader::TableFiles()) files.push_back("data/" + name);
    for (const auto& name : ContentLoader::TextFiles()) files.push_back("text/" + name);
    EditedFixture fixture("kinds");
    int checked = 0;
    for (const auto& file : files) {
        json original;
        std::ifstream(fixture.Dir() + "/" + file) >> original;
        std::set<std::string> places;
        // Flattening maps the path of each leaf to its value. The path /HeroSkillList/0/Names/ja
        // adds four places: itself, /HeroSkillList/0/Names, /HeroSkillList/0 and /HeroSkillList.
        // The root has an empty path and is left out by the loop condition. The set drops parents
        // that many leaves share and gives a fixed order before the shuffle.
        const auto flat = original.flatten();
        for (auto it = flat.begin(); it != flat.end(); ++it) {
            // Each leaf and each of its parents is a place a wrong value can go.
            for (json::json_pointer path(it.key()); !path.empty(); path = path.parent_pointer())
                places.insert(path.to_string());
        }
        std::vector<json::json_pointer> paths;
        for (const auto& place : places) paths.emplace_back(place);
        std::shuffle(paths.begin(), paths.end(), pick);
        // At most four places per file are tried, since each one costs a load of the whole folder.
        for (size_t i = 0; i < paths.size() && i < 4; ++i) {
            const auto& replacement = replacements[pick() % std::size(replacements)];
            const auto& before = original[paths[i]];
            // Numbers need their own test: the parser stores 7 from a file as unsigned while
            // json(7) is signed, so their types differ although the loader would see two whole
            // numbers. Without it a harmless edit would be expected to fail.
            const bool sameKind =
                before.type() == replacement.type() || (before.is_number() && replacement.is_number());
            // A skipped place is not replaced by another, so a file can contribute fewer than four
            // edits.
            if (sameKind) continue;
            json edited = original;
            edited[paths[i]] = replacement;
            std::ofstream(fixture.Dir() + "/" + file) << edited.dump();
            std::vector<std::string> problems;
            const auto db = DatabaseOperator::LoadFrom(fixture.Dir(), problems);
            EXPECT_EQ(db, nullptr) << file << " " << paths[i].to_string() << " = " << replacement.dump();
            EXPECT_FALSE(problems.empty()) << file << " " << paths[i].to_string();
            ++checked;
        }
        // The scratch folder is shared by the whole test, so the file is restored before the next
        // one is edited; otherwise its last fault would make each later load fail for the wrong
        // reason.
        std::ofstream(fixture.Dir() + "/" + file) << original.dump();
    }
    // Guards against a test that passes because nearly every edit was skipped or the file lists
    // were short.
    EXPECT_GT(checked, 40);
}

// The broken folder has several faults in several files, and one load must report them together:
// unknown values, a wrong type, missing fields and texts, and references to rows that do not
// exist.
TEST(ContentLoader, TheBrokenFolderStopsTheStartWithOneMessagePerFault) {
    std::vector<std::string> problems;
    EXPECT_EQ(DatabaseOperator::LoadFrom(FixtureDir("broken"), problems), nullptr);
    const std::vector<std::string> expected = {
        "data/skills.json: skill \"Cleave\", UseElement[1].SkillCode: unknown value \"Damge\"",
        "data/skills.json: skill \"Cleave\", UseElement[0].BaseValue: expected a whole number, got a text",
        "data/skills.json: HeroSkillList[1], ID: missing required field",
        "data/skills.json: skill \"Cleave\", UseElement[2].Key: no condition \"Burn\"",
        "data/monsters.json: HavitatList roster Plain, Groups: no group at floor 0",
        "data/monsters.json: HavitatList roster Plain, Groups[0].MonsterIDs[0]: no monster \"Goblin\"",
        "data/jobs.json: job Blacksmith, Skills[1]: no skill \"Cleeve\"",
        "data/equipment.json: equipment \"Hat\", ID: not an EquipmentCode name",
        "data/conditions.json: condition \"Poison\", Names: missing the \"en\" text",
        "text/system.json: text \"NO\", Localizes: missing the \"ja\" text",
    };
    for (const auto& message : expected)
        EXPECT_TRUE(Contains(problems, message)) << message << "\ngot" << Joined(problems);
    // Together with the search for each expected message, the equal count shows that nothing else
    // was reported, so one fault does not produce a second message.
    EXPECT_EQ(problems.size(), expected.size()) << Joined(problems);
}

// The fixture loads without problems but is far smaller than a full game, so the whole-game checks
// have much to report. The list below picks one or more messages from different checks and is not
// complete, so no count is compared.
TEST(ContentValidator, WholeGameChecksOnTheFixture) {
    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(Fixture(), problems);
    const std::string expected[] = {
        "text/system.json: missing \"ClearDungeon\" (the code asks for it)",
        "data/skills.json: skill \"Strike\" appears twice; only the first row is ever used",
        "text/system.json: text \"TakeOutNum\" appears twice; only the first row is ever used",
        "data/equipment.json: missing equipment \"Box\"",
        "text/skill.json: missing \"Self\" (used by skill \"Shield\")",
        "text/skill_option.json: missing \"UnCharge\" (used by skill \"Toxin\")",
        "text/skill_action.json: missing \"TurnEnd\" (used by condition \"Poison\")",
        "text/dicrease.json: missing \"UsedAttackSkill\" (used by condition \"Charge\")",
        "text/condition.json: missing \"AttackDouble\" (used by condition \"Critical\")",
        "text/info.json: missing \"Guard\" (used by skill \"Shield\")",
        "data/dungeons.json: dungeon Tower: a boss floor but no roster in monsters.json BossHavitatList",
    };
    for (const auto& message : expected)
        EXPECT_TRUE(Contains(problems, message)) << message << "\ngot" << Joined(problems);
    // Keys the fixture holds are not reported.
    EXPECT_FALSE(Contains(problems, "text/system.json: missing \"TakeOutNum\" (the code asks for it)"));
    EXPECT_FALSE(Contains(problems, "text/skill.json: missing \"Damage\" (used by skill \"Strike\")"));
}

// The database is built by hand with three texts. "Bad" uses {0} in a UI text that takes no
// arguments, "Mismatch" has {0} in Japanese but not in English, and "Fine" uses the same three
// placeholders in a different order, which is allowed because word order differs between
// languages.
TEST(ContentValidator, PlaceholdersMustFitTheirList) {
    DatabaseOperator db;
    db.LocalizeData.UILocalizeList.push_back({"Bad", {"{0}", "{0}"}});
    db.LocalizeData.SystemLocalizeList.push_back({"Mismatch", {"{0}枚", "cards"}});
    db.LocalizeData.SkillLocalizeList.push_back({"Fine", {"{2}{1}{0}", "{0}{1}{2}"}});
    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(db, problems);
    EXPECT_TRUE(Contains(
        problems,
        "text/ui.json: text \"Bad\", Localizes.ja: placeholder {0} but the text takes 0 argument(s)"))
        << Joined(problems);
    EXPECT_TRUE(Contains(problems,
                         "text/system.json: text \"Mismatch\", Localizes: the \"ja\" and \"en\" texts use "
                         "different placeholders"))
        << Joined(problems);
    // Looks for the quoted ID in any message, so a complaint of whatever kind about this row fails
    // the test.
    const bool fineReported = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("\"Fine\"") != std::string::npos;
    });
    EXPECT_FALSE(fineReported) << Joined(problems);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Takes the sprites the fixture's monsters name as the drawn set, then removes one. The slime is
// then reported, and so are the spec and job pictures, which were never put into the set.
TEST(ContentValidator, SpriteIdsMustBeDrawn) {
    std::set<std::string> drawn;
    for (const auto* m : test::Fixture().MonsterData.GetMonsterParamList()) drawn.insert(m->MonsterSprite);
    drawn.erase("monster_slime");
    std::vector<std::string> problems;
    ContentValidator::CheckSpriteIds(test::Fixture(), drawn, problems);
    auto has = [&](const std::string& message) {
        return std::find(problems.begin(), problems.end(), message) != problems.end();
    };
    EXPECT_TRUE(
        has("data/monsters.json: monster \"Slime\", MonsterSprite: no sprite \"monster_slime\" is drawn"));
    EXPECT_TRUE(has("data/sprites.json: SpecSpriteList[3]: no sprite \"spec_3\" is drawn"));
    EXPECT_TRUE(has("data/jobs.json: job Blacksmith, Symbol: no sprite \"job_smith_large\" is drawn"));
    // Rows without a picture name none, so they are not reported.
    for (const auto& problem : problems) EXPECT_EQ(problem.find("\"\""), std::string::npos) << problem;
}

// The same content is checked against two lists of clips. With "coin" present nothing is missing;
// with another clip instead, the one quest that names "coin" is reported. The exact comparison
// also shows that a clip nobody uses causes no message.
TEST(ContentValidator, SoundClipsMustExist) {
    std::vector<std::string> problems;
    ContentValidator::CheckSoundIds(test::Fixture(), {"coin"}, problems);
    EXPECT_TRUE(problems.empty());
    ContentValidator::CheckSoundIds(test::Fixture(), {"se_Money"}, problems);
    EXPECT_EQ(problems,
              std::vector<std::string>{
                  "data/quests.json: quest \"Well\", selects[0].successSound: no sound clip \"coin\""});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Skills that nest each other's descriptions through DefeatedNum would describe themselves forever.
TEST(ContentValidator, DescriptionsThatNestThemselvesAreRefused) {
    // Builds a skill whose single element has the DefeatedNum code and whose Key names the skill
    // to nest, which makes each skill one arrow in a graph.
    auto nesting = [](const std::string& id, const std::string& nested) {
        SkillParams skill;
        skill.ID = id;
        SkillElement element;
        element.SkillCode = SkillCode::DefeatedNum;
        element.Key = nested;
        skill.UseElement.push_back(element);
        return skill;
    };
    DatabaseOperator db;
    // Echo and Reply point at each other, Mirror points at itself, and Chain points into the first
    // loop without being reachable from it. Each member of a loop gets its own message, with the
    // path starting from that member.
    db.SkillData.HeroSkillList = {nesting("Echo", "Reply"), nesting("Reply", "Echo"), nesting("Chain", "Echo"),
                                  nesting("Mirror", "Mirror")};
    std::vector<std::string> problems;
    ContentValidator::CheckReferences(db, problems);
    const std::string expected[] = {
        "data/skills.json: skill \"Echo\", DefeatedNum: its description nests itself (Echo -> Reply -> Echo)",
        "data/skills.json: skill \"Reply\", DefeatedNum: its description nests itself (Reply -> Echo -> Reply)",
        "data/skills.json: skill \"Mirror\", DefeatedNum: its description nests itself (Mirror -> Mirror)",
    };
    for (const auto& message : expected) EXPECT_TRUE(Contains(problems, message)) << message << Joined(problems);
    // A skill that only leads into a loop is not itself part of it.
    const bool chainReported = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        // Includes part of the wording, so that a different complaint about Chain would not count.
        return p.find("skill \"Chain\", DefeatedNum: its description") != std::string::npos;
    });
    EXPECT_FALSE(chainReported) << Joined(problems);
}

// A reaction whose skill raises the event it reacts to would fire itself with every play.
TEST(ContentValidator, ReactionsThatRaiseTheirOwnEventAreReported) {
    // Builds a skill with one element. The category is set to Special so that no attack category
    // is implied; the rows that need another category, use code or condition flag set it right
    // after they are added.
    auto skill = [](const std::string& id, SkillCode code, TargetCode target) {
        SkillParams row;
        row.ID = id;
        row.CategoryCode = CategoryCode::Special;
        SkillElement element;
        element.SkillCode = code;
        element.Target = target;
        row.UseElement.push_back(element);
        return row;
    };
    DatabaseOperator db;
    auto& skills = db.SkillData.OtherSkillList;
    skills.push_back(skill("Thorn", SkillCode::Damage, TargetCode::Counter));
    skills.push_back(skill("Riposte", SkillCode::Damage, TargetCode::Counter));
    // back() is the row just added, so each such line belongs to the push_back directly above it
    // and has to move with it.
    skills.back().IsCondition = true;
    skills.push_back(skill("Scourge", SkillCode::Damage, TargetCode::Self));
    skills.push_back(skill("Snack", SkillCode::Recovery, TargetCode::Self));
    skills.back().UseCode = UseCode::Consumption;
    skills.push_back(skill("Bulwark", SkillCode::Guard, TargetCode::Self));
    skills.push_back(skill("Lumberjack", SkillCode::Damage, TargetCode::Enemy));
    skills.back().CategoryCode = CategoryCode::AttackPhysical;
    skills.push_back(skill("Hunter", SkillCode::Damage, TargetCode::EnemyRandom));

    // `loops` says whether the condition must be reported. Cases that must stay silent matter as
    // much here, since a check that flagged every reaction would also find the real loops.
    struct Case {
        const char* condition;
        SkillActionCode event;
        const char* skill;
        bool loops;
    };
    // The answer depends on what the skill raises for its own user. Thorn strikes back, so it
    // raises Attack but not Defense; Scourge damages its user and so does raise Defense. Snack is
    // consumed when used, which raises Consumption, but it does not guard, so it cannot set off
    // SkillGuard.
    const Case cases[] = {
        {"Echo", SkillActionCode::Attack, "Thorn", true},
        {"Parry", SkillActionCode::Attack, "Riposte", false},  // a condition's skill raises no hit events
        {"Fury", SkillActionCode::SkillAttack, "Riposte", true},
        {"Spite", SkillActionCode::Defense, "Thorn", false},  // the other side defends
        {"Penance", SkillActionCode::Defense, "Scourge", true},
        {"Harvest", SkillActionCode::Defeated, "Thorn", false},  // each needs a fresh fall
        {"Habit", SkillActionCode::Consumption, "Snack", true},
        {"Calm", SkillActionCode::SkillGuard, "Snack", false},
    };
    for (const Case& c : cases) {
        // The reference is filled before the next emplace_back, which may move the rows and leave
        // it dangling.
        ConditionParams& row = db.ConditionData.NeutralConditionList.emplace_back();
        row.ID = c.condition;
        row.bootCode = c.event;
        row.skill = c.skill;
    }
    // Equipment reacts through its own action code and skill. Bulwark guards its user, so it
    // raises the SkillGuard event that the stone waits for.
    EquipmentParams& stone = db.EquipmentData.EquipmentList.emplace_back();
    stone.ID = "Stone";
    stone._actionCode = SkillActionCode::SkillGuard;
    stone._skill = "Bulwark";

    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(db, problems);
    const std::string tail = ", the event it reacts to, so it would fire itself without end";
    for (const Case& c : cases) {
        const std::string message = "data/conditions.json: condition \"" + std::string(c.condition) +
                                    "\", skill: its skill \"" + c.skill + "\" raises " + ToString(c.event) +
                                    tail;
        // Compares presence with the expected flag, so a message that is missing and one that is
        // not wanted both fail.
        EXPECT_EQ(Contains(problems, message), c.loops) << message << Joined(problems);
    }
    EXPECT_TRUE(Contains(
        problems,
        "data/equipment.json: equipment \"Stone\", _skill: its skill \"Bulwark\" raises SkillGuard" + tail))
        << Joined(problems);
    // The jobs' own reactions are read from the engine's table: a physical Lumberjack skill loops, the
    // Hunter's follow-up on a defeat does not.
    EXPECT_TRUE(Contains(problems,
                         "data/jobs.json: job Lumberjack, reaction: its skill \"Lumberjack\" raises "
                         "SkillAttackPhysical" +
                             tail))
        << Joined(problems);
    const auto loops = std::count_if(problems.begin(), problems.end(),
                                     [&](const std::string& p) { return p.find(tail) != std::string::npos; });
    // Four conditions (Echo, Fury, Penance and Habit), one piece of equipment (Stone) and one job
    // (Lumberjack). An exact total also covers the Hunter, for which no message is spelled out
    // here.
    EXPECT_EQ(loops, 4 + 1 + 1) << Joined(problems);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The catalogue names templates the code registers; a name nothing registers would show nothing.
TEST(ContentValidator, TemplateNamesMustBeRegistered) {
    DatabaseOperator db;
    db.PrefabData.DialogObject = "DialogWindow";
    db.PrefabData.ResultPrefab = "ResultPannel";
    db.PrefabData.QuestPrefab = "";  // no panel: names none
    PrefabParams poison, attackUp;
    poison._id = "PoisonEffect";
    poison._prefab = "fx_poison";
    attackUp._id = "AttackUp";
    attackUp._prefab = "fx_atack_up";
    db.PrefabData.EffectPrefabList = {poison, attackUp};

    std::vector<std::string> problems;
    // The registered set has the names of the dialog and the poison effect. The result panel and
    // the second effect are left over, and the latter is reported with its index 1 in the list.
    ContentValidator::CheckTemplateNames(db, {"DialogWindow", "fx_poison"}, problems);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "data/prefabs.json: ResultPrefab: no template \"ResultPannel\" is registered",
                            "data/prefabs.json: effect \"AttackUp\", EffectPrefabList[1].Prefab: no template "
                            "\"fx_atack_up\" is registered"}));
    // Emptied so that the second comparison sees the messages of the second check alone.
    problems.clear();
    ContentValidator::CheckTemplateNames(db, {"DialogWindow", "fx_poison", "fx_atack_up", "ResultPannel"},
                                         problems);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A row the code reaches by name, renamed in the tables, must be caught by the check, not by a battle
// that finds nothing.
TEST(ContentValidator, RowsTheCodeNamesAreRequiredByTheirExactName) {
    // `add` puts one row with a given name into the table where the code looks for it, so each
    // case can be run with a wrong and with the right name.
    struct Case {
        const char* message;
        std::function<void(DatabaseOperator&, const char*)> add;
        const char* shippedName;
    };
    const Case cases[] = {
        {"data/monsters.json: missing \"TamagoDragon2\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) { db.MonsterData.BossList.emplace_back().UnitCode = id; },
         "TamagoDragon2"},
        {"data/prefabs.json: missing \"PerfectGuard\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) {
             PrefabParams entry;
             entry._id = id;
             entry._prefab = "fx_perfect_guard";
             db.PrefabData.EffectPrefabList.push_back(entry);
         },
         "PerfectGuard"},
        {"data/prefabs.json: missing \"CanvasFood\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) {
             PrefabParams entry;
             entry._id = id;
             entry._prefab = "FoodPanel";
             db.PrefabData.EffectPrefabList.push_back(entry);
         },
         "CanvasFood"},
        {"data/conditions.json: missing \"Wing\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) { db.ConditionData.NeutralConditionList.emplace_back().ID = id; },
         "Wing"},
        {"data/skills.json: missing \"QuestCure\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) { db.SkillData.OtherSkillList.emplace_back().ID = id; },
         "QuestCure"},
        {"data/skills.json: missing \"Doctor\" (the code asks for it)",
         [](DatabaseOperator& db, const char* id) { db.SkillData.OtherSkillList.emplace_back().ID = id; },
         "Doctor"},
    };
    for (const Case& c : cases) {
        DatabaseOperator renamed;
        // Adds one letter, for example "WingX" for "Wing". A check that accepted a name by its
        // beginning would miss this. The pointer is valid just during the call, so `add` has to
        // store a copy of the text.
        c.add(renamed, (std::string(c.shippedName) + "X").c_str());
        std::vector<std::string> problems;
        ContentValidator::CheckWholeGame(renamed, problems);
        EXPECT_TRUE(Contains(problems, c.message)) << c.message << Joined(problems);

        // Starts from a new database, so the renamed row is not there as well. The rest is still
        // empty and raises many other messages, so this one alone is looked for.
        DatabaseOperator named;
        c.add(named, c.shippedName);
        problems.clear();
        ContentValidator::CheckWholeGame(named, problems);
        EXPECT_FALSE(Contains(problems, c.message)) << c.message << Joined(problems);
    }
}

TEST(ContentValidator, TheDungeonChainMustReachTheTower) {
    using D = DungeonCode;
    struct Case {
        std::vector<std::pair<D, D>> rows;  // code and NextCode, in table order
        std::string problem;                // the chain message expected, or empty for none
    };
    const std::string file = "data/dungeons.json: ";
    // The walk starts at Plain and follows NextCode until it meets Tower, a row with None, or a
    // dungeon it has already visited. With Plain > River > Forest and Forest leading to River, the
    // message lists the three visited and names River as the one turned back to. A Tower row that
    // exists but is not on the path does not help.
    const Case cases[] = {
        {{{D::Plain, D::Tower}, {D::Tower, D::None}}, ""},
        {{{D::Plain, D::River}, {D::River, D::Forest}, {D::Forest, D::Tower}, {D::Tower, D::None}}, ""},
        // The Tower needs no successor, and dungeons off the chain do not matter.
        {{{D::Marsh, D::None}, {D::Plain, D::Tower}, {D::Tower, D::None}}, ""},
        {{{D::Plain, D::None}},
         file + "the chain of NextCode from Plain stops at Plain (NextCode None) and never reaches Tower"},
        {{{D::Plain, D::River}, {D::River, D::None}, {D::Tower, D::None}},
         file + "the chain of NextCode from Plain > River stops at River (NextCode None) and never reaches Tower"},
        {{{D::Plain, D::River}, {D::River, D::Forest}, {D::Forest, D::River}, {D::Tower, D::None}},
         file + "the chain of NextCode from Plain > River > Forest turns back to River and never reaches Tower"},
        {{{D::Plain, D::Plain}},
         file + "the chain of NextCode from Plain turns back to Plain and never reaches Tower"},
        // The first row of a code is the one used, so a later duplicate cannot repair the chain.
        {{{D::Plain, D::None}, {D::Plain, D::Tower}, {D::Tower, D::None}},
         file + "the chain of NextCode from Plain stops at Plain (NextCode None) and never reaches Tower"},
    };
    for (const Case& c : cases) {
        DatabaseOperator db;
        for (auto [code, next] : c.rows) {
            DungeonParams& row = db.DungeonData.DungeonList.emplace_back();
            row.Code = code;
            row.NextCode = next;
        }
        std::vector<std::string> problems;
        ContentValidator::CheckWholeGame(db, problems);
        std::vector<std::string> chain;
        // The database has nothing but dungeons, so other checks complain too; just the messages
        // about the chain are kept for the comparison.
        std::copy_if(problems.begin(), problems.end(), std::back_inserter(chain),
                     [](const std::string& p) { return p.find("the chain of NextCode") != std::string::npos; });
        if (c.problem.empty()) {
            EXPECT_TRUE(chain.empty()) << Joined(chain);
        } else {
            // Compares the whole list, so the fault has to be reported exactly once and with the
            // path in the right order.
            EXPECT_EQ(chain, std::vector<std::string>{c.problem}) << Joined(problems);
        }
    }
}

// A successor without a row, or no first dungeon at all, is already reported by its own check; the
// chain check adds no second message for the same fault.
TEST(ContentValidator, AChainFaultIsReportedOnce) {
    DatabaseOperator missingNext;
    missingNext.DungeonData.DungeonList.push_back({});
    missingNext.DungeonData.DungeonList.back().Code = DungeonCode::Plain;
    // Desert has no row of its own, so the walk cannot continue from Plain. The check of the
    // reference reports that, and the chain check has to stay silent.
    missingNext.DungeonData.DungeonList.back().NextCode = DungeonCode::Desert;
    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(missingNext, problems);
    EXPECT_TRUE(Contains(problems, "data/dungeons.json: dungeon Plain, NextCode: no dungeon Desert")) << Joined(problems);
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(),
                             [](const std::string& p) { return p.find("the chain of NextCode") != std::string::npos; }))
        << Joined(problems);

    DatabaseOperator noFirst;
    noFirst.DungeonData.DungeonList.push_back({});
    // River alone leaves the walk without its starting point; the message about the missing Plain
    // covers it.
    noFirst.DungeonData.DungeonList.back().Code = DungeonCode::River;
    problems.clear();
    ContentValidator::CheckWholeGame(noFirst, problems);
    EXPECT_TRUE(Contains(problems, "data/dungeons.json: missing \"Plain\" (the code asks for it)")) << Joined(problems);
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(),
                             [](const std::string& p) { return p.find("the chain of NextCode") != std::string::npos; }))
        << Joined(problems);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ContentValidator, EveryServiceNeedsATravellerWhoOffersIt) {
    DatabaseOperator db;
    // Trade appears twice and Recovery once, so three services remain without a traveller. The
    // duplicate must neither cause a message nor stand in for another service.
    for (NpcCode code : {NpcCode::Trade, NpcCode::Recovery, NpcCode::Trade})
        db.NpcData.NpcList.emplace_back().code = code;
    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(db, problems);
    std::vector<std::string> services;
    // Keeps the messages about travellers alone, as the otherwise empty database fails many other
    // checks. The comparison below fixes their order as well.
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(services),
                 [](const std::string& p) { return p.find("no traveller offers") != std::string::npos; });
    EXPECT_EQ(services, (std::vector<std::string>{"data/npcs.json: no traveller offers Conditionup",
                                                  "data/npcs.json: no traveller offers Remove",
                                                  "data/npcs.json: no traveller offers Levelup"}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// An effect's frames are named by the effect with a number behind it, and the first, number 0,
// must be drawn. Skills and the prefab list both name effects, so rows of both kinds are set up
// here.
TEST(ContentValidator, EffectsNeedTheirFirstFrameDrawn) {
    DatabaseOperator db;
    SkillParams& strike = db.SkillData.HeroSkillList.emplace_back();
    strike.ID = "Strike";
    strike.UseElement.resize(2);
    strike.UseElement[0].EffectPrefab = "fx_hit";
    strike.UseElement[1].EffectPrefab = "fx_sparkle";
    SkillParams& plain = db.SkillData.HeroSkillList.emplace_back();
    plain.ID = "Plain";
    plain.UseElement.resize(1);  // no effect at all
    PrefabParams ward, panel;
    ward._id = "DamagedDown";
    ward._prefab = "fx_ward";
    panel._id = "CanvasNPC";
    panel._prefab = "NpcPanel";  // a panel, not frames
    db.PrefabData.EffectPrefabList = {ward, panel};

    std::vector<std::string> problems;
    // fx_hit has its frame 0 and passes. fx_sparkle has no frame at all, and fx_ward has just
    // frame 1, which is not enough. The element without an effect and the NpcPanel entry cause no
    // message.
    ContentValidator::CheckSpriteIds(db, {"fx_hit_0", "fx_hit_1", "fx_ward_1"}, problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "data/skills.json: skill \"Strike\", UseElement[1].EffectPrefab: no frame \"fx_sparkle_0\" is drawn",
                  "data/prefabs.json: effect \"DamagedDown\", EffectPrefabList[0].Prefab: no frame \"fx_ward_0\" is "
                  "drawn"}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ContentValidator, EveryWindowTheGameOpensMustBeNamed) {
    DatabaseOperator db;
    PrefabData& p = db.PrefabData;
    // Goes through pointers to the members so that one assignment names each window except
    // ResultPrefab. A window that the check requires but this list leaves out would appear as an
    // extra message below.
    for (std::string* field : {&p.DialogObject, &p.SkillListPrefab, &p.SkillInfoPrefab, &p.ButtonCardPrefab,
                               &p.ButtonCardForInfoPrefab, &p.ConditionInfoPrefab, &p.RewardPrefab, &p.QuestPrefab,
                               &p.ConditionPrefab, &p.ConfigPrefab, &p.IconPrefab, &p.NextSkillPrefab,
                               &p.DefeatPrefab, &p.DefeatBossPrefab, &p.IconEquipmentPrefab})
        *field = "Named";
    std::vector<std::string> problems;
    ContentValidator::CheckWholeGame(db, problems);
    std::vector<std::string> windows;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(windows),
                 [](const std::string& m) { return m.find("the game opens this window") != std::string::npos; });
    EXPECT_EQ(windows,
              std::vector<std::string>{"data/prefabs.json: ResultPrefab: empty, but the game opens this window"});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Fills a small catalogue by hand and compares the census line by line, so the order of the lines,
// the indentation and the wording are fixed by this test too.
TEST(ContentCensus, CountsEveryTableOfASmallCatalogue) {
    DatabaseOperator db;
    db.JobData.JobList.emplace_back().Code = JobCode::Blacksmith;
    // The pairs are spelled out because a bare braced pair inside the list would give the loop no
    // type to deduce.
    for (auto [category, use] : {std::pair{CategoryCode::AttackPhysical, UseCode::None},
                                 std::pair{CategoryCode::AttackPhysical, UseCode::Consumption},
                                 std::pair{CategoryCode::Guard, UseCode::None}}) {
        SkillParams& row = db.SkillData.HeroSkillList.emplace_back();
        row.CategoryCode = category;
        row.UseCode = use;
    }
    // Job skills count as hero skills: three from the loop above and this one make 4. Its use code
    // is left at the default, which is why None is counted 3 times.
    db.SkillData.HeroJobSkillList.emplace_back().CategoryCode = CategoryCode::Special;
    db.SkillData.MonsterSkillList.resize(2);
    db.MonsterData.MonsterList.resize(3);
    db.MonsterData.BossList.resize(1);
    for (auto [code, floors] : {std::pair{DungeonCode::Plain, 10}, std::pair{DungeonCode::Tower, 30}}) {
        DungeonParams& d = db.DungeonData.DungeonList.emplace_back();
        d.Code = code;
        d.FloorNum = floors;
    }
    ConditionParams& up = db.ConditionData.GoodConditionList.emplace_back();
    // Codes are counted once however often they appear. AttackUp twice and GuardUp here, with
    // GuardUp again in the persona row, give "effect codes used 2".
    up.conditionCodes = {ConditionCode::AttackUp, ConditionCode::AttackUp, ConditionCode::GuardUp};
    db.ConditionData.PersonaConditionList.emplace_back().conditionCodes = {ConditionCode::GuardUp};
    QuestParams& quest = db.QuestData.QuestList.emplace_back();
    quest.selects.resize(2);
    // Gold is reached twice and Damage once. The outcome that is not set keeps None, which counts
    // as a code too, so 3 are reached.
    quest.selects[0].successed.ReusltCode = ResultCode::Gold;
    quest.selects[0].failed.ReusltCode = ResultCode::Damage;
    quest.selects[1].successed.ReusltCode = ResultCode::Gold;  // None stays on the last outcome
    db.NpcData.NpcList.emplace_back().code = NpcCode::Trade;
    db.NpcData.NpcList.emplace_back().code = NpcCode::Trade;
    db.NpcData.NpcList.emplace_back().code = NpcCode::Remove;
    db.LocalizeData.UILocalizeList.push_back({"Both", {"両方", "both"}});
    db.LocalizeData.UILocalizeList.push_back({"OnlyJa", {"日本語だけ", ""}});
    // This row has a name and a description, which count as two texts; with the two UI rows that
    // makes 4. Empty strings are not counted for their language: Japanese lacks the description
    // and English lacks the text of OnlyJa, so each has 3.
    db.LocalizeData.InfoLocalizeList.push_back({"Str", {"腕力", "Brawn"}, {"", "Hits harder."}});

    const std::vector<std::string> expected = {
        "jobs: 1 (Blacksmith)",
        "hero skills: 4",
        "  by category: AttackPhysical 2, Guard 1, Special 1",
        "  by use code: None 3, Consumption 1",
        "other skills: monster 2, condition 0, other 0, item 0, equipment 0, debug 0",
        "monsters: 3, bosses 1, others 0",
        "dungeons: 2 of 9, 40 floors (Plain 10, Tower 30)",
        "conditions: 2 (good 1, bad 0, neutral 0, dungeon 0, persona 1), effect codes used 2 of 43",
        "quests: 1, quest battles 0, result codes reached 3 of 13",
        "travellers: 3 (Trade 2, Remove 1)",
        "equipment: 0",
        "texts: 4 (ja 3, en 3)",
    };
    // Zero counts are left out of the breakdowns by category, use code, dungeon and traveller, but
    // kept for the fixed groups such as "bad 0" or "item 0".
    EXPECT_EQ(ContentCensus::Lines(db), expected);
}

}  // namespace
}  // namespace game
