#pragma once
#include "game/data/GameCodes.h"

namespace game {

struct SkillRequestContext;

/// One handler per SkillCode: what an element of that code does to its targets. The engine picks the
/// handler of each element from this table; a unit test walks every code name so none is forgotten.
class SkillEffects {
  public:
    using Handler = void (*)(SkillRequestContext& context);

    /// The handler of a code, or null for a value outside the code set.
    static Handler Of(SkillCode code);
    /// Applies the context's current element with its power to its targets (nothing for an unknown code).
    static void Apply(SkillRequestContext& context);
};

}  // namespace game
