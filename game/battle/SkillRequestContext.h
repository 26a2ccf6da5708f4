#pragma once
#include <memory>
#include <vector>

#include "game/battle/SkillStatus.h"
#include "game/data/SkillElement.h"
#include "game/data/SkillParams.h"

namespace game {

class SkillDirector;

/// The working state of one request while it resolves: the request, its card and row, the element being
/// applied with its targets and power, the charge the request spends or builds, and the scene's last
/// hits. The engine fills the element part anew for every repetition; effect handlers read and write it.
struct SkillRequestContext {
    /// What the losses of the latest Damage repetition left for Drain and Swallow; it outlives a request
    /// (a Drain card drains what the previous attack took), so the scene's engine owns it.
    struct LastHits {
        /// Life lost by each target of the latest Damage repetition.
        std::vector<int> Damage;
        /// False until the first hit in this scene: before it there is nothing to drain.
        bool Any = false;
    };

    SkillRequestContext(SkillDirector& director, const SkillStatus& request, const SkillParams& row,
                        LastHits& lastHits)
        : Director(director),
          Request(request),
          User(*request.UserRecord),
          Card(*request.SkillRecord),
          Row(row),
          ReactionDepth(request.ReactionDepth),
          Chain(request.Chain),
          PreDamage(lastHits) {}

    SkillRequestContext(const SkillRequestContext&) = delete;
    SkillRequestContext& operator=(const SkillRequestContext&) = delete;

    /// The element being applied; set before every repetition.
    const SkillElement& CurrentElement() const { return *Element; }

    SkillDirector& Director;
    const SkillStatus& Request;
    UnitRecord& User;
    SkillRecord& Card;
    const SkillParams& Row;

    const SkillElement* Element = nullptr;
    std::vector<UnitRecord*> Targets;
    int Power = 0;

    /// A Damage, Guard or Recovery element without UnCharge spends the user's charge when the request
    /// ends; Charge elements add what this request built, which is what remains then.
    bool IsUseCharge = false;
    int Charge = 0;

    /// Reactions raised while this request resolves are one deeper and share its chain.
    int ReactionDepth;
    /// The chain's number, given by the engine when the request starts one.
    int Chain;

    LastHits& PreDamage;
};

}  // namespace game
