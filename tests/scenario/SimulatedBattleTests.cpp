// The balance simulator's battle against the real battle scene: the same field, the same seed and the
// same player decisions must reach the same end, in the same number of turns, with the same cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/battle/SkillDirector.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "tests/scenario/BattleScenario.h"
#include "tools/simulate/BattleSim.h"
#include "tools/simulate/SimBot.h"

namespace game::scenario {
namespace {

class Reseed : public engine::Component {
  public:
    void Start() override { engine::Random::InitState(Seed); }
    uint64_t Seed = 0;
};

struct Field {
    std::vector<std::string> monsters;
    uint64_t seed;
};

// One field per test: each needs a fresh scene, since a field laid out again replaces the hero the
// live scene's panels show.
class SimulatedBattle : public BattleScenario, public ::testing::WithParamInterface<Field> {
  protected:
    struct End {
        bool won = false;
        bool lost = false;
        int turns = 0;
        int heroLife = 0;
        std::vector<std::string> played;
    };

    End Simulate(const std::vector<std::string>& field, uint64_t seed) {
        engine::Random::InitState(seed);
        SetField(field);
        const int turnsBefore = GameManager::TeamRecord()->SumBattleTurn;
        sim::BattleLog log;
        {
            // Its own world and engine, as the tool has; the records are the run's.
            engine::World side;
            auto* engineObject = side.CreateObject("SkillDirector")->AddComponent<SkillDirector>();
            sim::BattleSim battle(side, *engineObject, bot);
            // The scene's backdrop draws from the same random source; both sides start the deal
            // from the same draw.
            battle.BeforeDeal = [seed](int turn) {
                if (turn == 1) engine::Random::InitState(seed + 1);
            };
            log = battle.Play();
            side.Clear();
        }
        End end;
        end.won = log.End == sim::BattleEnd::Won;
        end.lost = log.End == sim::BattleEnd::Lost;
        end.turns = GameManager::TeamRecord()->SumBattleTurn - turnsBefore;
        end.heroLife = Hero().GetLP();
        end.played = log.Played;
        return end;
    }

    // The scene, with the simulator's bot choosing and a finger tapping its choices.
    End Play(const std::vector<std::string>& field, uint64_t seed) {
        engine::Random::InitState(seed);
        SetField(field);
        const int turnsBefore = GameManager::TeamRecord()->SumBattleTurn;
        world.LoadSceneImmediately(ToString(SceneName::Battle));
        // Starts after the director (the backdrop drawn, the first turn begun), before the first deal.
        world.CreateObject("Reseed")->AddComponent<Reseed>()->Seed = seed + 1;
        driver.Step(1);
        End end;
        auto over = [&] { return manager->IsBattleFinish || Hero().GetLP() <= 0; };
        for (int turn = 0; turn < 60 && !over(); ++turn) {
            WaitForHand();
            if (over()) break;
            std::vector<SkillRecordPtr> refused;
            while (!over()) {
                SkillRecordPtr card = bot.ChooseCard(Hero(), GameManager::DungeonRecord()->Monsters, refused);
                if (!card) break;
                ButtonCardController* view = ViewOf(card);
                if (!view || !driver.Tap(PathOf(view))) {
                    ADD_FAILURE() << "no view to tap for " << card->GetID();
                    return end;
                }
                WaitIdle();
                const auto& hand = Hero().DeckRecord().DealCards;
                if (std::find(hand.begin(), hand.end(), card) != hand.end())
                    refused.push_back(card);
                else
                    end.played.push_back(card->GetID());
            }
            if (over()) break;
            EXPECT_TRUE(driver.Tap("EndTurnButton")) << driver.lastError();
            driver.StepUntil([&] { return over() || Director().IsHeroCommand(); }, 30);
        }
        WaitIdle();
        end.lost = Hero().GetLP() <= 0;
        end.won = !end.lost && manager->IsBattleFinish;
        end.turns = GameManager::TeamRecord()->SumBattleTurn - turnsBefore;
        end.heroLife = Hero().GetLP();
        return end;
    }

    sim::SimBot bot;
};

TEST_P(SimulatedBattle, TheSimulatorAndTheSceneReachTheSameEnd) {
    const Field& c = GetParam();
    const End simulated = Simulate(c.monsters, c.seed);
    const End played = Play(c.monsters, c.seed);
    EXPECT_EQ(simulated.won, played.won);
    EXPECT_EQ(simulated.lost, played.lost);
    EXPECT_EQ(simulated.turns, played.turns);
    EXPECT_EQ(simulated.heroLife, played.heroLife);
    EXPECT_EQ(simulated.played, played.played);
    EXPECT_TRUE(simulated.won || simulated.lost);
}

INSTANTIATE_TEST_SUITE_P(ShippedFields, SimulatedBattle,
                         ::testing::Values(Field{{"MossSlug"}, 3}, Field{{"FieldRat", "Crow"}, 8},
                                           Field{{"GoblinScout", "GiantBeetle", "HornedRabbit"}, 21}));

}  // namespace
}  // namespace game::scenario
