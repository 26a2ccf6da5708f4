/*
 * Holds the skill a unit will use next and opens or removes its information panel, which
 * SetSkillRecord has to supply data for before ShowInfo can show anything.
 */
#include "game/ui/IconNextSkillController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void IconNextSkillController::SetSkillRecord(SkillRecordPtr skill, UnitRecord* unit) {
    skillRecord = std::move(skill);
    unitRecord = unit;
}

// Closing first means a second press replaces the panel instead of stacking another, and a press
// without a skill leaves none open.
void IconNextSkillController::ShowInfo() {
    HideInfo();
    if (!skillRecord) return;
    const auto* data = GameManager::Data();
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillInfoPrefab) : PrefabFactory();
    // With no catalogue, or no template for its prefab name, the built-in panel is used.
    InfoObject = factory ? factory(nullptr) : CreateSkillInfo(nullptr);
    if (auto* info = InfoObject ? InfoObject->GetComponent<CanvasSkillInfoController>() : nullptr)
        info->ShowInfo(SkillInfoMode::Check, skillRecord, unitRecord, nullptr);
}

// Clearing the pointer makes a repeated call do nothing.
void IconNextSkillController::HideInfo() {
    if (InfoObject) engine::GameObject::Destroy(InfoObject);
    InfoObject = nullptr;
}

}  // namespace game
