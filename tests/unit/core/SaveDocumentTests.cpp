// The save document: byte-exact format of a small run, reading older documents and unreadable text.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ManagerFixture.h"
#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "game/core/SaveNumberGuard.h"

namespace game::testing {
namespace {

// Checks that a run survives the way from records to JSON text and back, and that damaged or
// extreme text still leaves a usable game. A typical test puts text in the in-memory store under
// SaveKey, calls LoadData, then inspects the records or turns them into text again. Loading ends
// in one of three ways: the text reads as it is, it reads with numbers brought into range and a
// warning, or it is copied to the key plus ".broken" and a new game starts. The golden file must
// match BuildSmallRun, and the damage and number tests derive their input from it.
const std::string GOLDEN = std::string(TEST_SOURCE_DIR) + "/fixtures/saves/small_run.json";

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot
    // be opened gives an empty string and no error, so the golden tests check the size before
    // using the text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveDocumentTest : public ManagerTest {
  protected:
    /// A fixed small run without random draws: a blacksmith in the plain with one goblin ahead.
    void BuildSmallRun() {
        GameRecord& record = *GameManager::GameRecord();
        record.IsLoaded = true;
        record.TutorialNo = 8;
        PlayRecord& play = record.GetPlayRecord();
        play.AddFame(12);
        play.AddGainFame(3);
        play.GetSpec(static_cast<int>(SpecCode::Vit)).AddSpec();
        play.SetClearLevel(DungeonCode::Plain, 2);
        TeamRecord& team = *play.TeamRecord;
        // Init starts the run and provides its hero, so it comes before the changes to team and
        // hero below.
        team.Init();
        team.TeamStatus = TeamStatusCode::Dungeon;
        team.Money = 45;
        UnitRecord& hero = *team.HeroRecord;
        hero.AddCondition("Camp", 2);
        hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Stone", 1));
        hero.DeckRecord().SkillList[0]->AddLevel(1);
        team.DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
        // Naming the group keeps the encounter free of random draws, without which the golden text
        // could not be reproduced.
        std::vector<std::string> goblin{"Goblin"};
        team.DungeonRecord->SetNormalBattle(&goblin);
        team.DungeonRecord->RewardStatus->Money = 9;
    }
};

TEST_F(SaveDocumentTest, SmallRunMatchesTheCheckedInDocument) {
    BuildSmallRun();
    manager->SaveData();
    const std::string written = engine::Prefs::GetString(GameManager::SaveKey());
    // Setting this variable, to any value, rewrites the golden file with the current text, and the
    // comparison below then checks that text against itself. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before the file is read back.
    if (std::getenv("GAME_WRITE_GOLDEN")) std::ofstream(GOLDEN, std::ios::binary) << written;
    const std::string golden = ReadFile(GOLDEN);
    ASSERT_FALSE(golden.empty()) << GOLDEN;
    EXPECT_EQ(written, golden);
    EXPECT_EQ(written.find('\n'), std::string::npos) << "compact";
    // rfind from position 0 can match only at the start, so this is a prefix test that also fixes
    // the order of the first members.
    EXPECT_EQ(written.rfind("{\"IsLoaded\":true,\"LocalizeNo\":0,\"_playRecords\":[", 0), 0u);
}

TEST_F(SaveDocumentTest, EveryExampleSaveLoadsAndWritesBackByteForByte) {
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TEST_SOURCE_DIR) + "/fixtures/saves")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++seen;
        // A fixture may end in a line break that the compact save text never has, so trailing
        // breaks are dropped before comparing.
        std::string text = ReadFile(entry.path().string());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        engine::Prefs::SetString(GameManager::SaveKey(), text);
        manager->LoadData();
        EXPECT_EQ(manager->SaveText(), text);
    }
    // Keeps the test from passing on an empty or thinned-out folder.
    EXPECT_GE(seen, 4);
}

