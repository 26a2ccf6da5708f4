/*
 * Exercises the run simulator at three levels: whole seeded runs on the shipped tables, single
 * battles on a small hand-built database, and the option, seed and report code around them. Whole
 * runs go from a setup through the simulator into a log, which is compared, checked or summed in a
 * report. The battle tests share a fixture that installs its own database and run behind the
 * static RunContext; a test then adds deck and monsters, and only after that plays a battle or
 * asks the bot for a single card. Random state and record hooks are global, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/battle/SkillDirector.h"
#include "game/data/ContentLoader.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "tools/simulate/BattleSim.h"
#include "tools/simulate/RunSimulator.h"
#include "tools/simulate/SimBot.h"
#include "tools/simulate/SimOptions.h"
#include "tools/simulate/SimReport.h"

namespace {

using namespace game;
using namespace sim;

// The shipped tables, read once for the whole binary.
std::shared_ptr<DatabaseOperator> Shipped() {
    // The lambda runs on the first call only, so a loading problem is charged to whichever test
    // asks first. Later callers get the same pointer, and each checks it for null before use.
    static std::shared_ptr<DatabaseOperator> tables = [] {
        engine::Debug::SetConsoleEnabled(false);
        std::vector<std::string> problems;
        std::shared_ptr<DatabaseOperator> db = ContentLoader::Load(ASSETS_DIR, problems);
        for (const auto& p : problems) ADD_FAILURE() << p;
        return db;
    }();
    return tables;
}

// Only these three fields are set; the rest of the setup keeps its defaults.
RunSetup MakeSetup(JobCode job, int difficulty, uint64_t seed) {
    RunSetup setup;
    setup.Job = job;
    setup.Difficulty = difficulty;
    setup.Seed = seed;
    return setup;
}

// Everything a run reports, flattened so two runs compare in one expectation.
std::string Trace(const RunLog& run) {
    // A battle with end code 1, two turns and two strikes adds " 1:2:Strike,Strike,". A new field
    // of the log takes part in the replay check only once it is appended here.
    std::string out = run.DeathCause + "@" + std::to_string(run.DeathFloor) + " fame " + std::to_string(run.Fame) +
                      " turns " + std::to_string(run.Turns) + " |";
    for (const auto& b : run.Battles) {
        out += " " + std::to_string(static_cast<int>(b.End)) + ":" + std::to_string(b.Turns) + ":";
        for (const auto& id : b.Played) out += id + ",";
    }
    for (const auto& d : run.Dungeons) out += " food " + std::to_string(d.FoodAtEnd);
    return out;
}

TEST(Simulator, SameSeedReplaysTheSameRun) {
    ASSERT_TRUE(Shipped());
    // One simulator serves all the runs of this test, so state it kept between runs would show up
    // as a difference in the replay.
    RunSimulator simulator(Shipped(), RunSimulator::ReadFoodGains(ASSETS_DIR));
    for (uint64_t seed : {3u, 17u}) {
        const RunLog first = simulator.PlayRun(MakeSetup(JobCode::Blacksmith, 0, seed));
        // Another run in between must not leak into the replay.
        simulator.PlayRun(MakeSetup(JobCode::Blacksmith, 2, seed + 100));
        const RunLog again = simulator.PlayRun(MakeSetup(JobCode::Blacksmith, 0, seed));
        // Without this, two runs that never fought would compare equal and say little about the
        // battles.
        EXPECT_FALSE(first.Battles.empty()) << "seed " << seed;
        EXPECT_EQ(Trace(first), Trace(again)) << "seed " << seed;
    }
}

TEST(Simulator, RunsPlayTheWholeDungeonWalk) {
    ASSERT_TRUE(Shipped());
    RunSimulator simulator(Shipped(), RunSimulator::ReadFoodGains(ASSETS_DIR));
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const RunLog run = simulator.PlayRun(MakeSetup(JobCode::Blacksmith, 0, seed));
        // Has to be fatal: front() and back() below are undefined on an empty list.
        ASSERT_FALSE(run.Dungeons.empty());
        // A run either fell somewhere, with a cause, or cleared every dungeon it entered.
        if (run.DeathCause.empty()) {
            EXPECT_TRUE(run.Completed);
            EXPECT_EQ(run.ClearedCount(), static_cast<int>(run.Dungeons.size()));
        } else {
            EXPECT_FALSE(run.Completed);
            // The walk stops where the hero falls, so the uncleared dungeon is the last one
            // entered.
            EXPECT_FALSE(run.Dungeons.back().Cleared);
        }
        for (const auto& b : run.Battles) {
            EXPECT_GE(b.Turns, 1);
            // The bot pays for every card it plays: the engine never refused one for its points.
            EXPECT_EQ(b.ShortPoints, 0) << "seed " << seed;
        }
        // Fame is earned on every step of the walk, so a run that took a step has some.
        if (run.Dungeons.front().Floors > 0) {
            EXPECT_GT(run.Fame, 0);
        }
    }
}

// A small world of our own: one hero with a deck of known cards against known monsters.
class KnownBattle : public ::testing::Test {
  protected:
    // The order matters: the tables are filled before the run receives them, and RunContext is
    // read only once the run has its record and database. The hero and dungeon come last, because
    // the helpers below dereference both.
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // A fixed seed starts each test on the same random stream, whatever ran before it.
        engine::Random::InitState(5);
        RecordHooks::Reset();
        auto db = std::make_shared<DatabaseOperator>();
        // With five points a turn, a hero can pay for five cards of cost 1, but never for Heavy at
        // 9. Tests use Heavy as a card that sits in the hand and cannot be played.
        db->SkillData.OtherSkillList.push_back(Skill("Strike", 1, {Damage(4)}));
        db->SkillData.OtherSkillList.push_back(Skill("Heavy", 9, {Damage(40)}));
        db->SkillData.OtherSkillList.push_back(Skill("Brace", 1, {Guard(12)}));
        // Strikes hard, at a price in the striker's own life.
        db->SkillData.OtherSkillList.push_back(Skill("Reckless", 1, {Damage(12), Damage(6, TargetCode::Self)}));
        // Enemy is seen from the one who acts, so a monster's Poke takes its 3 life from the hero.
        db->SkillData.MonsterSkillList.push_back(Skill("Poke", 0, {Damage(3, TargetCode::Enemy)}));
        db->SkillData.MonsterSkillList.push_back(Skill("Crush", 0, {Damage(30, TargetCode::Enemy)}));
        MonsterParams dummy;
        dummy.UnitCode = "Dummy";
        dummy.MonsterNames = {"Dummy", "Dummy"};
        // At this rate life is level * 2 + 10: the default level 5 of Monsters() gives 20, level
        // 10 gives 30.
        dummy.VitalRate = 100;
        dummy.Skills = {"Poke"};
        // One skill in a fixed order means the same blow every turn, which lets the tests count
        // the hero's losses exactly.
        dummy.IsRandomSkillOrder = false;
        db->MonsterData.MonsterList.push_back(dummy);
        // push_back stores a copy, so the same row is changed and added again. The boss test
        // expects this code for the second form.
        dummy.UnitCode = "TamagoDragon1";
        db->MonsterData.MonsterList.push_back(dummy);
        dummy.UnitCode = "Brute";
        // Brute differs from Dummy in its code and its blow of 30 only; its names and life are the
        // same.
        dummy.Skills = {"Crush"};
        db->MonsterData.MonsterList.push_back(dummy);
        run = std::make_unique<LocalRun>();
        run->Record = std::make_shared<GameRecord>();
        run->SetDatabase(db);
        engineObject = engine::GameObject::Create("SkillDirector")->AddComponent<SkillDirector>();
        TeamRecord* team = RunContext::TeamRecord();
        // At one food a turn this lasts a hundred turns, so life decides the battles unless a test
        // lowers it.
        team->Food = 100;
        team->HeroRecord = std::make_shared<UnitRecord>(JobCode::Blacksmith, 0);
        team->DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    }
    // The world is emptied while the run still stands, then the run goes, and the hooks are reset
    // last so nothing carries over to the next test.
    void TearDown() override {
        world.Clear();
        run.reset();
        RecordHooks::Reset();
    }

    static SkillElement Damage(int base, TargetCode target = TargetCode::Enemy) {
        SkillElement e;
        e.SkillCode = SkillCode::Damage;
        e.Target = target;
        e.BaseValue = base;
        return e;
    }
    static SkillElement Guard(int base) {
        SkillElement e;
        e.SkillCode = SkillCode::Guard;
        e.Target = TargetCode::Self;
        e.BaseValue = base;
        return e;
    }
    // Every row gets the same category, Brace included, so only the elements tell a guard from a
    // blow.
    static SkillParams Skill(const std::string& id, int sp, std::vector<SkillElement> elements) {
        SkillParams row;
        row.ID = id;
        row.Names = {id, id};
        row.CategoryCode = CategoryCode::AttackPhysical;
        row.SkillPoint = sp;
        row.UseElement = std::move(elements);
        return row;
    }
    // Calls add up: three Heavy and then two Strike make a deck of five. The hero must already
    // exist.
    void Deck(const std::string& id, int copies) {
        RunContext::HeroRecord()->DeckRecord().AddSkillList(DeckRecord::DeckType::Normal,
                                                            std::make_shared<SkillRecord>(id, 1, 0, 0), copies, false);
    }
    // Appends to the field, so a test that sets up several cases must clear the list first. A lone
    // monster gets 1 as its last argument, while three get 0, 1 and 2.
    void Monsters(int count, int level = 5, const std::string& code = "Dummy") {
        auto& field = *RunContext::DungeonRecord();
        for (int i = 0; i < count; ++i)
            field.Monsters.push_back(std::make_shared<UnitRecord>(code, i, level, count == 1 ? 1 : i));
    }
    // The hand as the deal leaves it: these cards, points refilled.
    void Hand(const std::vector<std::string>& ids) {
        UnitRecord& hero = *RunContext::HeroRecord();
        // InitBattle takes the monster count, so Monsters() has to be called before Hand().
        hero.InitBattle(RunContext::DungeonRecord()->GetMosnterCount());
        for (const auto& id : ids) hero.DeckRecord().DealCards.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
    }

    // Being a member, the world exists before SetUp creates the director's game object.
    engine::World world;
    std::unique_ptr<LocalRun> run;
    // A bare pointer that the fixture never deletes; it is not to be used once TearDown has begun.
    SkillDirector* engineObject = nullptr;
    SimBot bot;
};

TEST_F(KnownBattle, FiveStrikesATurnFellAThirtyLifeMonsterOnTheSecondTurn) {
    Deck("Strike", 5);
    Monsters(1, 10);
    UnitRecord& hero = *RunContext::HeroRecord();
    UnitRecord& dummy = *RunContext::DungeonRecord()->Monsters[0];
    ASSERT_EQ(dummy.GetMaxLP(), 30);  // level 10 at rate 100: 10 * 2 + 10
    const int life = hero.GetLP();
    BattleSim battle(world, *engineObject, bot);
    const BattleLog log = battle.Play();
    EXPECT_EQ(log.End, BattleEnd::Won);
    // Five points a turn pay five strikes of 4: 20 on turn one, then the third strike of turn two
    // fells it, after the monster's one poke of turn one.
    EXPECT_EQ(log.Turns, 2);
    EXPECT_EQ(log.Played, std::vector<std::string>(8, "Strike"));
    // Eight strikes deal 32 against 30 life, so this also checks that life stops at 0 instead of
    // going to -2.
    EXPECT_EQ(dummy.GetLP(), 0);
    EXPECT_EQ(hero.GetLP(), life - 3);
    EXPECT_EQ(log.ShortPoints, 0);
}

TEST_F(KnownBattle, TheBotNeverPlaysACardItCannotPay) {
    // Heavy would fell everything at once but costs nine points of five.
    Deck("Heavy", 3);
    Deck("Strike", 2);
    Monsters(2);
    BattleSim battle(world, *engineObject, bot);
    const BattleLog log = battle.Play();
    EXPECT_EQ(log.End, BattleEnd::Won);
    // Heavy could also be absent because the engine refused it; the zero ShortPoints below rules
    // that out and leaves the bot's own choice.
    EXPECT_TRUE(std::find(log.Played.begin(), log.Played.end(), "Heavy") == log.Played.end());
    EXPECT_EQ(log.ShortPoints, 0);
    // Two monsters of 20 life at two strikes of 4 a turn (when both are dealt): at least five turns.
    EXPECT_GE(log.Turns, 5);
}

TEST_F(KnownBattle, AHeroWithoutCardsFallsToThePokesAndNamesItsKiller) {
    // The hand is not empty, but no card in it can be paid, so the bot ends each turn without a
    // play.
    Deck("Heavy", 5);
    Monsters(1);
    UnitRecord& hero = *RunContext::HeroRecord();
    const int life = hero.GetLP();
    BattleSim battle(world, *engineObject, bot);
    const BattleLog log = battle.Play();
    EXPECT_EQ(log.End, BattleEnd::Lost);
    EXPECT_EQ(log.FelledBy, "Dummy");
    EXPECT_TRUE(log.Played.empty());
    // One poke of 3 a turn: the hero lasts ceil(life / 3) turns.
    EXPECT_EQ(log.Turns, (life + 2) / 3);
}

TEST_F(KnownBattle, EveryTurnEatsOneFoodAndAnEmptyBagEndsTheBattle) {
    Deck("Heavy", 5);
    Monsters(1);
    // Three pokes cost the hero only 9 life and Heavy cannot be paid, so hunger is what ends this
    // battle.
    RunContext::TeamRecord()->Food = 3;
    BattleSim battle(world, *engineObject, bot);
    const BattleLog log = battle.Play();
    EXPECT_EQ(log.End, BattleEnd::Starved);
    EXPECT_EQ(log.Turns, 3);
    EXPECT_EQ(RunContext::TeamRecord()->GetFood(), 0);
}

TEST_F(KnownBattle, TheLastBossRisesAgainAndTheBattleGoesOnUntilItsSecondFormFalls) {
    Deck("Strike", 5);
    Monsters(1);
    DungeonRecord& field = *RunContext::DungeonRecord();
    // This category is what makes the fall of the first form start a second one. The new monster
    // is appended and the fallen one stays at index 0, hence the size of 2 below.
    field.BattleCategory = BattleCategory::LastBoss1;
    BattleSim battle(world, *engineObject, bot);
    const BattleLog log = battle.Play();
    EXPECT_EQ(log.End, BattleEnd::Won);
    EXPECT_EQ(field.BattleCategory, BattleCategory::LastBoss2);
    ASSERT_EQ(field.Monsters.size(), 2u);
    EXPECT_EQ(field.Monsters[1]->UnitCode(), "TamagoDragon1");
    EXPECT_EQ(field.Monsters[1]->GetLP(), 0);
    // The first form's 20 life fall to turn one's five strikes; the second form needs more turns.
    EXPECT_GT(log.Played.size(), 5u);
    EXPECT_GE(log.Turns, 2);
}

// Asks the bot for one card directly; no battle is played.
TEST_F(KnownBattle, TheBotGuardsWhenTheNextBlowHurtsAndStrikesWhenItDoesNot) {
    struct Case {
        const char* monster;
        const char* expected;
    };
    // A crush of 30 is more than a quarter of the hero's life; a poke of 3 is not.
    for (const Case c : {Case{"Brute", "Brace"}, Case{"Dummy", "Strike"}}) {
        RunContext::DungeonRecord()->Monsters.clear();
        Monsters(1, 10, c.monster);
        // Strike lies first in both cases, so choosing Brace cannot come from the order of the
        // hand.
        Hand({"Strike", "Brace"});
        SkillRecordPtr card = bot.ChooseCard(*RunContext::HeroRecord(), RunContext::DungeonRecord()->Monsters, {});
        ASSERT_TRUE(card) << c.monster;
        EXPECT_EQ(card->GetID(), c.expected) << c.monster;
    }
}

TEST_F(KnownBattle, TheBotFellsWhatItCanAndAimsAtIt) {
    Monsters(3);
    auto& field = RunContext::DungeonRecord()->Monsters;
    field[0]->SetLP(15);
    field[1]->SetLP(4);  // one strike of 4 fells this one
    field[2]->SetLP(12);
    Hand({"Strike", "Heavy"});
    UnitRecord& hero = *RunContext::HeroRecord();
    // The aim starts away from the weak monster. ChooseCard returns the card and writes its aim
    // into TargetNo, and both are checked.
    hero.TargetNo = 0;
    SkillRecordPtr card = bot.ChooseCard(hero, field, {});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetID(), "Strike");
    EXPECT_EQ(hero.TargetNo, field[1]->PositionNo);
    // A card the engine turned down is not tried again; nothing else is payable, so the turn ends.
    EXPECT_FALSE(bot.ChooseCard(hero, field, {card}));
}

TEST_F(KnownBattle, TheBotNeverPaysALifeTollItCannotSurvive) {
    // The edge lies between 7 and 6: the toll leaves 7 - 6 = 1 life, but 6 - 6 = 0 would kill the
    // hero. While it is affordable, the blow of 12 beats the strike of 4.
    struct Case {
        int life;
        const char* expected;
    };
    // The reckless blow costs 6 life: with 6 or less left the plain strike is the only sane play.
    for (const Case c : {Case{30, "Reckless"}, Case{7, "Reckless"}, Case{6, "Strike"}, Case{2, "Strike"}}) {
        RunContext::DungeonRecord()->Monsters.clear();
        Monsters(1, 10);
        Hand({"Strike", "Reckless"});
        UnitRecord& hero = *RunContext::HeroRecord();
        // Set after Hand(), so nothing InitBattle does to the hero's life can override the case.
        hero.SetLP(c.life);
        SkillRecordPtr card = bot.ChooseCard(hero, RunContext::DungeonRecord()->Monsters, {});
        ASSERT_TRUE(card) << c.life;
        EXPECT_EQ(card->GetID(), c.expected) << "life " << c.life;
    }
}

TEST(SimReport, SumsAddUp) {
    ASSERT_TRUE(Shipped());
    RunSimulator simulator(Shipped(), RunSimulator::ReadFoodGains(ASSETS_DIR));
    SimReport report;
    std::vector<RunLog> runs;
    for (int difficulty : {0, 3})
        for (int i = 0; i < 4; ++i) {
            // The seed depends on the run number and not on the difficulty, so both groups play
            // the same four seeds.
            runs.push_back(simulator.PlayRun(MakeSetup(JobCode::Blacksmith, difficulty, RunSeed(9, JobCode::Blacksmith, DungeonCode::Plain, i))));
            report.Add(runs.back());
        }
    // Fatal, because both groups are indexed further down.
    ASSERT_EQ(report.Groups().size(), 2u);
    int runsSeen = 0, battles = 0;
    for (const auto& g : report.Groups()) {
        runsSeen += g.Runs;
        EXPECT_EQ(g.Runs, 4);
        // The map counts runs by how many dungeons they cleared, so one run with 0 and three with
        // 2 sum to 4.
        int byCleared = 0;
        for (const auto& [n, count] : g.ClearedDungeons) byCleared += count;
        EXPECT_EQ(byCleared, g.Runs);
        int causes = 0;
        for (const auto& [cause, count] : g.DeathCauses) causes += count;
        EXPECT_EQ(causes, g.Deaths());
        // Every run either fell or cleared all it entered.
        EXPECT_EQ(g.Deaths() + g.Completed, g.Runs);
        EXPECT_LE(g.Completed, g.StartCleared);
        EXPECT_LE(g.StartCleared, g.Runs);
        // A card counts once per battle however often it is played; counting plays would break the
        // second bound.
        for (const auto& [id, card] : g.Cards) {
            EXPECT_LE(card.Won, card.Battles) << id;
            EXPECT_LE(card.Battles, g.Battles) << id;
        }
        int dungeons = 0;
        // The second half of the pair is a number of dungeons. Each run enters at least one, so
        // the sum cannot be below the runs.
        for (const auto& [code, food] : g.FoodAtEnd) dungeons += food.second;
        EXPECT_GE(dungeons, g.Runs);
        battles += g.Battles;
    }
    EXPECT_EQ(runsSeen, static_cast<int>(runs.size()));
    // The totals are added up again from the raw logs, independently of the report's own sums.
    int logged = 0, deaths = 0;
    long fame = 0;
    for (const auto& r : runs) {
        logged += static_cast<int>(r.Battles.size());
        deaths += r.DeathCause.empty() ? 0 : 1;
        fame += r.Fame;
    }
    EXPECT_EQ(battles, logged);
    EXPECT_EQ(report.Groups()[0].Deaths() + report.Groups()[1].Deaths(), deaths);
    EXPECT_EQ(report.Groups()[0].Fame + report.Groups()[1].Fame, fame);
    // One CSV line per group below the header; the JSON names every group.
    const std::string csv = report.Csv();
    // A header and two groups make three line ends, so the last line must end with one too.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    const std::string json = report.Json();
    // The text has no blank after the colon, so the match depends on compact JSON.
    EXPECT_NE(json.find("\"difficulty\":3"), std::string::npos);
}

TEST(SimOptions, ParsesListsAndRefusesNonsense) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // No arguments at all is valid and leaves the defaults. The refused cases are an unknown job,
    // a difficulty past the range, zero runs, a word for a number, a flag without its value and an
    // unknown flag.
    const Case cases[] = {
        {{}, true},
        {{"--jobs", "Blacksmith,Hunter", "--dungeons", "Plain", "--difficulties", "0,2", "--runs", "5"}, true},
        {{"--jobs", "all", "--seed", "42", "--fame", "300", "--no-ads"}, true},
        {{"--jobs", "Baker"}, false},
        {{"--difficulties", "4"}, false},
        {{"--runs", "0"}, false},
        {{"--runs", "ten"}, false},
        {{"--seed"}, false},
        {{"--fast"}, false},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so values parsed earlier cannot help or spoil the next.
        SimOptions options;
        std::string error;
        EXPECT_EQ(options.Parse(c.args, error), c.ok) << (c.args.empty() ? "" : c.args[0]) << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    // The table above checks only acceptance; this part checks that the values reach their fields,
    // with lists in the order given.
    SimOptions options;
    std::string error;
    ASSERT_TRUE(options.Parse({"--jobs", "Blacksmith,Hunter", "--difficulties", "0,2", "--fame", "300", "--no-ads"}, error));
    EXPECT_EQ(options.Jobs, (std::vector<JobCode>{JobCode::Blacksmith, JobCode::Hunter}));
    EXPECT_EQ(options.Difficulties, (std::vector<int>{0, 2}));
    EXPECT_EQ(options.Fame, 300);
    EXPECT_FALSE(options.WatchAds);
}

// Difficulty is not a parameter of RunSeed, so runs with the same number share a seed across
// difficulties and can be compared pair by pair.
TEST(SimOptions, RunSeedsDifferByRunAndJobButNotByDifficulty) {
    EXPECT_NE(RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 0), RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 1));
    EXPECT_NE(RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 0), RunSeed(1, JobCode::Hunter, DungeonCode::Plain, 0));
    EXPECT_NE(RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 0), RunSeed(2, JobCode::Blacksmith, DungeonCode::Plain, 0));
    // Equal arguments must give an equal seed, so no clock or counter may enter into it.
    EXPECT_EQ(RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 3), RunSeed(1, JobCode::Blacksmith, DungeonCode::Plain, 3));
}

}  // namespace
