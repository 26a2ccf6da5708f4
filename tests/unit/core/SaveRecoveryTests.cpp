// A damaged or hand-edited save: held to the game's limits, read as far as it can be, and never lost.
#include <sqlite3.h>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>

#include "ManagerFixture.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "game/records/GameRules.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

// Reads the fixture in binary so its bytes arrive unchanged, then strips trailing line breaks an
// editor may have left. The first test compares this text with SaveText() as a whole, so a final
// newline would make the round trip look different.
std::string SmallRun() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/small_run.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

/// The document with the first `from` after the start of `after` replaced by `to`.
std::string Edit(std::string text, const std::string& after, const std::string& from, const std::string& to) {
    // When `after` does not occur, the search for `from` falls back to the start of the document,
    // so a mistyped section name can edit an earlier field of the same spelling.
    const size_t start = text.find(after);
    const size_t at = text.find(from, start == std::string::npos ? 0 : start);
    // A function that returns a value cannot use ASSERT, so a missing `from` marks the test failed
    // here and the text goes back unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Joins copies with commas and none at the ends: ("x", 3) gives "x,x,x". Callers add one more
// comma when the list they insert into already holds an entry, so that list must not be empty in
// the fixture.
std::string Repeat(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? "," : "") + item;
    return out;
}

class SaveRecoveryTest : public ManagerTest {
  protected:
    /// Loads text as the stored save; the warnings it logged.
    std::vector<std::string> Load(const std::string& text) {
        engine::Prefs::UseMemoryBackend();
        engine::Prefs::SetString(GameManager::SaveKey(), text);
        return LoadStored();
    }
    // Loads whatever already lies under the save key and leaves the backend alone, which lets a
    // test store a number or a raw database row there first. Warnings are gathered just for the
    // span of LoadData().
    std::vector<std::string> LoadStored() {
        std::vector<std::string> warnings;
        engine::Debug::SetConsoleEnabled(false);
        // The listener writes into the local `warnings` by reference, so it has to be removed
        // before this function returns.
        int token =
            engine::Debug::AddListener([&](const std::string& m, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(m);
            });
        manager->LoadData();
        engine::Debug::RemoveListener(token);
        engine::Debug::SetConsoleEnabled(true);
        return warnings;
    }
    // Joins the warnings one per line, both for failure output and so that a test can look for a
    // fragment without knowing which warning carries it or how many there are.
    static std::string All(const std::vector<std::string>& warnings) {
        std::string all;
        for (const auto& w : warnings) all += w + "\n";
        return all;
    }
};

// One well-formed card entry, used as filler to make the deck and the item list longer than their
// limits.
const std::string CARD =
    R"({"_order":9,"ID":"Strike","Level":1,"_power":0,"_changeLevel":0,"_setSkillPoint":0,"_changeSkillPoint":0,"_isTakeout":false})";