TEST_F(SaveDocumentTest, ReadingBackGivesTheSameDocumentAndIndependentCopies) {
    BuildSmallRun();
    auto& deck = GameManager::HeroRecord()->DeckRecord();
    deck.InitBattle();  // every owned card is now also in the draw pile
    manager->SaveData();
    const std::string first = engine::Prefs::GetString(GameManager::SaveKey());
    manager->LoadData();
    EXPECT_EQ(manager->SaveText(), first);
    // LoadData replaces the records, so the deck has to be fetched again; the reference taken
    // above belongs to the old hero.
    auto& loaded = GameManager::HeroRecord()->DeckRecord();
    ASSERT_EQ(loaded.SkillList.size(), 3u);
    EXPECT_NE(loaded.SkillList[0], loaded.DeckCards[0]) << "shared cards come back as separate records";
    EXPECT_EQ(loaded.SkillList[0]->Level, 2);
    EXPECT_EQ(GameManager::HeroRecord()->ConditionRecord().ConditionStatuses[0]->ID, "Camp");
    EXPECT_EQ(GameManager::DungeonRecord()->Monsters[0]->GetMaxLP(), 24) << "rows resolve after loading";
}

TEST_F(SaveDocumentTest, MissingMembersKeepTheirInitialValues) {
    engine::Prefs::SetString(
        GameManager::SaveKey(),
        R"({"SelectDifficulty":1,"_playRecords":[{"Difficulty":1,"PlayRecord":{"_fame":12,)"
        R"("TeamRecord":{"Money":7,"HeroRecord":{"_unitCode":"Hero","_lp":30}}}}]})");
    manager->LoadData();
    GameRecord& record = *GameManager::GameRecord();
    // The text has no IsLoaded, so the loader itself must set it.
    EXPECT_TRUE(record.IsLoaded);
    EXPECT_EQ(record.TutorialNo, 0);
    EXPECT_EQ(record.Sort(), Sort::OrderAcquisition);
    ASSERT_EQ(record.GetPlayRecordCount(), 1);
    PlayRecord& play = *GameManager::PlayRecord();
    EXPECT_EQ(play.GetFame(), 12);
    EXPECT_EQ(play.BaseFood, 100);
    EXPECT_EQ(play.ReleaseJobList, std::vector<JobCode>{JobCode::Blacksmith});
    EXPECT_EQ(play.DiscoverDungeons, std::vector<DungeonCode>{DungeonCode::Plain});
    EXPECT_EQ(play.NewJob, JobCode::None);
    EXPECT_EQ(play.GetSpec(9).Spec, 1);
    TeamRecord& team = *GameManager::TeamRecord();
    EXPECT_EQ(team.Money, 7);
    EXPECT_EQ(team.MaxRewardLevel, 1);
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{-1, -1}));
    // An object missing from the text must still exist with its defaults, not come back as null.
    ASSERT_NE(team.RewardStatus, nullptr);
    EXPECT_TRUE(team.RewardStatus->IsSkillResetable);
    UnitRecord& hero = *GameManager::HeroRecord();
    EXPECT_EQ(hero.GetLP(), 30);
    EXPECT_EQ(hero.EquipmentRecord().MaxEquipmentNum, 3);
    EXPECT_EQ(hero.DeckRecord().GetOrderSkill(), 1);
}

TEST_F(SaveDocumentTest, UnreadableTextIsKeptAsideAndANewGameStarts) {
    // One text that is no JSON, then three that parse but have the wrong shape: a number for a
    // list, a string for a flag, and a list at the root where an object belongs.
    const std::string cases[] = {"{not a document", R"({"_playRecords":5})", R"({"IsLoaded":"yes"})",
                                 "[1,2]"};
    for (const auto& text : cases) {
        // A fresh store for each text, or the ".broken" copy of the case before could hide a
        // missing one.
        engine::Prefs::UseMemoryBackend();
        engine::Prefs::SetString(GameManager::SaveKey(), text);
        std::vector<std::string> warnings;
        // The listener captures warnings by reference, so it is removed right after the load,
        // before the vector goes out of scope.
        int token =
            engine::Debug::AddListener([&](const std::string& m, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(m);
            });
        manager->LoadData();
        engine::Debug::RemoveListener(token);
        SCOPED_TRACE(text);
        ASSERT_NE(GameManager::GameRecord(), nullptr);
        EXPECT_TRUE(GameManager::GameRecord()->IsLoaded);
        EXPECT_EQ(GameManager::GameRecord()->GetPlayRecordCount(), 0);
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey() + ".broken"), text);
        EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), text)
            << "nothing is overwritten by reading";
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(".broken"), std::string::npos);
    }
}

