#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class IconController;
class IconNextSkillController;
class UnitRecord;

/// The status panel of one unit (the hero's bar or a monster's small panel): level, life,
/// experience, money, food, progress, guard, points and conditions, with life, experience, money
/// and food counting towards their new values. Every element but the life text may be absent.
class CanvasUnitStatusController : public engine::Component {
  public:
    engine::Image* FaceImage = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* HPText = nullptr;
    engine::Image* HPBar = nullptr;
    engine::Text* ExpText = nullptr;
    engine::Image* ExpBar = nullptr;
    engine::GameObject* GuardObject = nullptr;
    engine::Text* GuardText = nullptr;
    engine::Transform* ConditionLayout = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::GameObject* FoodObject = nullptr;
    engine::Text* FoodText = nullptr;
    engine::Text* SkillPointText = nullptr;
    engine::GameObject* ArrowObject = nullptr;
    engine::Text* ArrowPointText = nullptr;
    engine::GameObject* MaterialObject = nullptr;
    engine::Text* MaterialPointText = nullptr;
    IconNextSkillController* NextSkill = nullptr;
    engine::Text* ItemNumText = nullptr;
    engine::GameObject* BagWindowObject = nullptr;
    std::vector<IconController*> ItemIcons;
    /// Where equipment icons are created; the icons made so far are reused in order.
    engine::Transform* equipmentTransform = nullptr;
    std::vector<IconController*> EquipmentIcons;
    /// The spec window: job name and description and one value per base spec.
    engine::GameObject* SpecObject = nullptr;
    engine::Text* jobText = nullptr;
    engine::Text* infoText = nullptr;
    std::vector<engine::Text*> SpecTexts;
    /// One icon per difficulty; only the selected difficulty's is shown.
    std::vector<engine::GameObject*> difficultyIcons;
    /// Where the money and food changes float up (gains) or sink (losses); none on a monster's panel.
    engine::Transform* MoneyEffect = nullptr;
    engine::Transform* FoodEffect = nullptr;
    /// The change effect last shown at each anchor, while it plays.
    engine::ObjectRef<engine::GameObject> MoneyEffectObject;
    engine::ObjectRef<engine::GameObject> FoodEffectObject;

    int HpTarget = 0, HpDisplay = 0;
    int ExpTarget = 0, ExpDisplay = 0;
    int MoneyTarget = 0, MoneyDisplay = 0;
    int FoodTarget = 0, FoodDisplay = 0;

    /// Binds the unit and shows its values at once.
    void SetStatus(UnitRecord* record);
    /// Refreshes everything, sets the new targets to count towards, and saves the game.
    void UpdateStatus();
    /// Shows the panel only while the unit lives.
    void ShowStatus();
    /// Touch sound and the configuration panel.
    void ButtonConfig();
    /// The skill list: the whole deck (town and preparation), the deck in the dungeon, the draw pile
    /// in battle.
    void ButtonSkill();
    void ButtonSkillInDungeon();
    void ButtonSkillInBattle();
    /// Uses the hero's item in bag slot `no` through the skill engine; it leaves the bag only when
    /// the skill went through.
    void ButtonUse(int no);
    void ButtonBag();
    /// Makes the icon of that equipment flash (its effect just fired); nothing when it has none.
    void BootEffectEquipment(const std::string& equipmentCode);
    void ButtonCloseBag();
    void ButtonSpecWindow(bool isShow);
    UnitRecord* Unit() const { return unitRecord; }

    void Update() override;

  private:
    void ShowLife();
    void ShowExp();
    void ShowMoney();
    void ShowFood();
    void ShowProgress();
    void ShowConditions();
    void ShowPoints();
    void ShowNextSkill();
    void ShowItems();
    void ShowEquipment();
    void ShowSpecs();
    static void Step(int& shown, int target);
    static engine::GameObject* ShowChange(engine::Transform* anchor, int change);
    UnitRecord* unitRecord = nullptr;
    int _maxLP = 1;
    int _expNeed = 0;
};

}  // namespace game
