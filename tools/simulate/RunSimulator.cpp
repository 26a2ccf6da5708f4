/*
 * Plays a whole run on the game's own records and tables, from the first town to a cleared last
 * dungeon or the hero's fall, with a bot making the choices. PlayRun builds a Run, whose Play
 * alternates between Town and Walk; Walk goes floor by floor and has Events hand quests, battles,
 * rewards and NPCs to their own methods. They share the team's records and the one BattleSim,
 * whose Settle resolves skills outside battles too. An end travels upwards as false, with its
 * cause noted by Fall where it happened. The order of Run's members matters, as they are built on
 * one another.
 */
#include "tools/simulate/RunSimulator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/JsonDocument.h"
#include "game/battle/SkillDirector.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/QuestParams.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/GameRules.h"
#include "game/records/PlayRecord.h"
#include "game/records/QuestOutcome.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "tools/simulate/BattleSim.h"

namespace sim {

using namespace game;

int RunLog::ClearedCount() const {
    return static_cast<int>(std::count_if(Dungeons.begin(), Dungeons.end(), [](const DungeonLog& d) { return d.Cleared; }));
}

// Reads foodUp0, foodUp1 and so on up to the first missing number, so a gap ends the list: with 0,
// 1 and 3 present it returns two values. A file that cannot be opened or parsed gives an empty
// list, for which the constructor puts in defaults.
std::vector<int> RunSimulator::ReadFoodGains(const std::string& assetsDir) {
    std::vector<int> gains;
    std::ifstream file(assetsDir + "/ui/food.json", std::ios::binary);
    if (!file) return gains;
    std::stringstream text;
    text << file.rdbuf();
    engine::JsonDocument document;
    if (document.Parse(text.str())) return gains;
    const engine::JsonNode root = document.Root();
    for (int i = 0;; ++i) {
        auto node = root.Find("foodUp" + std::to_string(i));
        if (!node) break;
        gains.push_back(static_cast<int>(node->GetNumber()));
    }
    return gains;
}

RunSimulator::RunSimulator(std::shared_ptr<DatabaseOperator> tables, std::vector<int> foodGains)
    : _tables(std::move(tables)), _foodGains(std::move(foodGains)) {
    // The food panel's own defaults, for tables read without the layout files.
    if (_foodGains.empty()) _foodGains = {3, 3, 3, 3};
}

RunSimulator::~RunSimulator() = default;

/// One run: the world, the skill engine, the run's records and the bot.
class RunSimulator::Run {
  public:
    // By the time this body runs, the member initialisers have seeded the random numbers and built
    // the world, the engine and the battle. What is left is to give the run its record, difficulty
    // and tables before Play asks for them.
    Run(const RunSimulator& owner, const RunSetup& setup) : _owner(owner), _setup(setup), _prelude(setup.Seed) {
        _local.Record = std::make_shared<GameRecord>();
        _local.Record->SelectDifficulty = setup.Difficulty;
        _local.SetDatabase(owner._tables);
        _log.Setup = setup;
    }
    // Members are destroyed only after this body, so the world is emptied while the records and
    // the battle still exist. The hooks go next, so that none keeps a pointer into this run.
    ~Run() {
        _world.Clear();
        RecordHooks::Reset();
    }