TEST_F(SaveDocumentTest, DamagedCopiesOfARealSaveNeverCrashTheLoader) {
    const std::string golden = ReadFile(GOLDEN);
    ASSERT_GT(golden.size(), 1000u);
    int loaded = 0, keptAside = 0;
    for (size_t cut = 0; cut < golden.size(); cut += 37) {
        for (int damage = 0; damage < 2; ++damage) {
            std::string text = golden.substr(0, cut + 1);
            // Round 0 cuts the text off after this position; round 1 keeps its full length and
            // changes one character. A '1' becomes a quote and anything else becomes '1', so the
            // character always differs: 45 hit on its 4 turns into 15 and still reads, while a
            // bracket hit this way breaks the structure. The comma puts both assignments under the
            // if.
            if (damage == 1) text = golden, text[cut] = text[cut] == '1' ? '"' : '1';
            engine::Prefs::UseMemoryBackend();
            engine::Prefs::SetString(GameManager::SaveKey(), text);
            manager->LoadData();
            ASSERT_NE(GameManager::GameRecord(), nullptr) << cut;
            EXPECT_TRUE(GameManager::GameRecord()->IsLoaded);
            if (engine::Prefs::HasKey(GameManager::SaveKey() + ".broken")) {
                ++keptAside;
                EXPECT_EQ(GameManager::GameRecord()->GetPlayRecordCount(), 0);
            } else {
                ++loaded;
            }
            manager->SaveData();  // whatever was read can be written again
        }
    }
    // Both counts must be above zero, or the samples would have tried only one of the loader's two
    // paths.
    EXPECT_GT(keptAside, 0);
    EXPECT_GT(loaded, 0) << "a changed digit inside a number still reads";
}

/// The golden document with every integer value replaced by `value`.
std::string WithEveryNumber(const std::string& text, const std::string& value) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A number starts only right after ':', '[' or ',', so digits within names stay: with -1,
        // "_lp":30,"ID":"Hero0" becomes "_lp":-1,"ID":"Hero0". The test for i > 0 guards the look
        // at text[i - 1], and the cast is needed because isdigit is undefined for negative char
        // values.
        const bool startsNumber = (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') &&
                                  i > 0 && (text[i - 1] == ':' || text[i - 1] == '[' || text[i - 1] == ',');
        if (!startsNumber) {
            out += text[i++];
            continue;
        }
        // Starts one past i so that a leading minus is consumed along with its digits.
        size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        out += value;
        i = end;
    }
    return out;
}

