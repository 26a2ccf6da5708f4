#include <string>

#include "DungeonScenario.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"

namespace game::scenario {
namespace {

// The corridor and the junction with both announcements, in both languages; the pictures go to
// DUNGEON_SHOTS_DIR when set (for looking at them), else to the test's temporary folder.
class DungeonScreens : public DungeonScenario {
  protected:
    TempDir temp;
    void Shot(const std::string& name) {
        // The corridor's tiles and the status bar are drawn.
        testing::TakeAndCheckShot(driver, "DUNGEON_SHOTS_DIR", temp, name,
                                  {{{0, 400, 720, 400}, 40}, {{0, 20, 720, 140}, 10}});
    }
};

TEST_F(DungeonScreens, CorridorAndJunctionWithBothAnnouncementsInBothLanguages) {
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        manager->SystemJapanese = japanese;
        NewRun();
        const std::vector<std::string> three{"FieldSlime", "Crow", "HornedRabbit"};
        auto& next = GameManager::TeamRecord()->NextDungeonRecords;
        next[0]->SetNormalBattle(&three);
        next[1] = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
        next[1]->QuestID = database->QuestData.QuestList.at(0).Code();
        Enter();
        driver.RunFor(0.5);  // the status panel has counted up
        Shot("dungeon_" + lang + "_corridor");
        ASSERT_TRUE(WalkToJunction());
        driver.RunFor(0.2);
        Shot("dungeon_" + lang + "_junction");
        ASSERT_TRUE(driver.Tap(RIGHT));
        driver.StepUntil([&] { return Director().moveMode == 4; }, 5);
        driver.Step(6);
        Shot("dungeon_" + lang + "_turning");
        world.Clear();
        SetUp();
    }
}

}  // namespace
}  // namespace game::scenario