    RunLog Play() {
        PlayRecord& play = *RunContext::PlayRecord();
        play.SelectJobCode = _setup.Job;
        if (_setup.Fame > 0) {
            play.AddFame(_setup.Fame);
            SimBot::BuyUpgrades(play);
        }
        // Read after the starting fame and the upgrades, so that the log counts only what this run
        // earns.
        const int fameBefore = play.GetFame();
        TeamRecord& team = *RunContext::TeamRecord();
        team.Init();
        DungeonCode code = _setup.Start;
        // Each pass is one town visit and one dungeon. It ends with a fall, a code the tables do
        // not know, or the end of the chain of dungeons.
        while (true) {
            const DungeonParams* row = _owner._tables->DungeonData.GetDungeonParams(code);
            if (!row) break;
            team.TeamStatus = TeamStatusCode::Town;
            Town(team);
            team.ResetCost();
            team.SetStartDungeon(code);
            team.TeamStatus = TeamStatusCode::Dungeon;
            DungeonLog dungeon;
            dungeon.Code = code;
            const bool cleared = Walk(team, *row, dungeon);
            // Filled in for a lost dungeon as well, so the log shows how far the run came.
            dungeon.FoodAtEnd = team.GetFood();
            dungeon.Floors = team.GetProgress();
            dungeon.Cleared = cleared;
            _log.Dungeons.push_back(dungeon);
            if (!cleared) break;
            // The run is complete after the final battle, or when the cleared dungeon names no
            // next one that the tables hold.
            if (_finalWon || row->NextCode == DungeonCode::None ||
                !_owner._tables->DungeonData.GetDungeonParams(row->NextCode)) {
                _log.Completed = true;
                break;
            }
            code = row->NextCode;
        }
        // The result panel books the run's fame.
        const int gained = play.GetGainFame();
        // Reached after a fall too, so a lost run keeps its fame. The gain is reset once booked,
        // so it cannot be booked twice.
        play.AddFame(gained);
        play.ResetGainFame();
        _log.Fame = play.GetFame() - fameBefore;
        _log.Turns = team.SumBattleTurn;
        return _log;
    }

  private:
    // Called at the spot where the run ends, just before false is returned, while the progress and
    // the dungeon are still those of the fall.
    void Fall(const std::string& cause, const TeamRecord& team) {
        _log.DeathCause = cause;
        _log.DeathFloor = team.GetProgress();
        _log.DeathDungeon = team.DungeonRecord ? team.DungeonRecord->Code : DungeonCode::None;
    }

    // Services between dungeons: the inn when hurt, the cheer when flush, the shop for an item.
    void Town(TeamRecord& team) {
        UnitRecord& hero = *team.HeroRecord;
        // Stops once the hero has four fifths of full life, in whole numbers: with a maximum of 52
        // the limit is 208 / 5 = 41. The price is asked again before each visit, and six visits
        // are the most.
        for (int visits = 0; visits < 6; ++visits) {
            if (hero.GetLP() >= hero.GetMaxLP() * 4 / 5) break;
            if (team.GetIsLackMoney(team.GetCost(NpcCode::Recovery)) || !team.SetRecovery(true)) break;
            _battle.Settle();
        }
        // Asks for 100 more than the price, so a service costing 50 is bought only with 150 in the
        // purse.
        if (!team.GetIsLackMoney(team.GetCost(NpcCode::Conditionup) + 100) && team.SetConditionup(true)) _battle.Settle();
        if (static_cast<int>(hero.GetItemList().size()) < hero.GetMaxItemNum() &&
            !team.GetIsLackMoney(team.GetCost(NpcCode::Trade))) {
            team.SetTrade(true, false);
            TakeReward(team);
        }
        // Drops whatever was not taken; otherwise Events would find it waiting on the dungeon's
        // first floor.
        team.RewardStatus = nullptr;
    }