TEST_F(SaveDocumentTest, ExtremeNumbersInAReadableSaveNeverBreakTheRules) {
    const std::string golden = ReadFile(GOLDEN);
    for (const char* value : {"2147483647", "-2147483648", "-1", "0"}) {
        SCOPED_TRACE(value);
        engine::Prefs::UseMemoryBackend();
        engine::Prefs::SetString(GameManager::SaveKey(), WithEveryNumber(golden, value));
        std::vector<std::string> warnings;
        int token =
            engine::Debug::AddListener([&](const std::string& m, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(m);
            });
        manager->LoadData();
        engine::Debug::RemoveListener(token);
        ASSERT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey() + ".broken")) << "the document reads";
        // Each of these values breaks some limit of the game somewhere (a take-out count, a spec of 0,
        // money below 0), and the warning names the fields it changed.
        ASSERT_FALSE(warnings.empty());
        EXPECT_NE(warnings[0].find("_playRecords[0].PlayRecord."), std::string::npos) << warnings[0];
        PlayRecord& play = *GameManager::PlayRecord();
        const bool large = std::string(value) == "2147483647";
        // Each field has its own lower end: -1, 0 and the smallest int all bring BaseFood up to
        // START_FOOD but BaseTakeOut to 0.
        EXPECT_EQ(play.BaseFood, large ? SaveNumberGuard::LIMIT : GameRules::START_FOOD)
            << "brought back to the nearest value the game allows, not dropped";
        EXPECT_EQ(play.BaseTakeOut, large ? GameRules::MAX_TAKEOUT : 0);
        EXPECT_GE(play.GetSpec(0).Spec, 1);
        // From here on many results are ignored on purpose. The calls push the corrected numbers
        // through prices, upgrades, a hero's turn, monster turns and dungeon progress, where a
        // value left out of range could overflow or index past a list.
        play.GetFoodUpCost();
        play.SetFoodUp();
        for (int spec = 0; spec < 10; ++spec) play.SetSpecUp(spec);
        play.GetTakeoutCost();
        play.SetTakeoutUp();
        play.GetTakeoutMax();
        play.SetClearLevel(DungeonCode::Plain, 3);
        play.AddGainFame(5);
        play.AddFame(play.GetGainFame());
        TeamRecord& team = *GameManager::TeamRecord();
        for (int code = 0; code < 6; ++code) {
            team.GetCost(static_cast<NpcCode>(code));
            team.UseNpc(static_cast<NpcCode>(code));
        }
        team.AddMoney(10);
        EXPECT_GE(team.GetMoney(), 0);
        EXPECT_GE(team.GetFood(), 0);
        team.GetProgressDisplay(30);
        UnitRecord& hero = *GameManager::HeroRecord();
        hero.GetLevelStatus();
        hero.CheckLevelup();
        for (int code = static_cast<int>(PowerCode::None); code <= static_cast<int>(PowerCode::SKillPower);
             ++code)
            hero.GetPower(static_cast<PowerCode>(code), false);
        hero.SetCommand(UnitRecord::CommandMode::Before);
        hero.AddPoint(PointCode::SkillPoint, 3);
        hero.RecoveryHP(4);
        hero.SetDamage(6, false);
        hero.DeckRecord().InitBattle();
        hero.DeckRecord().DrawCard("");
        hero.SetCommand(UnitRecord::CommandMode::After);
        for (auto& monster : GameManager::DungeonRecord()->Monsters) {
            monster->GetNextSkill(false);
            monster->SetNextSkill();
            monster->GetMaxLP();
            monster->SetDamage(3, false);
        }
        team.AddProgress();
        team.ChangeDungeonToNextDungeon(0);
        // The state after all those calls must still be writable, not just the state as loaded.
        manager->SaveData();
        EXPECT_FALSE(manager->SaveText().empty());
    }
}

TEST_F(SaveDocumentTest, ARecordHandedInIsHeldToTheSameRange) {
    // A cloud download hands over a record read elsewhere; it gets the same treatment as a load.
    auto downloaded = std::make_shared<GameRecord>();
    downloaded->GetPlayRecord().TeamRecord->Money = 2147483647;
    downloaded->GetPlayRecord().AddFame(-2147483647);
    GameManager::SetGameRecord(downloaded);
    // The numbers are corrected in the object handed in, not in a copy, so the caller's pointer
    // and the live record stay the same.
    ASSERT_EQ(GameManager::GameRecord(), downloaded.get());
    EXPECT_EQ(GameManager::TeamRecord()->Money, SaveNumberGuard::LIMIT);
    EXPECT_EQ(GameManager::PlayRecord()->GetFame(), 0) << "fame is never below nothing";
}

}  // namespace
}  // namespace game::testing
