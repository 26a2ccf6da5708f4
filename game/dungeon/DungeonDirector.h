#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/core/IDirector.h"
#include "game/data/PrefabData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CreateDirector;
class DungeonParams;
class SkillDirector;

/// Runs the dungeon walk: the corridor moves towards the hero floor by floor, each turn at a junction
/// costs food and books fame, and the floor's event (quest, battle, reward, travelling NPC) opens as
/// the hero steps in. Ends the run when the food is gone and books the clear after the last floor.
class DungeonDirector : public engine::Component, public IDirector {
  public:
    // The walk's stops, in scene units along the scenery roots.
    static constexpr float JUNCTION_Z = -8;
    static constexpr float INTO_JUNCTION_Z = -12;
    static constexpr float NEXT_AT_JUNCTION_Z = 14;
    static constexpr float SIDE_X = 3;
    static constexpr float NEXT_FLOOR_Z = 18;
    static constexpr float PASSED_Z = -26;

    /// The director of the live dungeon scene, or null.
    static DungeonDirector* Instance;

    void Awake() override;
    /// The scene's first frame: takes over the run and opens the floor's event.
    void Start() override;
    /// One frame of the walk.
    void Update() override;
    void OnDestroy() override;

    // IDirector
    void UpdataStatus() override;
    CanvasUnitStatusController* GetStatusController() override { return HeroStatus; }

    /// Runs the next pending event of the current floor, or offers the forward button.
    void StartEvent();
    /// The forward button: the walk to the junction.
    void ButtonMove();
    /// A turn button: 0 left, 1 right.
    void ButtonTurn(int direct);
    /// Advances the walk by `dt` seconds (what Update does with the frame time).
    void Walk(float dt);

    /// Whether the dungeon's last floor has been walked in this scene.
    bool IsCleared() const { return _cleared; }
    /// The scenery root of the current floor, and of the floor being turned into (null when none).
    engine::GameObject* DungeonObject() const { return _dungeonObject.Get(); }
    engine::GameObject* NextDungeonObject() const { return _nextDungeonObject.Get(); }
    const DungeonParams* GetDungeonParams() const { return dungeonParams; }

    // Scene references, set by the scene builder.
    game::SkillDirector* SkillDirector = nullptr;
    game::CreateDirector* CreateDirector = nullptr;
    CanvasUnitStatusController* HeroStatus = nullptr;
    engine::GameObject* ButtonForwardObject = nullptr;
    engine::GameObject* ButtonTurnObject = nullptr;
    engine::Image* DungeonInfoImage = nullptr;
    engine::GameObject* LeftInfoObject = nullptr;
    engine::Image* LeftInfoImage = nullptr;
    engine::Text* LeftInfoText = nullptr;
    engine::GameObject* RightInfoObject = nullptr;
    engine::Image* RightInfoImage = nullptr;
    engine::Text* RightInfoText = nullptr;
    engine::GameObject* HeroObject = nullptr;
    /// Where the event panels and messages open.
    engine::Transform* DialogParent = nullptr;

    float moveSpeed = 10;
    float turnSpeed = 8;
    int moveMode = 0;
    int moveDirect = 0;

  private:
    void ShowTurnButtons();
    /// At the junction: the food event when the bag is empty, else the turn buttons.
    void ArriveAtJunction();
    void ClearDungeon();
    /// Builds an event panel from its template and finds its face; null, with the forward button shown,
    /// when the template or its controller is missing.
    template <class Face>
    Face* OpenPanel(const std::string& what, const PrefabFactory& make) {
        engine::GameObject* root = make ? make(DialogParent) : nullptr;
        if (Face* face = root ? root->GetComponent<Face>() : nullptr) return face;
        PanelMissing(what, root);
        return nullptr;
    }
    void PanelMissing(const std::string& what, engine::GameObject* root);
    void ShowForward();
    void UpdateInfo(int side, engine::GameObject* object, engine::Image* image, engine::Text* text);
    engine::GameObject* NewFloorRoot(const std::string& name, float x, float z);

    const DungeonParams* dungeonParams = nullptr;
    engine::ObjectRef<engine::GameObject> _dungeonObject;
    engine::ObjectRef<engine::GameObject> _nextDungeonObject;
    bool _started = false;
    bool _cleared = false;
};

}  // namespace game