    // The floors of one dungeon, as the dungeon scene walks them; true once it is cleared.
    bool Walk(TeamRecord& team, const DungeonParams& row, DungeonLog& dungeon) {
        (void)dungeon;
        UnitRecord& hero = *team.HeroRecord;
        PlayRecord& play = *RunContext::PlayRecord();
        // The cap keeps the walk finite should the progress never reach FloorNum.
        for (int floors = 0; floors < 1000; ++floors) {
            // The won final battle ends the game there, cleared; anything else ending an event fell.
            if (!Events(team)) return _finalWon;
            // Moving on works on the hero's conditions, and what that queues can cost life, so it
            // is settled before the life is checked.
            hero.ConditionRecord().DecreaseCondition(DicreaseCode::Move, "");
            _battle.Settle();
            if (hero.GetLP() <= 0) {
                Fall("walk", team);
                return false;
            }
            if (team.GetFood() == 0) {
                Fall("starved", team);
                return false;
            }
            // Tested after the floor's events and before the next step, so the last floor is still
            // played: with FloorNum 10 the dungeon is cleared once the events at progress 10 are
            // done.
            if (team.GetProgress() >= row.FloorNum) {
                play.SetClearLevel(row.Code, team.StartLevel);
                play.AddDiscoverField(row.NextCode);
                team.MaxRewardLevel = row.DungeonLevel();
                team.AddClearDungeon(row.Code);
                team.ResetCost();
                hero.ClearDungeon();
                return true;
            }
            // Set only while the food bag and the choice of turn are dealt with, and taken back
            // before the run moves on.
            team.IsJunction = true;
            if (team.FoodBag <= 0) {
                // The food bag: watching the advertisement finds one of the foods, else it is closed.
                if (_setup.WatchAds) {
                    // Never empty, because the constructor fills in defaults, so there is always a
                    // value to draw.
                    const auto& gains = _owner._foodGains;
                    team.AddFood(gains[engine::Random::Range(0, static_cast<int32_t>(gains.size()))]);
                }
                // Done with or without the advertisement, since the food event is over either way.
                team.SetFoodBag();
            }
            const int direct = _bot.ChooseTurn(team);
            team.IsJunction = false;
            team.AddProgress();
            team.EatFood(1);
            // The reward level must be read before the next call moves the run on, as the fame
            // belongs to the floor being left.
            play.AddGainFame(team.DungeonRecord->GetRewardLevel());
            team.ChangeDungeonToNextDungeon(direct);
            if (team.GetFood() == 0) {
                Fall("starved", team);
                return false;
            }
        }
        return false;
    }

    // The floor's events in the order the dungeon opens them; false when the run ended in one.
    bool Events(TeamRecord& team) {
        UnitRecord& hero = *team.HeroRecord;
        // Lasts for one floor. The first meeting with the trader opens an offer and leaves him
        // standing, a later pass takes the offer, and the next meeting finds this set and sends
        // him away.
        bool traded = false;
        // Each pass handles one event and starts again from the top, because one event can leave
        // another: a won battle leaves a reward for the next pass. Each handler removes what it
        // dealt with, and 50 passes are the limit.
        for (int events = 0; events < 50; ++events) {
            // Fetched anew in each pass, so that a record replaced by an event is noticed.
            DungeonRecord* field = team.DungeonRecord.get();
            if (team.GetFood() == 0) {
                Fall("starved", team);
                return false;
            }
            if (!field->QuestID.empty()) {
                if (!Quest(team)) return false;
                continue;
            }
            if (!field->Monsters.empty()) {
                if (!Battle(team)) return false;
                continue;
            }
            // A reward without offers is still kept while experience is waiting, because
            // TakeReward is also where experience becomes levels.
            if (team.RewardStatus && !team.RewardStatus->HasOffer() && hero.GetGainExp() == 0)
                team.RewardStatus = nullptr;
            if (team.RewardStatus) {
                TakeReward(team);
                team.RewardStatus = nullptr;
                continue;
            }
            if (field->NpcID != NpcCode::None) {
                Npc(team, traded);
                continue;
            }
            return true;
        }
        return true;
    }