// A value out of range in a well-formed save is corrected and named in a warning, but does not
// count as a load problem: nothing is kept aside. Each case edits a fresh copy of the golden text,
// loads it, and checks the value held, the warning and that status.
TEST_F(SaveRecoveryTest, AReadableSaveIsHeldToTheGamesOwnLimitsNamingEachField) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> edit;
        std::string named;  // part of the warning
        // A function rather than a number, because the record it reads is filled by the load that
        // comes after this table is built.
        std::function<int()> value;
        int expected;
    };
    // Looks the hero up again on each call. A pointer taken here would date from before the loads
    // below.
    auto hero = [] { return GameManager::HeroRecord(); };
    auto deck = [hero]() -> DeckRecord& { return hero()->DeckRecord(); };
    // The edits match the fixture's exact text, so a change to small_run.json, even in spacing or
    // field order, can leave an edit without its target. The counts in the warnings also include
    // the entries the fixture already has.
    const Case cases[] = {
        {"a card level that would build ten million marks",
         [](const std::string& t) { return Edit(t, "SkillList", R"("Level":2)", R"("Level":10000000)"); },
         "SkillList[0].Level: 10000000 held to 99", [deck] { return deck().SkillList[0]->Level; },
         GameRules::MAX_SKILL_LEVEL},
        {"a card level below one",
         [](const std::string& t) { return Edit(t, "SkillList", R"("Level":2)", R"("Level":-3)"); },
         "SkillList[0].Level: -3 held to 1", [deck] { return deck().SkillList[0]->Level; }, 1},
        {"a deck larger than the game allows",
         [](const std::string& t) {
             // The 400 copies go in front of the fixture's 3 cards, which gives the 403 entries
             // named in the warning; 300 of them remain.
             return Edit(t, "_deckRecord", R"("SkillList":[)", R"("SkillList":[)" + Repeat(CARD, 400) + ",");
         },
         "SkillList: 403 entries cut to 300", [deck] { return static_cast<int>(deck().SkillList.size()); },
         GameRules::MAX_DECK},
        {"a bag beyond its slots",
         [](const std::string& t) {
             // Six copies in front of the single item in the fixture make 7 entries, of which 1 is
             // kept.
             return Edit(t, "_equipmentRecord", R"("ItemList":[)", R"("ItemList":[)" + Repeat(CARD, 6) + ",");
         },
         "ItemList: 7 entries cut to 1", [hero] { return static_cast<int>(hero()->GetItemList().size()); },
         1},
        {"money below nothing",
         [](const std::string& t) { return Edit(t, "", R"("Money":45)", R"("Money":-45)"); },
         "TeamRecord.Money: -45 held to 0", [] { return GameManager::TeamRecord()->GetMoney(); }, 0},
        {"food below nothing",
         [](const std::string& t) { return Edit(t, "", R"("Food":100)", R"("Food":-1)"); },
         "TeamRecord.Food: -1 held to 0", [] { return GameManager::TeamRecord()->GetFood(); }, 0},
        {"life below nothing", [](const std::string& t) { return Edit(t, "", R"("_lp":56)", R"("_lp":-7)"); },
         "HeroRecord._lp: -7 held to 0", [hero] { return hero()->GetLP(); }, 0},
        {"a hand of a hundred cards",
         [](const std::string& t) { return Edit(t, "", R"("DealNum":0)", R"("DealNum":100)"); },
         "DealNum: 100 held to 12", [deck] { return deck().DealNum; }, GameRules::MAX_DEAL},
        {"a fourth take-out slot",
         [](const std::string& t) { return Edit(t, "", R"("BaseTakeOut":0)", R"("BaseTakeOut":9)"); },
         "BaseTakeOut: 9 held to 3", [] { return GameManager::PlayRecord()->BaseTakeOut; },
         GameRules::MAX_TAKEOUT},
        {"a free spec upgrade",
         [](const std::string& t) { return Edit(t, "", R"({"Spec":2})", R"({"Spec":0})"); },
         "BaseSpecs[3].Spec: 0 held to 1", [] { return GameManager::PlayRecord()->GetSpec(3).Spec; }, 1},
        {"a free food upgrade",
         [](const std::string& t) { return Edit(t, "", R"("BaseFood":100)", R"("BaseFood":20)"); },
         "BaseFood: 20 held to 100", [] { return GameManager::PlayRecord()->BaseFood; },
         GameRules::START_FOOD},
        {"a negative service counter",
         [](const std::string& t) { return Edit(t, "", R"("NpcNums":[1,1,1)", R"("NpcNums":[1,1,-5)"); },
         "NpcNums[2]: -5 held to 0", [] { return GameManager::TeamRecord()->NpcNums[2]; }, 0},
        {"a battle of more monsters than the screen holds",
         [](const std::string& t) {
             // The searched text is 13 characters long, so adding 12 lands on the opening brace of
             // the first monster. `end` is the comma after the list's closing bracket, hence the
             // steps back by one below. This relies on the fixture having one monster and on
             // RewardStatus directly following the list.
             const size_t at = t.find(R"("Monsters":[{)") + 12;
             const size_t end = t.find(R"(,"RewardStatus")", at);
             const std::string monster = t.substr(at, end - at - 1);
             // Keeps the text up to the opening bracket, puts nine copies of the monster there,
             // and resumes at the closing bracket, so the document stays valid JSON.
             return t.substr(0, at) + Repeat(monster, 9) + t.substr(end - 1);
         },
         "Monsters: 9 entries cut to 4", [] { return static_cast<int>(GameManager::DungeonRecord()->Monsters.size()); },
         GameRules::MAX_MONSTERS},
        {"thousands of conditions",
         [](const std::string& t) {
             // 5000 conditions in front of the fixture's one make the 5001 the warning reports.
             return Edit(t, "", R"("ConditionStatuses":[)",
                         R"("ConditionStatuses":[)" + Repeat(R"({"ID":"Camp","Power":1})", 5000) + ",");
         },
         "ConditionStatuses: 5001 entries cut to 100",
         [hero] { return static_cast<int>(hero()->ConditionRecord().ConditionStatuses.size()); },
         GameRules::MAX_SHOWN_LIST},
        {"a difficulty the title never offers",
         [](const std::string& t) {
             return Edit(t, "", R"("ReleaseDifficuly":0)", R"("ReleaseDifficuly":40)");
         },
         "ReleaseDifficuly: 40 held to 3", [] { return GameManager::GameRecord()->ReleaseDifficuly; }, 3},
    };
    const std::string golden = SmallRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto warnings = Load(c.edit(golden));
        // Stops the test when the load left no hero, since several of the `value` functions go on
        // to dereference it.
        ASSERT_NE(GameManager::HeroRecord(), nullptr) << All(warnings);
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_NE(All(warnings).find(c.named), std::string::npos) << All(warnings);
        EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey() + ".broken"))
            << "a readable save is not kept aside";
        // Holding a value to its limit is reported as None; Recovered is for fields that could not
        // be read, as the test of unreadable fields below shows.
        EXPECT_EQ(manager->Save().LastLoadProblem(), SaveService::LoadProblem::None);
    }
    // The untouched save needs nothing.
    EXPECT_TRUE(Load(golden).empty());
    // Loading and saving must give back the same text byte for byte, so no limit may touch a legal
    // value and field order and number format must stay stable.
    EXPECT_EQ(manager->SaveText(), golden);
}

