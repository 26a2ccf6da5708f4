/*
 * Fights one battle turn by turn without a scene. Play takes the steps of a turn from
 * BattleTurnOrder and queues skills in the engine, Settle runs the world until they have resolved,
 * and Decided then judges the field. That order matters, because a judgement made earlier would
 * miss effects still in the queue. The hero, team and dungeon come from RunContext, so a run must
 * be set up first. Monsters that change form are swapped through a process-wide hook that lives as
 * long as the object.
 */
#include "tools/simulate/BattleSim.h"

#include "engine/core/World.h"
#include "game/battle/BattleTurnOrder.h"
#include "game/battle/SkillDirector.h"
#include "game/data/MonsterParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace sim {

using namespace game;

namespace {
// A request chain longer than this many frames is a fault in the content, not a battle.
constexpr int MAX_SETTLE_FRAMES = 20000;
}  // namespace

BattleSim::BattleSim(engine::World& world, SkillDirector& engine, const SimBot& bot)
    : _world(world), _engine(engine), _bot(bot) {
    // The hook captures this and is called from inside the engine's work, so the monster list can
    // change during Settle. A monster whose row names no other form is left alone.
    RecordHooks::Get().MonsterDefeated = [this](UnitRecord& monster) {
        const MonsterParams* row = monster.MonsterParams();
        DungeonRecord* dungeon = RunContext::DungeonRecord();
        if (row && !row->Metamorphose().empty() && dungeon)
            BattleTurnOrder::Metamorphose(*dungeon, monster, row->Metamorphose(), _replaced);
    };
}

// The hook points at this object; left in place, the next fallen monster would call into freed
// memory.
BattleSim::~BattleSim() {
    RecordHooks::Get().MonsterDefeated = nullptr;
}

// The frame cap keeps a chain that never ends from hanging the run: after 20000 frames of 0.15 s,
// 3000 s of world time, it returns with the work unfinished.
void BattleSim::Settle() {
    for (int frames = 0; (_engine.IsBooting() || _engine.QueuedCount() > 0) && frames < MAX_SETTLE_FRAMES; ++frames)
        _world.Step(1, STEP);
}

// Writes log.End only when it returns true. The hero and dungeon are used without a null test,
// which the check at the top of Play makes possible.
bool BattleSim::Decided(BattleLog& log) {
    UnitRecord* hero = RunContext::HeroRecord();
    DungeonRecord* dungeon = RunContext::DungeonRecord();
    TeamRecord* team = RunContext::TeamRecord();
    switch (BattleTurnOrder::Judge(*hero, *dungeon, team)) {
        case BattleTurnOrder::Outcome::Fighting:
            BattleTurnOrder::KeepAim(*hero, dungeon->Monsters);
            return false;
        case BattleTurnOrder::Outcome::SecondForm:
            // The scene waits for the dragon to land; the hero's turn then goes on with the same hand.
            BattleTurnOrder::StartSecondForm(*dungeon, _replaced);
            BattleTurnOrder::KeepAim(*hero, dungeon->Monsters);
            return false;
        case BattleTurnOrder::Outcome::Won:
            hero->DeckRecord().FinishDealCards();
            hero->FinishBattle();
            _engine.SetBootSkill(hero, nullptr, SkillActionCode::BattleWon);
            Settle();
            log.End = BattleEnd::Won;
            return true;
        case BattleTurnOrder::Outcome::Lost:
            hero->DeckRecord().FinishDealCards();
            _engine.SetBootSkill(hero, nullptr, SkillActionCode::BattleLost);
            Settle();
            log.End = BattleEnd::Lost;
            // Empty when the hero falls before any monster has begun to act this turn; the run's
            // log then blames the hero's own turn.
            log.FelledBy = _acting;
            return true;
        case BattleTurnOrder::Outcome::Starved:
            hero->DeckRecord().FinishDealCards();
            log.End = BattleEnd::Starved;
            return true;
    }
    return false;
}

