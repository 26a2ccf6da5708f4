#pragma once
#include <SDL_pixels.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IDirector.h"
#include "game/data/GameCodes.h"
#include "game/data/PrefabData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;
class ButtonDungeonController;
class SkillDirector;

/// Runs the town between dungeons: the paid services (inn, training, removal, shop, cheer) whose
/// prices rise with each use, the map of the dungeons found so far and their entry dialog, and the run's pending events
/// (a job released, a quest, a battle, a reward, the review request) when the town opens.
class TownDirector : public engine::Component, public IDirector {
  public:
    /// The director of the live town scene, or null.
    static TownDirector* Instance;

    /// Tints of the map per selected difficulty (1 to 3); 0 keeps the drawn colours.
    static SDL_Color MapTint(int difficulty);

    void Awake() override;
    /// The scene's first frame: takes over the run, fills the map and opens the pending events.
    void Start() override;
    void OnDestroy() override;

    // IDirector
    void UpdataStatus() override;
    CanvasUnitStatusController* GetStatusController() override { return HeroStatus; }

    /// The inn: the hero rests for the inn price.
    void ButtonInn();
    /// Training: the card list, where each card raised a level pays the training price.
    void ButtonTraining();
    /// Removal: the card list, where each card struck from the deck pays the removal price.
    void ButtonDelete();
    /// The cheer: a song that lifts the hero's conditions for its price.
    void ButtonCheer();
    /// The shop: puts up items for sale, each bought at the shop price in the reward panel.
    void ButtonTrade();
    /// Opens the entry dialog of a dungeon (the map buttons call it).
    void ButtonDungeonSelect(DungeonCode dungeonCode);
    /// Enters the selected dungeon.
    void GoDungeon();
    /// Closes the entry dialog.
    void ButtonDungeonCancel();
    /// Closes the Tower's own entry dialog and its decoration.
    void ButtonTowerCancel();
    /// Shows the next pending announcement or event of the run.
    void StartEvent();

    // Scene references, set by the scene builder.
    game::SkillDirector* SkillDirector = nullptr;
    CanvasUnitStatusController* HeroStatus = nullptr;
    engine::Text* InnConstText = nullptr;
    engine::Text* TrainingCostText = nullptr;
    engine::Text* RemoveCostText = nullptr;
    engine::Text* CheerCostText = nullptr;
    engine::Text* ShopCostText = nullptr;
    std::vector<ButtonDungeonController*> ButtonDungeon;
    AnimatedDialog* DungeonDialog = nullptr;
    /// The last dungeon has a dialog of its own, its decoration shown a moment after it opens.
    AnimatedDialog* TowerDialog = nullptr;
    engine::GameObject* TowerEffect = nullptr;
    engine::Image* SelectDungeonImage = nullptr;
    engine::Text* SelectDungeonText = nullptr;
    engine::Text* SelectDungeonDifficulty = nullptr;
    engine::Text* SelectDungeonInfo = nullptr;
    DungeonCode SelectDungeonCode = DungeonCode::None;
    engine::GameObject* HeroObject = nullptr;
    AnimatedDialog* ReviewDialog = nullptr;
    engine::Image* mapImage = nullptr;
    /// Where the event panels and messages open.
    engine::Transform* DialogParent = nullptr;

  private:
    /// The buttons act only while the information window is closed.
    bool IsButton() const;
    /// Pays a service delivered by the skill engine; the error sound when it is refused.
    void UseService(const char* name, bool paid);
    /// Opens the card list for a service paid per card, if the purse holds its price.
    void OpenDeckService(const char* name, NpcCode code, SkillInfoMode mode);
    void ShowNewJob(JobCode job);
    engine::Routine ShowTowerEffect();
    void OpenQuest(const std::string& questID, const PrefabData* prefabs);
    void OpenReward(const PrefabData* prefabs);
    bool _started = false;
};

}  // namespace game