// The maximum comes from the loaded hero and not from a constant, so the two are compared with
// each other. The second check rules out that the maximum itself rose to 99999. This warning names
// the unit, not a field path.
TEST_F(SaveRecoveryTest, LifeAboveTheMaximumIsHeldToIt) {
    const auto warnings = Load(Edit(SmallRun(), "", R"("_lp":56)", R"("_lp":99999)"));
    UnitRecord& hero = *GameManager::HeroRecord();
    EXPECT_EQ(hero.GetLP(), hero.GetMaxLP());
    EXPECT_LT(hero.GetLP(), 99999);
    EXPECT_NE(All(warnings).find("Hero0 99999 life"), std::string::npos) << All(warnings);
}

// A field of the wrong JSON type loses just its own value. Each case damages one field, then looks
// at values elsewhere in the run and at the copy of the text kept under the ".broken" key.
TEST_F(SaveRecoveryTest, AFieldThatCannotBeReadKeepsItsDefaultAndTheRestOfTheRunIsKept) {
    struct Case {
        const char* what;
        // The text to replace must be specific enough for its first match to be the intended
        // field: the card level includes the start of "_power" for that reason.
        std::string from, to;
        std::string named;
    };
    const Case cases[] = {
        {"a null card level", R"("Level":2,"_power")", R"("Level":null,"_power")",
         "SkillList[0].Level: expected an integer, found null"},
        {"money written as text", R"("Money":45)", R"("Money":"45")",
         "TeamRecord.Money: expected an integer, found a string"},
        {"a flag written as a number", R"("IsDeal":false)", R"("IsDeal":0)",
         "IsDeal: expected true or false"},
    };
    const std::string golden = SmallRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string damaged = Edit(golden, "", c.from, c.to);
        const auto warnings = Load(damaged);
        ASSERT_EQ(GameManager::GameRecord()->GetPlayRecordCount(), 1) << "the run is not thrown away";
        // Fame, the deck and the dungeon reward belong to different records, so a reader that gave
        // up after the damaged field would leave at least one of them wrong.
        EXPECT_EQ(GameManager::PlayRecord()->GetFame(), 12);
        EXPECT_EQ(GameManager::HeroRecord()->DeckRecord().SkillList.size(), 3u);
        EXPECT_EQ(GameManager::DungeonRecord()->RewardStatus->Money, 9);
        EXPECT_NE(All(warnings).find(c.named), std::string::npos) << All(warnings);
        EXPECT_EQ(manager->Save().LastLoadProblem(), SaveService::LoadProblem::Recovered);
        // One damaged field is counted as one problem, without extra counts for the objects around
        // it.
        EXPECT_EQ(manager->Save().LastProblemCount(), 1);
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey() + ".broken"), damaged)
            << "the save as it was is kept";
    }
    // The fixture has level 2 here, so reading 1 shows that the default took effect and neither
    // the old value nor a zero.
    Load(Edit(golden, "", R"("Level":2,"_power")", R"("Level":null,"_power")"));
    EXPECT_EQ(GameManager::HeroRecord()->DeckRecord().SkillList[0]->Level, 1) << "the default, not a guess";
    Load(Edit(golden, "", R"("Money":45)", R"("Money":"45")"));
    // The text "45" is not converted to the number 45; Money falls back to 0.
    EXPECT_EQ(GameManager::TeamRecord()->Money, 0);
}