BattleLog BattleSim::Play() {
    BattleLog log;
    UnitRecord* hero = RunContext::HeroRecord();
    TeamRecord* team = RunContext::TeamRecord();
    DungeonRecord* dungeon = RunContext::DungeonRecord();
    if (!hero || !team || !dungeon || dungeon->Monsters.empty()) return log;
    // As the battle scene does: a field entered without the hero's battle state gets it here; one
    // the walk set up (or a resumed battle) is played as it is.
    DeckRecord& piles = hero->DeckRecord();
    if (!hero->IsBattleStart() && !piles.IsDeal && piles.DeckCards.empty() && piles.DealCards.empty() &&
        piles.DisCards.empty() && piles.ConCards.empty())
        hero->InitBattle(dungeon->GetMosnterCount());
    team->TeamStatus = TeamStatusCode::Battle;
    hero->StartBattle();
    Settle();
    if (Decided(log)) return log;

    for (int turn = 0; turn < RunSimulator::MAX_TURNS; ++turn) {
        log.Turns += 1;
        // Cleared so that a hero who falls early in this turn is not blamed on the last monster of
        // the turn before.
        _acting.clear();
        BattleTurnOrder::BeginHeroTurn(*hero, team, &_engine);
        Settle();
        if (Decided(log)) return log;
        if (BeforeDeal) BeforeDeal(log.Turns);
        DeckRecord& deck = hero->DeckRecord();
        while (deck.DealNum > 0) BattleTurnOrder::DealOne(*hero, &_engine);
        Settle();
        if (Decided(log)) return log;

        // Cards that did not finish this turn, handed to the bot so that it can pass them over.
        // Each turn starts with an empty list.
        std::vector<SkillRecordPtr> refused;
        // Each round may use one item and one card; 64 rounds bound a turn in which cards keep
        // coming.
        for (int plays = 0; plays < 64; ++plays) {
            if (int slot = _bot.ChooseItem(*hero); slot >= 0) {
                SkillRecordPtr item = hero->GetItem(slot);
                bool used = false;
                // The callback writes to a local, so the engine must settle before `used` is read
                // and goes out of scope.
                _engine.SetSkill(SkillStatus(item, BootCode::Use, hero, nullptr,
                                             [&used](SkillResultCode r) { used = r == SkillResultCode::Finish; }));
                Settle();
                if (used) hero->DeleteItem(slot);
                if (Decided(log)) return log;
            }
            SkillRecordPtr card = _bot.ChooseCard(*hero, dungeon->Monsters, refused);
            if (!card) break;
            SkillResultCode result = SkillResultCode::OutOfPlace;
            bool answered = false;
            _engine.SetSkill(SkillStatus(card, BootCode::Use, hero, nullptr, [&](SkillResultCode r) {
                result = r;
                answered = true;
            }));
            Settle();
            // An engine that gave no answer leaves `answered` false, and the card counts as
            // refused.
            if (answered && result == SkillResultCode::Finish) {
                deck.UseCard(card);
                log.Played.push_back(card->GetID());
            } else {
                if (result == SkillResultCode::ShortSkillPoint || result == SkillResultCode::ShortArrowPoint ||
                    result == SkillResultCode::ShortMaterialPoint)
                    log.ShortPoints += 1;
                refused.push_back(card);
            }
            if (Decided(log)) return log;
        }

        BattleTurnOrder::BeginEndTurn(*hero, static_cast<int>(deck.DealCards.size()));
        // Loops over a copy, so that a change to the hand while cards are reserved cannot
        // invalidate the iteration.
        for (const SkillRecordPtr& card : std::vector<SkillRecordPtr>(deck.DealCards))
            BattleTurnOrder::Reserve(card, *hero, &_engine);
        Settle();
        BattleTurnOrder::FinishEndTurn(*hero);
        Settle();
        if (Decided(log)) return log;

        for (size_t i = 0; i < dungeon->Monsters.size(); ++i) {
            if (hero->GetLP() <= 0) break;
            // The copied pointer keeps the acting monster alive even if its slot is given to
            // another unit meanwhile.
            std::shared_ptr<UnitRecord> monster = dungeon->Monsters[i];
            if (!monster) continue;
            _acting = monster->UnitCode();
            const std::string state = BattleTurnOrder::BeginMonsterAction(*monster, &_engine);
            Settle();
            if (Decided(log)) return log;
            // Only an empty state lets the monster act; otherwise its action ends with what the
            // beginning queued.
            if (state.empty()) {
                BattleTurnOrder::MonsterAct(*monster, &_engine);
                Settle();
                if (Decided(log)) return log;
            }
        }
        if (hero->GetLP() <= 0 && Decided(log)) return log;
        BattleTurnOrder::FinishMonsterTurn(dungeon->Monsters, team);
        Settle();
        if (Decided(log)) return log;
    }
    // MAX_TURNS passed without an outcome. The cards are put away as at the other ends, but no
    // closing action is started.
    log.End = BattleEnd::Stalled;
    hero->DeckRecord().FinishDealCards();
    return log;
}

}  // namespace sim
