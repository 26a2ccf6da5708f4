#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UnitRecord;

/// One skill card on screen, shared by the battle's hand and every card list: shows its picture, costs,
/// power, level and attribute marks for a user and turns a tap into the owner's play action and a long
/// press into its information action. What a play means is the owner's business.
class ButtonCardController : public engine::Component {
  public:
    /// What a card view shows it for; carries no behaviour, its owner decides.
    enum class CardMode { Info, Use, Get, Check };

    using PlayAction = std::function<void(const SkillRecordPtr&, ButtonCardController*)>;
    using InfoAction = std::function<void(const SkillRecordPtr&, ButtonCardController*)>;
    using HideAction = std::function<void()>;

    static constexpr float LONG_PRESS = 0.5f;

    /// Stores the card, its user and the three actions; the background takes the card's colour.
    void SetSkill(int buttonNo, UnitRecord* userRecord, SkillRecordPtr record, PlayAction buttonAction1,
                  InfoAction buttonAction2, HideAction buttonAction3);
    /// Refreshes every part from the card and the user's current state.
    void ShowSkill();
    /// The press started.
    void ButtonDown();
    /// The press ended: a short press plays, the end of a long one hides the information.
    void ButtonUp();
    /// Starts the fade into the deck.
    void DeckInEffect();
    /// A played card fades out and leaves the effect of its use code.
    void UseEffect(UseCode useCode);
    /// A card left in the hand at the end of the turn fades out and leaves the effect of its use code.
    void PutoutEffect(UseCode useCode);
    /// Press timing and the fades.
    void Update() override;

    bool IsBootSkill = false;
    int ButtonNo = 0;
    SkillRecordPtr SkillRecord;
    UnitRecord* UserRecord = nullptr;
    bool IsAutoHide = true;
    /// Where a played card is moved while it fades (the battle's hand area, so it leaves the layout of
    /// the cards still held); without one it fades where it is.
    engine::Transform* UseParent = nullptr;

    // Parts set by the template.
    engine::RectTransform* RectTransform = nullptr;
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::Image* BackImage = nullptr;
    engine::Image* Icon = nullptr;
    engine::Transform* LevelTransform = nullptr;
    std::function<void(engine::Transform*)> LevelMarkPrefab;
    engine::GameObject* SkillPointObject = nullptr;
    engine::Text* SkillPointText = nullptr;
    engine::GameObject* ArrowPointObject = nullptr;
    engine::GameObject* MaterialPointObject = nullptr;
    engine::Text* MateriallPointText = nullptr;
    engine::Text* PowerText = nullptr;
    engine::Text* NameText = nullptr;
    engine::Image* TypeImage = nullptr;
    engine::GameObject* FireAttribute = nullptr;
    engine::GameObject* IceAttribute = nullptr;
    engine::GameObject* EnergyAttribute = nullptr;
    engine::GameObject* WindAttribute = nullptr;
    engine::Text* _orderText = nullptr;
    engine::GameObject* CheckObject = nullptr;

    float effectSpeed = 2;
    float effectCount = 0.1f;
    float removeSpeed = 4;

    /// True once a fade out (use or put-out) has started.
    bool IsRemoving() const { return _isRemoveEffect; }
    /// True while the fade into the deck plays.
    bool IsDeckIn() const { return _isDeckInEffect; }

  private:
    void StartRemove(UseCode useCode, UseCode extinction, UseCode consumption);
    void Fade(float speed);

    bool isButtonDown = false;
    float count = 0;
    bool isInfo = false;
    bool _isDeckInEffect = false;
    float _deckInWait = 0;
    bool _isRemoveEffect = false;
    PlayAction buttonAction1;
    InfoAction buttonAction2;
    HideAction buttonAction3;
};

}  // namespace game