// Two more unreadable saves are stored than there are places for copies. With five places that is
// seven saves, "{broken 0" to "{broken 6", so the first two must have dropped out at the end.
TEST_F(SaveRecoveryTest, EveryUnreadableCopyIsKeptNewestFirstAndOnlyTheOldestBeyondFiveIsDropped) {
    engine::Prefs::UseMemoryBackend();
    const std::string key = GameManager::SaveKey();
    const int copies = SaveService::KEPT_COPIES + 2;
    for (int i = 0; i < copies; ++i) {
        engine::Prefs::SetString(key, "{broken " + std::to_string(i));
        LoadStored();
        EXPECT_EQ(manager->Save().LastLoadProblem(), SaveService::LoadProblem::KeptAside);
        // Without this write the next load would find the same broken entry that was just kept, a
        // case the second half of the test covers separately.
        manager->SaveData();  // the new game is written, as its first autosave would
    }
    EXPECT_EQ(engine::Prefs::GetString(key + ".broken"), "{broken " + std::to_string(copies - 1));
    // With seven saves ".broken" holds number 6, ".broken.1" number 5, and so on down to
    // ".broken.4" with number 2. A smaller suffix means a newer copy.
    for (int n = 1; n < SaveService::KEPT_COPIES; ++n)
        EXPECT_EQ(engine::Prefs::GetString(key + ".broken." + std::to_string(n)),
                  "{broken " + std::to_string(copies - 1 - n))
            << n;
    EXPECT_FALSE(engine::Prefs::HasKey(key + ".broken." + std::to_string(SaveService::KEPT_COPIES)));
    // The names are spelled out by hand in this test; this ties them to the ones the service
    // itself hands out.
    EXPECT_EQ(manager->Save().AsideKey(2), key + ".broken.2");

    // The game closed before the new game was written: the same text read again is kept once, and the
    // older copies stay.
    const std::string oldest = engine::Prefs::GetString(key + ".broken.4");
    engine::Prefs::SetString(key, "{broken again");
    // No SaveData() runs between these loads, so the same text stays under the key. There is one
    // load more than there are places, so a copy per load would have pushed out all the older
    // ones.
    for (int restart = 0; restart < SaveService::KEPT_COPIES + 1; ++restart) LoadStored();
    EXPECT_EQ(engine::Prefs::GetString(key + ".broken"), "{broken again");
    EXPECT_EQ(engine::Prefs::GetString(key + ".broken.1"), "{broken " + std::to_string(copies - 1));
    // One new copy moves the others by one place: ".broken.4" held number 2 before and holds
    // number 3 now.
    EXPECT_EQ(engine::Prefs::GetString(key + ".broken.4"), "{broken " + std::to_string(copies - 4));
    EXPECT_NE(engine::Prefs::GetString(key + ".broken.4"), oldest) << "one step older, not five";
}

// The save key holds a number instead of text. It has to be moved aside as a number, since a
// conversion to text would lose what the entry was.
TEST_F(SaveRecoveryTest, AnEntryThatIsNotATextIsKeptAsideBeforeANewGameWritesOverIt) {
    engine::Prefs::UseMemoryBackend();
    const std::string key = GameManager::SaveKey();
    engine::Prefs::SetFloat(key, 7.5f);
    const auto warnings = LoadStored();
    EXPECT_EQ(manager->Save().LastLoadProblem(), SaveService::LoadProblem::KeptAside);
    EXPECT_EQ(engine::Prefs::GetFloat(key + ".broken"), 7.5f) << "kept with its kind";
    EXPECT_NE(All(warnings).find(key + ".broken"), std::string::npos) << All(warnings);
    // Writes the new game's text under the save key; the copy must be unaffected by it.
    manager->SaveData();
    EXPECT_FALSE(engine::Prefs::GetString(key).empty());
    EXPECT_EQ(engine::Prefs::GetFloat(key + ".broken"), 7.5f);
}

