#include <gtest/gtest.h>

#include <string>

#include "game/battle/SkillEffects.h"
#include "game/data/GameCodes.h"

namespace game::test {
namespace {

// A code added to the set without a handler would resolve as nothing at all; the table must name it.
TEST(SkillEffectTable, EveryCodeNameHasAHandler) {
    for (const auto& entry : CodeNames<SkillCode>())
        EXPECT_NE(SkillEffects::Of(entry.Value), nullptr) << "no handler for " << std::string(entry.Name);
}

}  // namespace
}  // namespace game::test