    bool Battle(TeamRecord& team) {
        DungeonRecord& field = *team.DungeonRecord;
        // Read before the fight, and true for both phases, so it does not matter in which one the
        // battle is entered or ends.
        const bool final = field.BattleCategory == BattleCategory::LastBoss1 ||
                           field.BattleCategory == BattleCategory::LastBoss2;
        // Entering the field, as the walk does before the battle scene.
        team.BattleRecord = std::make_shared<BattleRecord>();
        team.HeroRecord->InitBattle(field.GetMosnterCount());
        BattleLog battle = _battle.Play();
        _log.Battles.push_back(battle);
        switch (battle.End) {
            case BattleEnd::Won:
                break;
            case BattleEnd::Lost:
                // Felled outside any monster's action: by a condition, a counter or the hero's own card.
                Fall(battle.FelledBy.empty() ? std::string("hero-turn") : "monster:" + battle.FelledBy, team);
                return false;
            case BattleEnd::Starved:
                Fall("starved", team);
                return false;
            case BattleEnd::Stalled:
                Fall("stalled", team);
                return false;
        }
        if (final) _finalWon = true;
        // The way back from a won battle: the field's spoils wait in the run, the field is empty and
        // the battle's conditions are gone.
        team.RewardStatus = RewardStatus::SpoilsOf(field.RewardStatus.get());
        // Without this, the next pass of Events would start the same battle again.
        field.Monsters.clear();
        team.HeroRecord->ResetCondition();
        // The final victory also returns false, to stop the walk; Walk then returns _finalWon,
        // which turns it into a cleared dungeon.
        return !final;
    }

    bool Quest(TeamRecord& team) {
        DungeonRecord& field = *team.DungeonRecord;
        const QuestParams* quest = _owner._tables->QuestData.GetQuestParam(field.QuestID);
        // An unknown quest is dropped and counts as dealt with; left on the field, it would come
        // up again in each pass.
        if (!quest) {
            field.QuestID.clear();
            return true;
        }
        // The rates must be drawn first: the bot is given the team that holds them, and the roll
        // below is judged by the rate of the chosen answer.
        QuestOutcome::DrawRates(team, *quest);
        const int choice = _bot.ChooseQuest(*quest, team);
        // A negative choice turns the quest down: nothing is paid and no random number is drawn
        // for it.
        if (choice >= 0) {
            team.UseMoney(quest->GetCost(choice));
            field.QuestID.clear();
            const int roll = engine::Random::Range(0, 100);
            const bool failed = QuestOutcome::IsFailed(roll, team.QuestRate[choice], RunContext::Debug());
            const ResultQuest& result = failed ? *quest->GetFailedResult(choice) : *quest->GetSuccessedResult(choice);
            QuestOutcome::Apply(result, team);
            // The result may have queued skills, so they are resolved before the hero's life is
            // checked below.
            _battle.Settle();
        }
        team.ResetQuestRate();
        field.QuestID.clear();
        if (team.HeroRecord->GetLP() <= 0) {
            Fall("quest", team);
            return false;
        }
        return true;
    }

    void Npc(TeamRecord& team, bool& traded) {
        DungeonRecord& field = *team.DungeonRecord;
        UnitRecord& hero = *team.HeroRecord;
        const NpcCode code = field.NpcID;
        const bool affordable = !team.GetIsLackMoney(team.GetCost(code));
        switch (code) {
            case NpcCode::Trade:
                // The trader stays on the field: it is met again once the offer is closed.
                if (!traded && affordable && static_cast<int>(hero.GetItemList().size()) < hero.GetMaxItemNum()) {
                    traded = true;
                    team.SetTrade(true, false);
                    return;
                }
                break;
            case NpcCode::Conditionup:
                if (affordable && team.SetConditionup(true)) _battle.Settle();
                break;
            case NpcCode::Recovery:
                // Unlike the inn in Town, this goes on to full life, for at most five uses, and
                // asks the price again before each.
                for (int uses = 0; uses < 5 && hero.GetLP() < hero.GetMaxLP(); ++uses) {
                    if (team.GetIsLackMoney(team.GetCost(code)) || !team.SetRecovery(true)) break;
                    _battle.Settle();
                }
                break;
            default:
                // Removing or training a card is a deck-building choice the bot leaves alone.
                break;
        }
        // Reached in every case but a newly opened trade. An NPC the hero cannot pay is sent away
        // too, which lets Events move on.
        field.NpcID = NpcCode::None;
    }