TEST_F(SaveRecoveryTest, ARowOfAForeignKindOnDiskIsKeptThroughANewGame) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    const std::string key = GameManager::SaveKey();
    {
        // Lets Prefs create the file and its table, then closes it before a separate connection
        // adds the foreign row.
        std::string error;
        ASSERT_TRUE(engine::Prefs::OpenSqlite(file, &error)) << error;
        engine::Prefs::SetString("other", "x");
        engine::Prefs::Close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The values go in by position, so this depends on the table having four columns in this
    // order: key, kind, text and one left NULL. The checks below read the 3 back as the kind.
    const std::string insert = "INSERT INTO prefs VALUES ('" + key + "', 3, '{\"old\":1}', NULL)";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(engine::Prefs::OpenForGame(file).result, engine::PrefsOpenReport::Result::Opened);
    LoadStored();
    EXPECT_EQ(manager->Save().LastLoadProblem(), SaveService::LoadProblem::KeptAside);
    manager->SaveData();
    // Closes and opens the file again so that the checks read what reached the disk.
    engine::Prefs::Close();

    ASSERT_EQ(engine::Prefs::OpenForGame(file).result, engine::PrefsOpenReport::Result::Opened);
    // Reads the stored entry itself, because its kind number has to be compared as well as its
    // text.
    auto kept = engine::Prefs::Store().Get(key + ".broken");
    ASSERT_TRUE(kept);
    EXPECT_EQ(static_cast<int>(kept->kind), 3);
    EXPECT_EQ(kept->text(), "{\"old\":1}");
    EXPECT_FALSE(engine::Prefs::GetString(key).empty()) << "the new game's save";
    engine::Prefs::UseMemoryBackend();
}

TEST_F(SaveRecoveryTest, ASaveThatCannotBeWrittenDuringPlayIsToldOnceUntilOneGoesThrough) {
    TempDir dir;
    // Atomic, so that the fault hook may read it on a different thread from the one that sets it
    // here.
    std::atomic<bool> full{false};
    engine::SqlitePrefsWriter::Options options;
    options.coalesceWindow = std::chrono::milliseconds(0);
    // Just the commit step fails, with the error SQLite gives for a full disk; the other steps
    // report success.
    options.fault = [&](const char* step) {
        return full && std::string(step) == "commit" ? SQLITE_FULL : SQLITE_OK;
    };
    ASSERT_EQ(engine::Prefs::OpenForGame(dir.File("prefs.db"), options).result,
              engine::PrefsOpenReport::Result::Opened);
    CallbackStage& stage = InstallCallbackStage(*manager);
    std::vector<std::string> notices;
    stage.OnNotice = [&](const std::string& id, const std::string&) { notices.push_back(id); };
    engine::Debug::SetConsoleEnabled(false);
    // Each frame asks for a save, runs the world, then flushes, so the result of one frame's write
    // is known when the next frame starts.
    auto playFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            manager->AutoSave();
            world->Frame(1.0 / 60);
            engine::Prefs::Store().Flush();  // the disk answers before the next frame looks
        }
    };
    playFrames(3);
    EXPECT_TRUE(notices.empty());
    full = true;
    playFrames(5);  // each frame's write is refused (and retried) before the next frame
    EXPECT_EQ(notices, std::vector<std::string>{"SaveNotWritten"}) << "once, not every frame";
    full = false;
    playFrames(3);
    full = true;
    // Two frames are needed: the first one's write is refused, and the second can notice it. The
    // three good frames before have reset the notice, so the total becomes 2.
    playFrames(2);
    EXPECT_EQ(notices.size(), 2u) << "a new failure after a save went through is told again";
    full = false;
    engine::Debug::SetConsoleEnabled(true);
    // The hook refers to the local `full`, so the store that uses it has to be replaced before
    // this function returns.
    engine::Prefs::UseMemoryBackend();
}

}  // namespace
}  // namespace game::testing
