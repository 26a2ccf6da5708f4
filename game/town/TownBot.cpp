/*
 * Plays one town step per call by tapping the same buttons a player would. Move first deals with
 * what lies on top, the review request, then the dungeon entry dialog, then an open card list, and
 * only after these picks a service or a dungeon at random. The next step is read from the open
 * panels; the one thing remembered between calls is the last card list it picked from. Some
 * targets are given as object paths, which must match the names TownScene builds.
 */
#include "game/town/TownBot.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/records/DeckRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/town/ButtonDungeonController.h"
#include "game/town/TownDirector.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/PanelBots.h"

namespace game {

namespace {
// Both paths spell out object names given in TownScene, canvas first; renaming a dialog or its
// button there makes the path stale.
constexpr const char* DUNGEON_GO = "TownDialogs/Safe/DungeonDialog/Window/GoButton";
constexpr const char* REVIEW_CANCEL = "TownDialogs/Safe/ReviewDialog/Window/CancelButton";

struct Service {
    const char* path;
    NpcCode code;
};
constexpr Service SERVICES[] = {{"TownCanvas/Safe/Inn/Button", NpcCode::Recovery},
                                {"TownCanvas/Safe/Training/Button", NpcCode::Levelup},
                                {"TownCanvas/Safe/Removal/Button", NpcCode::Remove},
                                {"TownCanvas/Safe/Cheer/Button", NpcCode::Conditionup},
                                {"TownCanvas/Safe/Shop/Button", NpcCode::Trade}};

// A thin deck loses more than it gains by one card fewer.
constexpr size_t MIN_DECK_FOR_REMOVAL = 10;

// A panel that exists but is hidden, by itself or by a parent, counts as closed.
template <class T>
T* OpenPanel() {
    T* panel = engine::World::Current()->FindObjectOfType<T>();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

// The list of a paid card service: one card picked per opening, then the list is closed. The info
// panel of the picked card pays for it, or is closed when its action is not on offer.
bool MoveInCardList() {
    // Survives between calls, so a list already picked from is told apart from a newly opened one.
    static engine::ObjectRef<CanvasSkillListController> picked;
    if (auto* info = OpenPanel<CanvasSkillInfoController>()) {
        for (engine::GameObject* action : {info->LevelupObject, info->DeleteObject})
            if (action && action->activeInHierarchy())
                if (engine::Transform* button = action->transform().Find(action == info->LevelupObject ? "LevelupButton"
                                                                                                         : "DeleteButton"))
                    return PanelBots::Tap(&button->gameObject());
        engine::Transform* close = info->transform().Find("Window/CloseButton");
        return close && PanelBots::Tap(&close->gameObject());
    }
    auto* list = OpenPanel<CanvasSkillListController>();
    if (!list) return false;
    engine::Transform* grid = list->GridLayoutGroup;
    // The first call on a list taps a random card; a later one, once the info panel is gone,
    // closes it. An empty grid goes straight to closing.
    if (picked.Get() != list && grid && grid->childCount() > 0) {
        picked = engine::ObjectRef<CanvasSkillListController>(list);
        const int index = engine::Random::Range(0, grid->childCount());
        return PanelBots::Tap(&grid->children()[static_cast<size_t>(index)]->gameObject());
    }
    engine::Transform* close = list->transform().Find("Window/CloseButton");
    return close && PanelBots::Tap(&close->gameObject());
}
}  // namespace

namespace {
// A team without a hero counts as 0 cards, which keeps removal out of the draw.
size_t DeckSize(const TeamRecord& team) {
    return team.HeroRecord ? team.HeroRecord->DeckRecord().GetSkillList().size() : 0;
}
}  // namespace

bool TownBot::Move() {
    TownDirector* town = TownDirector::Instance;
    const TeamRecord* team = GameManager::TeamRecord();
    if (!town || !team || team->TeamStatus != TeamStatusCode::Town) return false;
    // A bot never leaves a review on anyone's behalf.
    if (town->ReviewDialog && town->ReviewDialog->IsOpen()) return PanelBots::Tap(REVIEW_CANCEL);
    if (town->DungeonDialog && town->DungeonDialog->IsOpen()) return PanelBots::Tap(DUNGEON_GO);
    if (MoveInCardList()) return true;

    // One call in three looks for a service; if none is affordable it falls through to the
    // dungeons.
    if (engine::Random::Range(0, 3) == 0) {
        std::vector<const Service*> affordable;
        // With 9 cards removal is left out even if the purse holds its price; with 10 it joins the
        // draw.
        for (const Service& service : SERVICES)
            if (!team->GetIsLackMoney(team->GetCost(service.code)) &&
                (service.code != NpcCode::Remove || DeckSize(*team) >= MIN_DECK_FOR_REMOVAL))
                affordable.push_back(&service);
        if (!affordable.empty()) {
            const Service* pick = affordable[engine::Random::Range(0, static_cast<int>(affordable.size()))];
            return PanelBots::Tap(pick->path);
        }
    }
    std::vector<engine::GameObject*> dungeons;
    // TownDirector::Start hides the undiscovered dungeons, so testing for active buttons is enough
    // here.
    for (ButtonDungeonController* button : town->ButtonDungeon)
        if (button->gameObject().activeInHierarchy()) dungeons.push_back(&button->gameObject());
    if (dungeons.empty()) return false;
    return PanelBots::Tap(dungeons[engine::Random::Range(0, static_cast<int>(dungeons.size()))]);
}

}  // namespace game
