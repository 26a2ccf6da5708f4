#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/simulate/RunSimulator.h"
#include "tools/simulate/SimBot.h"

namespace engine {
class World;
}
namespace game {
class SkillDirector;
class UnitRecord;
}  // namespace game

namespace sim {

/// Plays the battle laid out in the current run's field to its end, with the bot's choices, through
/// the battle scene's turn order (BattleTurnOrder) and the real skill engine, stepping the world's
/// fixed clock only while the engine has work.
class BattleSim {
  public:
    BattleSim(engine::World& world, game::SkillDirector& engine, const SimBot& bot);
    ~BattleSim();

    /// Plays the field's battle out (setting up the hero's battle state only when nothing did, as the
    /// scene does). A won battle is left as the scene leaves it before the way back: the monsters
    /// still on the field.
    BattleLog Play();
    /// Runs the world until the skill engine has nothing queued or resolving.
    void Settle();

    /// Called at each hero turn once the turn has started, just before the deal (for tracing).
    std::function<void(int turn)> BeforeDeal;

    /// Clock step: the engine's repetition spacing, so every wait ends in one frame.
    static constexpr double STEP = 0.15;

  private:
    /// Checks the field after a step; true when the battle is over (`log` says how).
    bool Decided(BattleLog& log);

    engine::World& _world;
    game::SkillDirector& _engine;
    const SimBot& _bot;
    // Replaced monsters stay alive until the battle ends: the engine may still hold them.
    std::vector<std::shared_ptr<game::UnitRecord>> _replaced;
    // The monster whose action is resolving, named when the hero falls to it.
    std::string _acting;
};

}  // namespace sim
