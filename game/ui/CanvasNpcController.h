#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/ui/EventPanels.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;
class NpcParams;

/// The travelling NPC's panel: sells one town service inside the dungeon at the run's rising price.
class CanvasNpcController : public engine::Component, public INpcPanel {
  public:
    engine::Text* CaptionText = nullptr;
    engine::Image* NpcImage = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* CostText = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    void SetNpc(NpcCode npcCode, std::function<void()> startEvent, std::function<void()> closeAction) override;
    /// Shows the service's current price.
    void SetCost();
    /// Takes the service.
    void ButtonA();
    /// The player declines; the NPC leaves the field.
    void ButtonB();

    NpcCode Code() const { return _npcCode; }
    int ShownCost() const { return _cost; }
    /// The card list a remove or level-up service opened, while it is open.
    engine::GameObject* OpenList() const;

  private:
    void Remove();
    void OpenSkillList(SkillInfoMode mode);

    NpcCode _npcCode = NpcCode::None;
    const NpcParams* _npcParams = nullptr;
    std::function<void()> _startEvent;
    std::function<void()> _closeAction;
    int _cost = 0;
    bool _isClosed = false;
    engine::ObjectRef<engine::GameObject> _list;
};

}  // namespace game
