#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/records/EquipmentStatus.h"
#include "game/records/GameRules.h"
#include "game/records/RewardStatus.h"
#include "game/records/SkillRecord.h"
#include "game/ui/EventPanels.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;
class ButtonCardController;
class ButtonInfoController;
class UnitRecord;

/// The reward after a battle, a quest or a trade: applies the battle's experience, then offers the
/// pending parts one at a time (special equipment, equipment, money, material, items, cards), each
/// taken, replaced or passed, with three bonuses paid by a rewarded advertisement. Every choice clears
/// its part of the very `RewardStatus` the run holds, so a save while it is open keeps only what is
/// left; when nothing is left it empties the run's reward, calls the close action once and goes.
class CanvasRewardController : public engine::Component, public IRewardPanel {
  public:
    /// Which kind the offer row (or the card row) shows.
    enum class RewardCode { None, Equipment, Skill, Item };

    static constexpr int MATERIAL_REFILL = GameRules::MATERIAL_REFILL;
    static constexpr float LEVELUP_WAIT = 2.0f;

    void SetReward(std::shared_ptr<RewardStatus> rewardStatus, IDirector* director,
                   std::function<void()> closeAction) override;
    /// Runs the show routine again.
    void ShowReward();

    void ButtonUnlock();
    void ButtonCancel();
    void ButtonOpen();
    void ButtonGold();
    void ButtonMaterial();
    void ButtonSelectReward(int no);
    void ButtonReward();
    /// Opens the replace panel for the offer row's kind (the bag or the equipment).
    void ButtonShowChange();
    void ButtonChange(int slotNo);
    void CloseChange();
    void ButtonPass();
    void ButtonResetItem();
    void SelectSkill(int no);
    void ShowSkillInfo(const SkillRecordPtr& record);
    void ButtonGetSkill();
    void ButtonSkillPass();
    void ButtonSkillReset();
    void CloseChangeSkill();
    /// The deck-full replace list's tap: the offered card takes deck entry `no`.
    void ChangeDeckCard(int no);

    /// Markers follow the selection; the advertisement button is pressable only while one is ready.
    void Update() override;
    void OnDestroy() override;

    RewardCode CurrentCode() const { return rewardCode; }
    int SelectNo() const { return selectNo; }
    /// True once nothing was left and the close action has run.
    bool IsClosed() const { return _isClosed; }
    /// The card views of the skill offer, in offer order (hidden ones included).
    const std::vector<ButtonCardController*>& OfferCards() const { return ButtonCards; }

    // Parts set by the template.
    AnimatedDialog* _animatedDialog = nullptr;
    engine::GameObject* SpecialRewardObject = nullptr;
    engine::GameObject* SpecialButtonObject = nullptr;
    engine::Button* AdButtonObject = nullptr;
    engine::GameObject* OpenButtonObject = nullptr;
    engine::GameObject* UnlockEffect = nullptr;
    std::vector<engine::Image*> SpecialIcons;
    engine::Text* SpecialInfoText = nullptr;
    engine::GameObject* MoneyRewardObject = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::GameObject* MaterialRewardObject = nullptr;
    engine::GameObject* LevelupObject = nullptr;
    engine::Text* LevelupText = nullptr;
    engine::GameObject* SpecRewardObject = nullptr;
    engine::Text* SpecCaptionText = nullptr;
    std::vector<engine::GameObject*> ButtonSpecs;
    std::vector<engine::Image*> SpecIcons;
    std::vector<engine::Text*> SpecNames;
    std::vector<ButtonInfoController*> InfoRewards;
    engine::RectTransform* RewardSelectObject = nullptr;
    engine::Text* SpecInfoText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* NoticeText = nullptr;
    engine::GameObject* GetButtonObject = nullptr;
    engine::GameObject* ChangeButtonObject = nullptr;
    engine::GameObject* ButtonResetObject = nullptr;
    engine::GameObject* ChangeObject = nullptr;
    engine::Text* ChangeCaptionText = nullptr;
    std::vector<engine::GameObject*> ButtonChanges;
    std::vector<engine::Image*> ChangeIcons;
    std::vector<engine::Text*> ChangeNames;
    std::vector<ButtonInfoController*> InfoChanges;
    /// Adds replace slot `no` (icon, name, information) when the owned list outgrows the slots.
    std::function<void(int no)> MakeChangeSlot;
    engine::GameObject* SkillRewardObject = nullptr;
    std::vector<ButtonCardController*> ButtonCards;
    engine::GameObject* ButtonPassObject = nullptr;
    engine::GameObject* ButtonSkillResetObject = nullptr;
    engine::RectTransform* SkillSelectObject = nullptr;
    engine::GameObject* SkillGetButtonObject = nullptr;
    engine::Text* SkillInfoText = nullptr;
    engine::GameObject* ChangeSkillObject = nullptr;
    engine::Transform* SkillLayout = nullptr;
    /// Builds one card view of the deck-full list (the template's list card).
    std::function<ButtonCardController*(engine::Transform*)> MakeDeckCard;

  private:
    engine::Routine ShowRoutine();
    void Restart();
    void HideAll();
    void ShowEquipmentOffer(const std::vector<EquipmentStatusPtr>& offers);
    void ShowItemOffer();
    void ShowSkillOffer();
    void ShowOfferInfo();
    void Select(int no);
    void TakeEquipment(int slotNo);
    void TakeItem(int slotNo);
    void UnlockSpecial();
    void ResetItem();
    void ResetSkill();
    /// The rewarded advertisement with the shared opened / failed / closed handling.
    void ShowRewardAd(void (CanvasRewardController::*successed)());
    void Refresh();
    void Close();
    /// False (nothing happens) while an information window is open.
    static bool IsButton();

    IDirector* director = nullptr;
    std::shared_ptr<RewardStatus> rewardStatus;
    std::function<void()> closeAction;
    UnitRecord* heroRecord = nullptr;
    RewardCode rewardCode = RewardCode::None;
    int selectNo = 0;
    SkillRecordPtr selectRecord;
    ButtonCardController* selectCard = nullptr;
    std::string selectSkillID;
    bool _isClosed = false;
    engine::RoutineId _routine = 0;
    // Cleared when the panel goes, so an advertisement that ends after it grants nothing here.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