    // The reward panel's offers in the panel's order, each taken or passed as the bot decides.
    void TakeReward(TeamRecord& team) {
        UnitRecord& hero = *team.HeroRecord;
        // Comes before the test for a reward, so waiting experience counts even without one, and
        // before the offers, so the bot chooses for the hero at the new level.
        hero.ChangeExp();
        hero.CheckLevelup();
        RewardStatus* r = team.RewardStatus.get();
        if (!r) return;
        // Each pass deals with one kind of offer and empties it, so the next pass falls through to
        // the following kind. Six kinds need at most six passes and one more to stop.
        for (int step = 0; step < 16; ++step) {
            if (!r->Specials.empty()) {
                // Sealed equipment opens only for an advertisement.
                if (_setup.WatchAds) r->Equipments = r->Specials;
                // Emptied after the copy, so the next pass lets the bot choose from the opened
                // pieces as ordinary equipment.
                r->Specials.clear();
            } else if (!r->Equipments.empty()) {
                if (int pick = _bot.ChooseEquipment(r->Equipments); pick >= 0)
                    hero.EquipmentRecord().AddEquipment(r->Equipments[pick]);
                r->Equipments.clear();
            } else if (r->Money > 0) {
                team.AddMoney(r->Money);
                r->Money = 0;
            } else if (r->IsMaterial) {
                hero.AddPoint(PointCode::MaterialPoint, GameRules::MATERIAL_REFILL);
                r->IsMaterial = false;
            } else if (!r->Items.empty()) {
                const int pick = _bot.ChooseItem(r->Items, hero);
                const bool room = static_cast<int>(hero.GetItemList().size()) < hero.GetMaxItemNum();
                // UseNpc stands last in the test, so the trade is made only when the bot picked an
                // item and there is room for it.
                if (pick >= 0 && room && (!r->IsItemCost || team.UseNpc(NpcCode::Trade))) hero.AddItem(r->Items[pick]);
                r->Items.clear();
            } else if (!r->Skills.empty()) {
                if (int pick = _bot.ChooseSkill(r->Skills, hero); pick >= 0) {
                    DeckRecord& deck = hero.DeckRecord();
                    // A full deck does not grow: the new card takes the place of the weakest one
                    // at level 1, and is given up if the bot names none.
                    if (static_cast<int>(deck.GetSkillList().size()) >= GameRules::MAX_DECK) {
                        if (int weakest = _bot.WeakestCard(hero); weakest >= 0)
                            deck.SetSkillList(weakest, std::make_shared<SkillRecord>(r->Skills[pick]->GetID(), 1, 0, 0));
                    } else {
                        deck.AddSkillList(DeckRecord::DeckType::Normal, r->Skills[pick], 1, true);
                    }
                }
                r->Skills.clear();
            } else {
                break;
            }
        }
    }

    // Runs before the members below: the seed and a clean hook set come first, so the engine's and
    // the battle's hooks installed next survive.
    struct Prelude {
        explicit Prelude(uint64_t seed) {
            engine::Random::InitState(seed);
            RecordHooks::Reset();
        }
    };

    // Members are initialised in the order they are declared here, whatever the constructor lists,
    // and destroyed in reverse. _battle keeps references to the world, the engine and the bot, so
    // it must stay below them.
    const RunSimulator& _owner;
    RunSetup _setup;
    Prelude _prelude;
    engine::World _world;
    LocalRun _local;
    // Must stay above _battle, whose initialiser calls EngineRef. Declared later, the nullptr here
    // would be applied afterwards and wipe out the engine's pointer.
    SkillDirector* _engine = nullptr;
    SimBot _bot;
    BattleSim _battle{_world, *EngineRef(), _bot};
    RunLog _log;
    bool _finalWon = false;

    // Creates the engine on the first call and returns the same one from then on. It hangs on a
    // game object, so the world must already exist.
    SkillDirector* EngineRef() {
        if (!_engine) _engine = engine::GameObject::Create("SkillDirector")->AddComponent<SkillDirector>();
        return _engine;
    }
};

// A new Run for each call keeps one run's state out of the next. The log is returned by value and
// so outlives it.
RunLog RunSimulator::PlayRun(const RunSetup& setup) {
    Run run(*this, setup);
    return run.Play();
}

}  // namespace sim
