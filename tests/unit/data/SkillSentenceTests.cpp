#include <gtest/gtest.h>

#include <string>

#include "game/data/GameCodes.h"
#include "game/data/SkillSentence.h"

namespace game {
namespace {

// A code added to the set without a row would describe nothing and the content check would ask for no
// text; the table must name it.
TEST(SkillSentenceTable, EveryCodeNameHasARow) {
    for (const auto& entry : CodeNames<SkillCode>())
        EXPECT_TRUE(SkillSentence::HasRow(entry.Value)) << "no sentence row for " << std::string(entry.Name);
}

}  // namespace
}  // namespace game
