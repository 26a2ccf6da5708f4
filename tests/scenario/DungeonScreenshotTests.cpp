#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "DungeonScenario.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "tests/support/TempDir.h"

namespace game::scenario {
namespace {

int DistinctColours(SDL_Surface* shot, SDL_Rect band) {
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(shot->pixels);
    for (int y = band.y; y < band.y + band.h; y += 2)
        for (int x = band.x; x < band.x + band.w; x += 2) {
            Uint32 c;
            std::memcpy(&c, pixels + y * shot->pitch + x * 4, 4);
            colours.insert(c);
        }
    return static_cast<int>(colours.size());
}

// The corridor and the junction with both announcements, in both languages; the pictures go to
// DUNGEON_SHOTS_DIR when set (for looking at them), else to the test's temporary folder.
class DungeonScreens : public DungeonScenario {
  protected:
    TempDir temp;
    void Shot(const std::string& name) {
        const char* dir = std::getenv("DUNGEON_SHOTS_DIR");
        const std::string path = (dir ? std::string(dir) + "/" : temp.path() + "/") + name + ".png";
        ASSERT_TRUE(driver.Screenshot(path)) << driver.lastError();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The corridor's tiles and the status bar are drawn, not left in one flat colour.
        EXPECT_GT(DistinctColours(shot, {0, 400, 720, 400}), 40) << name;
        EXPECT_GT(DistinctColours(shot, {0, 20, 720, 140}), 10) << name;
        SDL_FreeSurface(shot);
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
