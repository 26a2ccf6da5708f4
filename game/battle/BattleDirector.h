#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IDirector.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Transform;
}  // namespace engine

namespace game {

class ButtonCardController;
class CreateDirector;
class IUnitStatusView;
class MonsterSpriteController;
class SkillPointController;
class UnitRecord;

/// Runs a battle: lays out the monsters, deals the hero's cards, lets the player aim and play, runs the
/// monsters' turn and decides victory (with the last boss's second form), defeat and starvation.
class BattleDirector : public engine::Component, public IDirector {
  public:
    static constexpr float DEAL_INTERVAL = 0.1f;
    static constexpr float TOUCH_EFFECT_TIME = 1.0f;
    static constexpr float LAST_BOSS_FALL_SPEED = 0.5f;
    static constexpr int SLOT_COUNT = 4;

    /// One layout of monster slots: pictures and their status panels, by slot number.
    struct SlotLayout {
        std::array<MonsterSpriteController*, SLOT_COUNT> Sprites{};
        std::array<IUnitStatusView*, SLOT_COUNT> Statuses{};
    };

    /// The director of the live battle scene, or null.
    static BattleDirector* Instance;

    void Awake() override;
    /// Sets the battle up and starts the hero's first turn.
    void Start() override;
    /// Dealing and the aim marker.
    void Update() override;
    void OnDestroy() override;

    // IDirector
    void UpdataStatus() override;
    CanvasUnitStatusController* GetStatusController() override { return HeroStatusController; }

    /// Makes a view of a card of the hand; a dealt card plays its sound and deal effects.
    ButtonCardController* CreateCard(const SkillRecordPtr& skillRecord, bool isDeal);
    /// The player touched the picture of slot `no`.
    void TouchMonster(int no);
    /// The end-turn button; tapped while a card resolves, the turn ends once the card is filed.
    void ButtonEndTurn();
    /// The deck button: lists the hero's draw pile.
    void ButtonDeck();
    /// Victory handling, from UpdataStatus.
    void Win();
    /// Puts a new monster into the field at list index `enemyNo` and slot `posNo`.
    void SetMonster(const std::string& unitCode, int enemyNo, int posNo);
    /// A fallen monster with a metamorphosis is replaced by its next form (and, for the last boss's
    /// dragon, two companions).
    void SetMetamorphose(UnitRecord& record, const std::string& metamorphose);

    // Scene references, set by the scene builder.
    game::CreateDirector* CreateDirector = nullptr;
    engine::Transform* BackgroundTransform = nullptr;
    engine::GameObject* HeroObject = nullptr;
    IUnitStatusView* HeroStatus = nullptr;
    /// The shared panel behind `HeroStatus`.
    CanvasUnitStatusController* HeroStatusController = nullptr;
    game::SkillPointController* SkillPointController = nullptr;
    game::SkillPointController* ArrowPointController = nullptr;
    game::SkillPointController* MaterialPointController = nullptr;
    engine::GameObject* CanvasSkillObject = nullptr;
    engine::Transform* SkillLayout = nullptr;
    engine::GridLayoutGroup* SkillGrid = nullptr;
    engine::Transform* SkillEffect = nullptr;
    std::array<SlotLayout, 3> Layouts{};
    engine::GameObject* TouchEffectObject = nullptr;
    engine::GameObject* WinEffectObject = nullptr;
    /// The banner that says the monsters are acting.
    engine::GameObject* MonsterTurnObject = nullptr;
    /// The deck list panel's parent; the list opens as a simple window of card names.
    engine::Transform* DialogParent = nullptr;

    // Working state, readable by tests and the bot.
    std::vector<ButtonCardController*> ButtonCards;
    const SlotLayout* ActiveLayout() const { return _active; }
    bool IsHeroCommand() const { return _isHeroCommand; }
    bool IsSkillable() const { return isSkillable; }
    /// True from the start of the end-of-turn routine until the next hero turn.
    bool IsMonsterTurn() const { return _isMonsterTurn; }
    /// The picture of slot `no` in the layout in use, or null.
    MonsterSpriteController* Sprite(int no) const;
    /// The information panel opened by a long press, or null.
    engine::GameObject* InfoObject() const;

  private:
    void LayoutMonsters();
    /// Shows a monster new to the field in the picture and panel of its slot.
    void ShowMonster(UnitRecord* monster);
    void PlayResult(const SkillRecordPtr& card, ButtonCardController* view, SkillResultCode result);
    void PlayCard(const SkillRecordPtr& card, ButtonCardController* view);
    void StartEndTurn();
    void ShowInfo(const SkillRecordPtr& card, ButtonCardController* view);
    void HideInfo();
    void InstallHooks();
    UnitRecord* Hero() const;
    std::vector<std::shared_ptr<UnitRecord>>* Monsters() const;

    engine::Routine HeroTurn();
    engine::Routine EndTurn();
    engine::Routine MonsterTurn();
    void ShowMonsterTurn(bool isShow);
    engine::Routine LastBoss();
    engine::Routine WinResult(bool isFinal);

    const SlotLayout* _active = nullptr;
    float touchEffectTimer = 0;
    int cardNum = 0;
    bool _isHeroCommand = false;
    bool _isMonsterTurn = false;
    float _dealTimer = 0;
    int _infoId = 0;  // the information panel, by instance ID
    bool isSkillable = true;
    // End turn was tapped while a card resolved; the turn ends once the card is filed.
    bool _isEndTurnWaiting = false;
    std::vector<std::string> _cheatSkills;
    bool _started = false;
    bool _reported = false;
    // Replaced monsters stay alive until the scene ends: the skill engine and the damage rule that
    // triggered the replacement may still hold them.
    std::vector<std::shared_ptr<UnitRecord>> _replaced;
};

}  // namespace game
