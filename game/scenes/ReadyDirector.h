#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;
class ButtonCardController;
class IconController;
class SpecUpController;
class UnitRecord;

/// Runs the preparation before every run: the hero's job, the fame upgrades, the cards the previous
/// run left for taking along, and then the start of the run in town. Not a scene `IDirector`: there is
/// no run to show a status of yet.
class ReadyDirector : public engine::Component {
  public:
    engine::GameObject* JobObject = nullptr;
    engine::GameObject* SpecObject = nullptr;
    engine::GameObject* SelectObject = nullptr;
    int selectNo = 0;
    /// One per job; the index is the `JobCode` value.
    std::vector<IconController*> JobIcons;
    engine::Image* JobIcon = nullptr;
    std::vector<engine::Text*> JobNames;
    engine::Text* infoText = nullptr;
    engine::Image* SymbolImage = nullptr;
    engine::GameObject* APInfoObject = nullptr;
    engine::GameObject* MPInfoObject = nullptr;
    std::vector<ButtonCardController*> SkillCards;
    /// One per spec; the index is the `SpecCode` value.
    std::vector<SpecUpController*> SpecUpControllers;
    SpecUpController* FoodController = nullptr;
    SpecUpController* TakeOutController = nullptr;
    engine::Text* ExpText = nullptr;
    engine::GameObject* _checkDialog = nullptr;
    engine::GameObject* TakeoutObject = nullptr;
    engine::Transform* GridLayoutGroup = nullptr;
    engine::Text* TakeoutNumText = nullptr;
    std::vector<SkillRecordPtr> SkillRecords;
    /// The windows that open and close `TakeoutObject` and `_checkDialog` (shown at once without them).
    AnimatedDialog* _takeoutDialog = nullptr;
    AnimatedDialog* _checkAnimated = nullptr;

    void ButtonSelectJob(int jobNo);
    void ButtonSpecUp(int specNo);
    void ButtonFoodUp();
    void ButtonTakeout();
    /// From the job page to the upgrade page.
    void ButtonNext();
    /// From the upgrade page back to the job page.
    void ButtonBack2();
    /// Back to the title.
    void ButtonBack();
    /// Starts the run, or first offers the previous run's cards for taking along.
    void ButtonStart();
    /// Starts from the take-out page; asks first while slots are left free.
    void ButtonStart2();
    void ButtonCancel();
    void ButtonCancelTakeout();
    /// Sets the run up and opens the town.
    void GoTown();
    void ShowData();
    void ShowSkillList();

    /// The hero made only to price the job page's cards.
    UnitRecord* PreviewHero() const { return _previewHero.get(); }
    bool IsBooting() const { return _booting; }
    /// A curtain towards the title or the town has been asked for.
    bool IsLeaving() const { return _leaving; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OpenSkillInfo(SkillInfoMode mode, const SkillRecordPtr& record, UnitRecord* user, bool update);
    std::shared_ptr<UnitRecord> _previewHero;
    bool _booting = false;
    bool _leaving = false;
};

}  // namespace game
